#pragma once
// The extras bought in the shop and the heavy weapon: placing them, the blast timer and its
// explosions.
#include "base/game_state.h"
#include "stage/clip.h"

namespace combat {

// The running blast's timer animation (`mc` of `casovac_granat`), or null.
stage::Clip* extras_timer(const base::game_state& gs);

// A press on the battlefield with an extra armed: below the HUD band and with the timer idle,
// the extra's timer starts at the press, the press fires no gun and one piece of stock is used;
// the last piece takes its button off the bar.
void place_extra(base::game_state& gs, double x, double y);

// A press with the loaded heavy weapon: its blast goes off at the press at once and its timer
// starts there.
void fire_heavy_weapon(base::game_state& gs, double x, double y);

// One frame of the timer: one frame of the blast's damage, the explosions of its kind on their
// frames, and the extra disarmed when the run ends.
void extras_timer_step(base::game_state& gs);

}  // namespace combat
