#pragma once
// Steps of the running day whose rules are built with the combat, outcome, HUD and options
// code. The day's loop and set-up already call them at their places; until their rules are
// written they do only what the running day itself needs of them (noted at each).
#include <box2d/box2d.h>

#include "day/game_state.h"
#include "stage/events.h"

namespace day {

// House defenders: half 1 fires, half 2 lets defenders fall as the health drops.
void defenders_step(game_state& gs, int half);
// The extras' timer, strikes and their explosions.
void extras_timer_step(game_state& gs);
// Cursor mode, cross-hair, extra target or sniper view.
void cursor_mode_step(game_state& gs);
// Reload completion.
void reload_step(game_state& gs);
// Hold-to-fire of weapons 1..4 and the single shot of weapon 5.
void trigger_step(game_state& gs);

// Enemy rules of the body walk.
void car_step(game_state& gs, b2Body* body);
void soldier_step(game_state& gs, b2Body* body);
void grenade_step(game_state& gs, b2Body* body);

// Day outcome. day_won tags the anchor "xxx"; day_lost marks the defeat sequence as run.
void day_won(game_state& gs, b2Body* anchor);
void day_lost(game_state& gs);
void aktivuj_rest(game_state& gs);
void key_pressed(game_state& gs, stage::Event& e);
void key_released(game_state& gs, stage::Event& e);
void reset_otazka_pridi(game_state& gs);

// Pointer handlers of the stage during a day.
void zamier(game_state& gs, stage::Event& e);
void createMouse(game_state& gs, stage::Event& e);
void destroyMouse(game_state& gs, stage::Event& e);

// HUD: nakresli lays out the bar; until the bar exists it brings the HUD above the world.
void nakresli(game_state& gs);
void zbrane_vyznac(game_state& gs, stage::Event& e);
void zbrane_odznac(game_state& gs, stage::Event& e);
void zbrane_vyber(game_state& gs, stage::Event& e);

// In-day sound switches.
void prepni_efekty(game_state& gs, stage::Event& e);
void prepni_hudbu(game_state& gs, stage::Event& e);

}  // namespace day
