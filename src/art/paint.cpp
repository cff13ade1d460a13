/*
 * Supplies the colour arithmetic, path builders and path painters that the pictures are made of.
 * The shape functions only add to cairo's current path; the fill functions then paint that path
 * and use it up, so a shape painted twice must be built twice. Colour, line width, caps and joins
 * stay set on the context afterwards.
 */
#include "art/paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Up to 1 the channels are multiplied; above it the excess is the share of white, so 1.3 mixes in
// 30% and 2 or more is white.
Rgb shade(Rgb c, double f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f};
  double t = std::min(1.0, f - 1);
  return mix(c, {1, 1, 1}, t);
}

void set(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void poly(cairo_t* cr, std::initializer_list<stage::Point> pts, bool close) {
  bool first = true;
  for (auto& p : pts) {
    if (first)
      cairo_move_to(cr, p.x, p.y), first = false;
    else
      cairo_line_to(cr, p.x, p.y);
  }
  if (close) cairo_close_path(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void fill_stroke(cairo_t* cr, Rgb fill, Rgb line, double width, double alpha) {
  set(cr, fill, alpha);
  if (width > 0) {
    cairo_fill_preserve(cr);
    set(cr, line, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void fill_vgradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A scale of zero would put the cairo context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path outlives the restore, so a later stroke has an even width, not one stretched by rx
  // and ry.
  cairo_restore(cr);
}

}  // namespace art
