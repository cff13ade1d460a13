#pragma once
// A focus over the stage's buttons, for a gamepad or a keyboard: which buttons a press could
// reach now, and which one lies next in a direction.
#include <vector>

#include "stage/stage.h"

namespace stage {

// The middle of o's bounds on the stage.
Point focus_point(const DisplayObject& o);

// Every button (button-mode object) shown on the stage whose middle lies on the screen and a
// press there would reach: a panel or a shade over it hides it. In display order.
std::vector<DisplayObject*> reachable_buttons(Stage& s);

// From `from` (a point), the button that lies next towards (dx, dy): the nearest within 45
// degrees of the direction, a sideways offset counting double; failing that the nearest
// anywhere on that side. Null when there is none.
DisplayObject* next_in_direction(const std::vector<DisplayObject*>& buttons, Point from, double dx,
                                 double dy, const DisplayObject* current = nullptr);

}  // namespace stage
