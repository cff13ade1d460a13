#pragma once
// Stage pixels and world units. A world point (wx, wy) is drawn at stage point
// (wx * mierka + origin x, wy * mierka + origin y); these give the way back, with the scale
// and origin of the moment of the call.
#include "base/game_state.h"
#include "stage/stage.h"

namespace base {

using stage::global_x;
using stage::global_y;

inline double world_x(const game_state& gs, double stage_x) {
  return stage_x / gs.mierka - gs.world_origin.x / gs.mierka;
}
inline double world_y(const game_state& gs, double stage_y) {
  return stage_y / gs.mierka - gs.world_origin.y / gs.mierka;
}

}  // namespace base
