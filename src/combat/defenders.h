#pragma once
// The house's bought defence: the sandbag walls and the defenders in the slots o1..o3.
#include "base/game_state.h"

namespace combat {

// Shows the highest wall owned and, in each slot, the highest defender kind owned for it
// (hidden when none); a man starts his animation at a random frame.
void show_walls_and_defenders(base::game_state& gs);

// One frame of the house's defenders: half 1 fires, half 2 lets them fall as the health
// drops. The defenders do nothing in a day yet; the loop already calls both halves.
void defenders_step(base::game_state& gs, int half);

}  // namespace combat
