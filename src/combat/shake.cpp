/*
 * Throws `zemetras` to a random offset, then tweens it back; with A 5, a draw of 0.25 gives 5 -
 * 2.5 = 2.5.
 */
#include "combat/shake.h"

#include "stage/tween.h"

namespace combat {

void zatras(day::game_state& gs, int A) {
  auto z = day::scene_child(gs, "zemetras");
  if (!z || !gs.stage) return;
  const double y = A - gs.random.real() * 2 * A;
  const double x = A - gs.random.real() * 2 * A;
  z->set_position(x, y);
  gs.stage->tweens().to(z, {{stage::Prop::x, 0}, {stage::Prop::y, 0}}, 0.1);
}

}  // namespace combat
