/*
 * Brightens a button through two handlers set on it.
 */
#include "base/hover_light.h"

namespace base {

void light_on_hover(const stage::ObjectPtr& button) {
  if (!button) return;
  // A counted pointer held by the button's own handlers would keep it alive.
  stage::DisplayObject* raw = button.get();
  button->on(stage::EventType::pointer_over, "hover_light", [raw](stage::Event&) {
    if (!(raw->tint_amount() > 0)) raw->set_brightness(kHoverLit);
  });
  button->on(stage::EventType::pointer_out, "hover_light",
             [raw](stage::Event&) { raw->set_brightness(1); });
}

}  // namespace base
