// A button lights up while the pointer is over it (a finger on a phone sees the same as it
// lands). One that looks off, tinted grey, stays as it is.
#pragma once

#include "stage/display_object.h"

namespace base {

inline constexpr double kHoverLit = 1.22;  // the brightness of a button under the pointer

void light_on_hover(const stage::ObjectPtr& button);

}  // namespace base
