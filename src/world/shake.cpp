/*
 * Draws each axis as A - r * 2 * A, so r from 0 to 1 spans A to -A; needs holder and stage.
 */
#include "world/shake.h"

#include "stage/tween.h"

namespace world {

void zatras(base::game_state& gs, int A) {
  auto z = base::scene_child(gs, "zemetras");
  if (!z || !gs.stage) return;
  const double y = A - gs.random.real() * 2 * A;
  const double x = A - gs.random.real() * 2 * A;
  z->set_position(x, y);
  gs.stage->tweens().to(z, {{stage::TweenProperty::x, 0}, {stage::TweenProperty::y, 0}}, 0.1);
}

}  // namespace world
