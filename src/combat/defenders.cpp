#include "combat/defenders.h"

#include <algorithm>
#include <string>

#include "stage/clip.h"

namespace combat {

using base::game_state;

void show_walls_and_defenders(game_state& gs) {
  if (!gs.klip) return;
  if (stage::Clip* walls = gs.klip->clip("vreca")) {
    const bool owned[6] = {gs.l1_kupene, gs.l2_kupene, gs.l3_kupene,
                           gs.l4_kupene, gs.l5_kupene, gs.l6_kupene};
    for (int k = 1; k <= 6; ++k)
      if (owned[k - 1]) walls->goto_and_stop(k + 1);
  }
  auto obrana = gs.klip->child("obrana");
  if (!obrana) return;
  const bool kinds[3][3] = {{gs.l7_kupene1, gs.l8_kupene1, gs.l9_kupene1},
                            {gs.l7_kupene2, gs.l8_kupene2, gs.l9_kupene2},
                            {gs.l7_kupene3, gs.l8_kupene3, gs.l9_kupene3}};
  for (int slot = 0; slot < 3; ++slot) {
    stage::Clip* o = obrana->clip("o" + std::to_string(slot + 1));
    if (!o) continue;
    const bool* owned = kinds[slot];
    if (!owned[0] && !owned[1] && !owned[2]) {
      o->set_visible(false);
      continue;
    }
    o->set_visible(true);
    for (int kind = 1; kind <= 3; ++kind) {
      if (!owned[kind - 1]) continue;
      o->goto_and_stop(kind);
      if (kind == 3) continue;  // the gun emplacement keeps its own animation
      if (stage::Clip* man = o->clip("mc")) man->goto_and_play(std::max(1, gs.random.below(60)));
    }
  }
}

void defenders_step(game_state&, int) {}

}  // namespace combat
