/*
 * Walks the display tree for buttons, then picks one by geometry. The walk keeps a button only if
 * a hit test at its middle lands on it or on a descendant. The choice compares those same middles
 * in stage pixels; the listed pointers are raw and own nothing.
 */
#include "stage/focus.h"

#include <cmath>
#include <limits>

namespace stage {

namespace {

bool within(const DisplayObject* o, const DisplayObject* of) {
  for (; o; o = o->parent())
    if (o == of) return true;
  return false;
}

void collect(DisplayObject& o, Stage& s, std::vector<DisplayObject*>& out) {
  if (!o.visible() || o.alpha() <= 0) return;
  if (o.button_mode()) {
    const Point p = focus_point(o);
    if (p.x >= 0 && p.y >= 0 && p.x <= Stage::kWidth && p.y <= Stage::kHeight &&
        within(s.hit_target(p.x, p.y), &o))
      out.push_back(&o);
    return;  // the parts of a button are the button
  }
  // Tested after button mode, so a button whose children take no hits is still listed.
  if (!o.mouse_children()) return;
  for (const auto& c : o.children()) collect(*c, s, out);
}

}  // namespace

Point focus_point(const DisplayObject& o) {
  const Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

std::vector<DisplayObject*> reachable_buttons(Stage& s) {
  std::vector<DisplayObject*> out;
  for (const auto& c : s.children()) collect(*c, s, out);
  return out;
}

DisplayObject* next_in_direction(const std::vector<DisplayObject*>& buttons, Point from, double dx,
                                 double dy, const DisplayObject* current) {
  const double len = std::hypot(dx, dy);
  if (len == 0) return nullptr;
  dx /= len, dy /= len;
  DisplayObject* best = nullptr;
  DisplayObject* fallback = nullptr;
  double best_score = std::numeric_limits<double>::max(), fallback_score = best_score;
  for (DisplayObject* b : buttons) {
    if (b == current) continue;
    const Point p = focus_point(*b);
    const double along = (p.x - from.x) * dx + (p.y - from.y) * dy;
    const double side = std::abs((p.x - from.x) * -dy + (p.y - from.y) * dx);
    if (along <= 1) continue;  // not on that side (or level with the focus)
    // Towards (1, 0), an offset of (100, 40) scores 100 + 2 * 40 = 180, so a button straight ahead
    // at 170 beats it.
    const double score = along + 2 * side;
    if (side <= along) {
      if (score < best_score) best_score = score, best = b;
    } else if (score < fallback_score) {
      fallback_score = score, fallback = b;
    }
  }
  // A fallback, however near, loses to any button inside the cone.
  return best ? best : fallback;
}

}  // namespace stage
