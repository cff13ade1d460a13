/*
 * Reduces the owned walls and defenders to one level from 0 to 9, and expresses a level as damage
 * spared.
 */
#include "combat/protection.h"

#include <algorithm>
#include <cmath>

#include "combat/enemies.h"

namespace combat {

int32_t ochrana(const base::game_state& gs) {
  int32_t best = 0;
  const bool walls[6] = {gs.l1_kupene, gs.l2_kupene, gs.l3_kupene,
                         gs.l4_kupene, gs.l5_kupene, gs.l6_kupene};
  // Ascending order lets the highest owned wall win: owning 2 and 5 gives 5.
  for (int l = 0; l < 6; ++l)
    if (walls[l]) best = l + 1;
  const bool posts[3][3] = {{gs.l7_kupene1, gs.l7_kupene2, gs.l7_kupene3},
                            {gs.l8_kupene1, gs.l8_kupene2, gs.l8_kupene3},
                            {gs.l9_kupene1, gs.l9_kupene2, gs.l9_kupene3}};
  for (int d = 0; d < 3; ++d)
    if (posts[d][0] || posts[d][1] || posts[d][2]) best = std::max(best, 7 + d);
  // A level set by other means (a saved selection) counts too, within the levels that exist.
  return std::max(best, std::clamp<int32_t>(gs.wall_akt, 0, 9));
}

int protection_percent(int32_t level) {
  // Measured against the damage at level 0, so level 0 itself gives 0.
  return int(std::lround(100 * (1 - house_damage(1, level) / house_damage(1, 0))));
}

}  // namespace combat
