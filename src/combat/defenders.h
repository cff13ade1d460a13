#pragma once
// The house's bought defence: the sandbag walls and the defenders in the slots o1..o3.
#include "base/game_state.h"
#include "stage/clip.h"

namespace combat {

// Shows the highest wall owned and, in each slot, the highest defender kind owned for it
// (hidden when none); a man starts his animation at a random frame.
void show_walls_and_defenders(base::game_state& gs);

// One frame of the house's defenders: half 1 fires (1 in 20 per standing slot), half 2 lets
// them fall as the health drops under their slot's threshold (200, 100, 300).
void defenders_step(base::game_state& gs, int half);

// One shot of the defender in slot picture `o` (o1..o3) at the enemy nearest the house in its
// band, for 10 x its kind before the target's endurance.
void obrana_vystrel(base::game_state& gs, stage::Clip& o);

}  // namespace combat
