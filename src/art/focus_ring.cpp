#include "art/focus_ring.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/paint.h"

namespace art {

namespace {

constexpr double kGap = 5;     // from the button's edge to the rim
constexpr double kReach = 12;  // the glow and the brackets go this far out

}  // namespace

stage::DrawingPtr focus_ring(double w, double h) {
  w = std::max(4.0, std::round(w)), h = std::max(4.0, std::round(h));
  const std::string id = "focus_ring_" + std::to_string(int(w)) + "x" + std::to_string(int(h));
  const stage::Rect bounds{-kGap - kReach, -kGap - kReach, w + 2 * (kGap + kReach),
                           h + 2 * (kGap + kReach)};
  return stage::make_drawing(id, bounds, [w, h](cairo_t* cr) {
    const Rgb gold = pal::hud_accent;
    const double x = -kGap, y = -kGap, rw = w + 2 * kGap, rh = h + 2 * kGap;
    const double r = std::min(14.0, std::min(rw, rh) / 3);
    // The glow: wide soft strokes fading outwards.
    for (int i = 4; i >= 1; --i) {
      rounded_rect(cr, x, y, rw, rh, r);
      cairo_set_source_rgba(cr, gold.r, gold.g, gold.b, 0.09);
      cairo_set_line_width(cr, 3.0 * i);
      cairo_stroke(cr);
    }
    // A dark under-rim, so the bright one stands out on pale cards too.
    rounded_rect(cr, x, y, rw, rh, r);
    cairo_set_source_rgba(cr, 0.08, 0.06, 0.03, 0.55);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    rounded_rect(cr, x, y, rw, rh, r);
    cairo_set_source_rgb(cr, std::min(1.0, gold.r + 0.08), std::min(1.0, gold.g + 0.12),
                         std::min(1.0, gold.b + 0.2));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Corner brackets outside the rim.
    const double o = kGap + 7, arm = std::min(12.0, std::min(w, h) / 2 + 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 0.93, 0.7);
    const double cx[2] = {-o, w + o}, cy[2] = {-o, h + o};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double sx = i ? -1 : 1, sy = j ? -1 : 1;
        cairo_move_to(cr, cx[i], cy[j] + sy * arm);
        cairo_line_to(cr, cx[i], cy[j]);
        cairo_line_to(cr, cx[i] + sx * arm, cy[j]);
        cairo_stroke(cr);
      }
  });
}

}  // namespace art
