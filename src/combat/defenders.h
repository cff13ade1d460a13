#pragma once
// The house's bought defence: the sandbag walls and the defenders in the slots o1..o3.
#include "day/game_state.h"

namespace day {

// Shows the highest wall owned and, in each slot, the highest defender kind owned for it
// (hidden when none); a man starts his animation at a random frame.
void show_walls_and_defenders(game_state& gs);

}  // namespace day
