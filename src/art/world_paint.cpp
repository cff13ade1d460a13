/*
 * Builds paths, markers and short clips for the world pictures. The path helpers only add to the
 * current Cairo path, the painters fill it, and the define functions wrap such painting in
 * drawings that they place on a symbol's frames. Painting lambdas capture their sizes and seeds by
 * value and start a fresh Random where they need one, so painting a drawing again gives the same
 * shape. Changing the number or order of random draws changes the shapes that follow from a seed.
 */
#include "art/world_paint.h"

#include <cmath>

#include "stage/clip.h"

namespace art::world {

// Position, scale and rotation go through place; frame and alpha are set on the key it returns.
// The rotation is in degrees.
stage::Key at_frame(int frame, double x, double y, double sx, double sy, double rot, double alpha) {
  stage::Key k = place(x, y, sx, sy, rot);
  k.frame = frame;
  k.alpha = alpha;
  return k;
}

stage::DrawingPtr empty_drawing(const std::string& id, Rect bounds) {
  return stage::make_drawing(id, bounds, [](cairo_t*) {});
}

void add_marker(stage::Symbol& s, const std::string& name, Point p, int first, int last) {
  // One drawing, made on the first call, serves all markers; they differ in name, position and
  // frames. Its 1 by 1 bounds are centred on the point.
  static const auto dot = empty_drawing("w/marker", {-0.5, -0.5, 1, 1});
  s.add_drawing(name, dot, first, last, place(p.x, p.y));
}

void add_quad(stage::Symbol& s, int k, std::array<Point, 4> corners, int first, int last) {
  // Numbers run backwards through the corners: quad 0 puts corners 0..3 on bbbb4, bbbb3, bbbb2,
  // bbbb1, and quad 1 on bbbb8 down to bbbb5.
  for (int i = 0; i < 4; ++i)
    add_marker(s, "bbbb" + std::to_string(4 * k + 4 - i), corners[i], first, last);
}

void add_box_quad(stage::Symbol& s, int k, double x0, double y0, double x1, double y1, int first,
                  int last) {
  // Expects x0 < x1 and y0 < y1. Swapping just one pair would turn the clockwise order round.
  add_quad(s, k, {Point{x0, y0}, Point{x1, y0}, Point{x1, y1}, Point{x0, y1}}, first, last);
}

void add_hit_area(stage::Symbol& s, const std::string& name, Rect r, int first, int last) {
  // The bounds start at (0, 0) and the placement carries r's corner. The symbol's name is part of
  // the id because several symbols use the same area name with different sizes.
  auto d = empty_drawing("w/hit/" + s.name + "/" + name, {0, 0, r.w, r.h});
  s.add_drawing(name, d, first, last, place(r.x, r.y));
}

namespace {
// Draws from p1 to p2 and expects the current point to be p1 already; p0 and p3 only shape the
// tangents. For x values 0, 6, 12, 18 the control points land at 8 and 10, evenly spaced along the
// line.
void curve_segment(cairo_t* cr, Point p0, Point p1, Point p2, Point p3) {
  Point c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
  Point c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}
}  // namespace

void smooth_closed(cairo_t* cr, const std::vector<Point>& p) {
  size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  // Neighbours wrap round the ends. Adding n before subtracting 1 keeps the unsigned index from
  // underflowing: with five points, i = 0 uses points 4, 0, 1, 2.
  for (size_t i = 0; i < n; ++i)
    curve_segment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
  cairo_close_path(cr);
}

void smooth_open(cairo_t* cr, const std::vector<Point>& p) {
  size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  // The ends have no outer neighbour, so the end point stands in for it: with four points the last
  // segment uses 1, 2, 3, 3.
  for (size_t i = 0; i + 1 < n; ++i)
    curve_segment(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(n - 1, i + 2)]);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n,
          uint32_t seed) {
  Random r(seed);
  std::vector<Point> pts;
  double phase = r.range(0, 2 * M_PI);
  for (int i = 0; i < n; ++i) {
    double a = phase + 2 * M_PI * i / n;
    // One factor scales both radii, so a point moves along its own ray from the centre. A wobble
    // of 0.25 keeps it between 0.75 and 1.25 of the plain outline.
    double k = 1 + wobble * (r.next() * 2 - 1);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  smooth_closed(cr, pts);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb top, Rgb bottom, double alpha,
           uint32_t seed) {
  Random r(seed);
  int n = 5 + int(r.next() * 3);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    double t = (i + 0.5) / n;
    double px = cx - w / 2 + w * t;
    // Makes the middle circles largest: before the random factor the radius is 0.8 h at t = 0.5
    // and about 0.49 h at t = 0.1.
    double bump = std::sin(t * M_PI);
    double rad = h * (0.35 + 0.45 * bump) * r.range(0.8, 1.15);
    cairo_new_sub_path(cr);
    cairo_arc(cr, px, cy - rad * 0.6 + h * 0.25, rad, 0, 2 * M_PI);
  }
  rounded_rect(cr, cx - w / 2, cy - h * 0.1, w, h * 0.45, h * 0.22);
  // The circles overlap, and the even-odd rule would cut holes where they do. The rule stays set
  // on `cr` afterwards.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fill_vgradient(cr, cy - h, top, cy + h * 0.35, bottom, alpha);
}

void fill_radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double a_inner, Rgb outer,
                 double a_outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a_inner);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a_outer);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here. Past radius r
  // the outer colour simply continues.
  cairo_pattern_destroy(p);
}

// The tip is at (cx + lean, base - h), and the foot bulges a little below `base`. It starts with a
// move, so several tongues can gather in one path and be filled together.
void flame(cairo_t* cr, double cx, double base, double w, double h, double lean) {
  cairo_move_to(cr, cx - w / 2, base);
  cairo_curve_to(cr, cx - w / 2, base - h * 0.45, cx + lean * 0.4 - w * 0.15, base - h * 0.7,
                 cx + lean, base - h);
  cairo_curve_to(cr, cx + lean * 0.4 + w * 0.25, base - h * 0.6, cx + w / 2, base - h * 0.4,
                 cx + w / 2, base);
  cairo_curve_to(cr, cx + w / 4, base + w * 0.2, cx - w / 4, base + w * 0.2, cx - w / 2, base);
  cairo_close_path(cr);
}

void paint_fire(cairo_t* cr, double w, double h, double t, uint32_t seed) {
  Random r(seed);
  const int n = 5;
  struct Tongue {
    double x, w, h, lean;
  } tongues[n];
  for (int i = 0; i < n; ++i) {
    double px = -w / 2 + w * (i + 0.5) / n;
    // Tongues get shorter towards the sides: the middle one has factor 1, the outermost, at 0.4 w
    // from the centre, 0.56.
    double centre = 1 - std::abs(px) / (w / 2) * 0.55;
    double ph = r.range(0, 2 * M_PI), sp = r.range(1, 2) * 2 * M_PI;
    double flick = 0.75 + 0.25 * std::sin(ph + sp * t);
    // Makes one whole swing while t goes from 0 to 1, so the lean meets itself where the loop
    // closes.
    double lean = std::sin(ph * 1.7 + 2 * M_PI * t) * w * 0.08;
    tongues[i] = {px, w / n * 1.9, h * centre * flick, lean};
  }
  const Rgb outer = hex(0xd9452b), mid = pal::fire, core = pal::fire_hot;
  const double levels[3] = {1.0, 0.72, 0.42};
  const Rgb cols[3] = {outer, mid, core};
  // Paints from the largest layer to the smallest, so the hotter colours lie on top. The core's
  // tongues are also drawn in towards the middle by 0.8.
  for (int l = 0; l < 3; ++l) {
    cairo_new_path(cr);
    for (auto& tg : tongues)
      flame(cr, tg.x * (l == 2 ? 0.8 : 1), 0, tg.w * levels[l], tg.h * levels[l], tg.lean);
    set(cr, cols[l], l == 0 ? 0.92 : 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
}

void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
  cairo_new_sub_path(cr);
  // Outer and inner corners alternate, starting with an outer one at `rot`: five points make ten
  // corners 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    double a = rot + M_PI * i / points;
    double rr = (i % 2 == 0) ? r_out : r_in;
    double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void define_muzzle_flash(stage::Library& lib, const std::string& name, double len, bool heavy) {
  auto& s = lib.define(name, 5);
  s.starts_stopped = true;
  const double scales[3] = {1.0, 0.7, 0.4};
  for (int i = 0; i < 3; ++i) {
    double L = len * scales[i];
    // W is half the width. A light flash with len 20 has W = 8, then 5.6, then 3.2 as it shrinks.
    double W = len * (heavy ? 0.55 : 0.4) * scales[i];
    bool smoke = i == 2;
    auto d =
        stage::make_drawing("w/flash/" + name + "/" + std::to_string(i),
                            {-L * 0.2, -W, L * 1.3, W * 2}, [L, W, smoke, heavy, i](cairo_t* cr) {
                              // Only the last, smallest flash has smoke, painted first so that the
                              // burst lies over it.
                              if (smoke) {
                                blob(cr, L * 0.45, 0, L * 0.4, W * 0.6, 0.25, 7, 31 + i);
                                set(cr, pal::smoke, 0.45);
                                cairo_fill(cr);
                              }
                              // Star-shaped burst with a long forward tongue.
                              cairo_move_to(cr, 0, -W * 0.25);
                              cairo_line_to(cr, L * 0.35, -W);
                              cairo_line_to(cr, L * 0.45, -W * 0.3);
                              cairo_line_to(cr, L * 1.1, 0);
                              cairo_line_to(cr, L * 0.45, W * 0.3);
                              cairo_line_to(cr, L * 0.35, W);
                              cairo_line_to(cr, 0, W * 0.25);
                              cairo_close_path(cr);
                              set(cr, pal::fire, smoke ? 0.6 : 0.95);
                              cairo_fill(cr);
                              ellipse(cr, L * 0.3, 0, L * (heavy ? 0.32 : 0.26), W * 0.42);
                              set(cr, pal::fire_hot, smoke ? 0.7 : 1);
                              cairo_fill(cr);
                            });
    // Drawings fill frames 2 to 4. Frames 1 and 5 stay empty, so the flash is gone before the
    // script on frame 5 sends the clip back.
    s.add_drawing("", d, 2 + i, 2 + i);
  }
  s.script(5, [](stage::Clip& c) { c.goto_and_stop(1); });
}

void define_spinner(stage::Library& lib, const std::string& name, stage::DrawingPtr d, int frames) {
  auto& s = lib.define(name, frames);
  auto& t = s.add_drawing("", d, 1, frames);
  t.keys.clear();
  // One key per frame, the last a step short of a full turn: 12 frames go from 0 to 330 degrees,
  // and the return to frame 1 is the missing 30.
  for (int f = 1; f <= frames; ++f)
    t.keys.push_back(at_frame(f, 0, 0, 1, 1, 360.0 * (f - 1) / frames));
}

void define_fire_loop(stage::Library& lib, const std::string& name, double w, double h,
                      uint32_t seed) {
  const int frames = 12;
  auto& s = lib.define(name, frames);
  for (int f = 1; f <= frames; ++f) {
    // Runs from 0 to 11/12, never 1, because t = 1 would be the moment after the last frame.
    double t = (f - 1) / double(frames);
    auto d = stage::make_drawing("w/fire/" + name + "/" + std::to_string(f),
                                 {-w * 0.75, -h * 1.1, w * 1.5, h * 1.25},
                                 [w, h, t, seed](cairo_t* cr) { paint_fire(cr, w, h, t, seed); });
    s.add_drawing("", d, f, f);
  }
}

void define_smoke_loop(stage::Library& lib, const std::string& name, double size, int frames,
                       Rgb colour, double alpha, uint32_t seed) {
  auto& s = lib.define(name, frames);
  const int puffs = 4;
  Random r(seed);
  for (int i = 0; i < puffs; ++i) {
    auto d = stage::make_drawing("w/smoke/" + name + "/" + std::to_string(i),
                                 {-size, -size, size * 2, size * 2},
                                 [size, colour, alpha, i, seed](cairo_t* cr) {
                                   // The blob reaches at most 0.8 * 1.22 = 0.976 of `size`, which
                                   // keeps it inside the drawing's bounds.
                                   blob(cr, 0, 0, size * 0.8, size * 0.7, 0.22, 8, seed + i);
                                   fill_radial(cr, -size * 0.25, -size * 0.25, size * 1.1,
                                               shade(colour, 1.25), alpha, colour, alpha * 0.85);
                                 });
    auto& t = s.add_drawing("", d, 1, frames);
    t.keys.clear();
    double drift = r.range(-0.4, 0.4);
    for (int f = 1; f <= frames; ++f) {
      // Spreads the puffs evenly over the loop. With 24 frames puff 1 starts at age 0.25 and wraps
      // to 0 on frame 19.
      double age = std::fmod((f - 1) + double(i) * frames / puffs, frames) / frames;  // 0..1
      double sc = 0.35 + age * 0.9;
      // Fades in over the first 15% of the life and out over the rest, 0.5 at age 0.575. Being
      // clear at both ends hides the jump back to the start.
      double a = age < 0.15 ? age / 0.15 : 1 - (age - 0.15) / 0.85;
      t.keys.push_back(
          at_frame(f, drift * size * 3 * age + size * age, -age * size * 5, sc, sc, age * 40, a));
    }
  }
}

}  // namespace art::world
