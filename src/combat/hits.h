#pragma once
// The second half of a shot: what the hit zone touches loses life, falls, bleeds or breaks.
#include "day/game_state.h"

namespace day {

// Applies one shot (kind 0), one blast frame of an extra (kinds 1..4) or of the heavy weapon
// (kind 5), with its damage and its scatter in pixels, to every body under the hit zone.
void strielaj_hit(game_state& gs, int kind, int damage, int scatter);

}  // namespace day
