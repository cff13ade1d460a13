#pragma once
// Ragdolls: a dying man picture is taken apart into eleven part bodies hinged together, thrown
// back by the kill, tumbling on the ground line; each new ragdoll lets the one before it fade.
#include <box2d/box2d.h>

#include "base/game_state.h"

namespace combat {

// Size factors of every ragdoll part, so that the picture sync draws it at 0.6886 x 0.7786.
constexpr double kPartInitWidth = 1.33 * 5.5 * 640 * 1.0697 / 400;
constexpr double kPartInitHeight = 1.33 * 5.5 * 1.2 * 640 * 1.008 / 400;

// More parts than this in the list start the fade of the oldest eleven.
constexpr size_t kPartsKept = 20;
constexpr size_t kPartsFaded = 11;

// Builds the ragdoll of a man picture (a soldier's or crew's `chlap`, a defender's `mc`).
void panak(base::game_state& gs, stage::DisplayObject& man);

// Makes one part body at world (x, y) (plus the ragdoll's depth offset) with half extents hw,
// hh and the angle; `part` is its picture. Returns the body.
b2Body* vojin(base::game_state& gs, double x, double y, double hw, double hh, double angle,
              const stage::ObjectPtr& part);

}  // namespace combat
