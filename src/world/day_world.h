#pragma once
// The physics world a day is built in.
#include "base/game_state.h"

namespace world {

// Creates the physics world of a day (bounds, gravity, sleeping); the anchor, the scenery body
// and the walk's next body are forgotten with the old one.
void make_world(base::game_state& gs);

}  // namespace world
