#pragma once
// The menu scene "scene_level": the main menu with its five buttons, the how-to-play panel, the
// new-game question, the way into the shop and the short base intro before the days that open
// a new base. menu_scene_enter and hraj are declared with the scene flow (meta/scene_flow.h).
#include "base/game_state.h"

namespace meta {

// The launch defaults, run once before the first entry of a launch: first pass, day 1, the
// main menu, the shop track's resume point, a whole house, the clock at 0, the starting kit.
void menu_launch_defaults(base::game_state& gs);

// The main menu: shown (its buttons answer once the badge has dropped in), and left for the
// shop by the play button.
void menu_prid(base::game_state& gs);
void menu_odid(base::game_state& gs);
// The main menu's line for a campaign complete (the last day won), or none.
void show_campaign_complete(base::game_state& gs);

// Attaches every main-menu and shop control; detaches the main-menu buttons. Both may be called
// any number of times: a control acts once per press.
void spusti_listenery2(base::game_state& gs);
void zrus_listenery2(base::game_state& gs);

void how_menu_pridi(base::game_state& gs);
void close2_click(base::game_state& gs);

// The new-game question and its confirm.
void reset_otazka_pridi2(base::game_state& gs);
void yes_nev_click(base::game_state& gs);

// The shop's play control: the base intro (4 s) before days 1, 10, 20 and 30, then the day.
void auta_prid(base::game_state& gs);
// The base a day opens with ("base01" .. "base04"), or "" when it opens none.
const char* base_of_day(int32_t day);

}  // namespace meta
