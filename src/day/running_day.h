#pragma once
// The running day: the set-up when the day scene is entered, the frame loop, the body walk,
// the camera, the picture sync and keep-upright.
#include <box2d/box2d.h>

#include "base/game_state.h"

namespace day {

// The set-up of the day scene (gs.scene must be the day scene, on gs.stage). Returns false
// when no day starts (all forty days done: the game goes back to the menus at day 30).
bool day_setup(base::game_state& gs);

// The frame loop, once per displayed frame while registered: frame_rules, then one world step.
void on_enter_frame(base::game_state& gs);
// Steps 1 to 19 of the loop: everything but the world step.
void frame_rules(base::game_state& gs);

// The body walk: every body with a record, newest first, through the tag rules in order.
void body_walk(base::game_state& gs);

// The camera: scale 5.5 and the origin that keeps the scenery body at (720, 276) plus shake.
void centruj(base::game_state& gs);

// Keep-upright torque for a body tilted beyond 60 degrees either way.
void vyvazuj(base::game_state& gs, b2Body* body);

}  // namespace day
