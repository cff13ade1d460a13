#pragma once
// The end of a day: victory with its reward, defeat with the house's collapse, the restart, the
// pause, and the tear-down that leaves nothing of a day behind. What the screens above must do
// (save, open the options panel, go to the shop or the main menu) is raised as a flow event.
#include <box2d/box2d.h>

#include <cstdint>

#include "base/game_state.h"

namespace day {

// The money paid for winning day d: 500 + 140 d.
int32_t odmena(int32_t d);
// The money floors for the day now current: 4250 at day 10 below 4000, 6500 at day 20 below
// 6000, 11000 at day 30 below 10000; otherwise the money as it is.
int32_t money_floor(int32_t levelka, int32_t peniaze);

// The victory's stars from the health left: three at 800 or more, two at 400 or more, one
// below.
int32_t victory_stars(int32_t zdravie);
// The victory panel's figures: the stars pop in, the reward, the kills and the health left
// count up once from 0 to their values.
void show_victory_figures(base::game_state& gs, int32_t odmena, int32_t zabiti, int32_t zdravie);

// Victory: the reward, the save (FlowEvent::day_won) and the panel; the anchor is tagged "xxx".
void day_won(base::game_state& gs, b2Body* anchor);
// Defeat: the day reached is stored (FlowEvent::day_lost), the house collapses and the restart
// panel comes in; marks the sequence as run.
void day_lost(base::game_state& gs);
// Arms the day's buttons once the shade has lifted.
void aktivuj_rest(base::game_state& gs);

// Arms the victory panel's continue button.
void zapni_listenery_well_done(base::game_state& gs);
// The continue button, and what follows it: the fade and the way to the shop
// (FlowEvent::leave_for_shop).
void well_done_click(base::game_state& gs);
void well_done_click2(base::game_state& gs);
// The in-day menu button: the day's input goes off and the options panel is asked for
// (FlowEvent::pause_asked).
void menu_nev_click(base::game_state& gs);
// Restart: the same day from its set-up, with money, purchases and health as they are.
void rest_click(base::game_state& gs);
void rest_click2(base::game_state& gs);

// Takes off the aim handler, the frame loop and the day's own buttons.
void hlavne_listenery_off(base::game_state& gs);
// Detaches every input handler of the day and the loop (leaving a day, pausing).
void day_input_off(base::game_state& gs);
// Registers them again (closing the pause).
// The day's aim, press and release handlers on the stage.
void aim_input_on(base::game_state& gs);
// The day's frame loop and its keys.
void loop_input_on(base::game_state& gs);
void day_input_on(base::game_state& gs);
// Destroys every joint, body and picture of the day.
void resetuj(base::game_state& gs);
// The one tear-down of a day left for good (the shop, the main menu, the end of a run): the
// input and the loop off, everything of the day destroyed, the day scene off the stage.
void leave_day(base::game_state& gs);
// The day scene's picture containers stop taking pointer hits themselves.
void mouse_lag(base::game_state& gs);

}  // namespace day
