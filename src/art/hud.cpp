// The cross-hair group `kurzor` and the gun group `puska`.
#include <cmath>

#include "art/hud_kit.h"
#include "art/hud_parts.h"
#include "art/library.h"

namespace art {

void define_hud(stage::Library& lib) {
  hud::define_cursor(lib);
  hud::define_gun(lib);
  hud::define_bars(lib);
  hud::define_header(lib);
  hud::define_timers(lib);
}

namespace hud {

namespace {

constexpr int kSpreadFrames = 38;
constexpr int kRingFrames = 40;

// A reticle stroke: a dark halo under a light line, readable on sky and on grass alike.
void stroke_hud(cairo_t* cr, double w, Rgb c = pal::hud_light, double a = 1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, pal::ink, 0.55 * a);
  cairo_set_line_width(cr, w + 2.2);
  cairo_stroke_preserve(cr);
  set(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void tick(cairo_t* cr, double x0, double y0, double x1, double y1, double w,
          Rgb c = pal::hud_light) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke_hud(cr, w, c);
}

void dot(cairo_t* cr, double r, Rgb c) {
  ellipse(cr, 0, 0, r + 1.1, r + 1.1);
  set(cr, pal::ink, 0.55);
  cairo_fill(cr);
  ellipse(cr, 0, 0, r, r);
  set(cr, c);
  cairo_fill(cr);
}

// The weapon's own reticle mark, drawn at the centre of the cross-hair.
void paint_reticle(cairo_t* cr, int w) {
  switch (w) {
    case 1:  // compact: a dot and four short ticks
      dot(cr, 1.6, pal::hud_accent);
      break;
    case 2:  // rifle: a dot with a small chevron below
      dot(cr, 1.4, pal::hud_light);
      cairo_move_to(cr, -4, 8);
      cairo_line_to(cr, 0, 4.5);
      cairo_line_to(cr, 4, 8);
      stroke_hud(cr, 1.4, pal::hud_accent);
      break;
    case 3:  // marksman: a thin circle and a fine dot
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
      stroke_hud(cr, 1.1, pal::hud_light);
      dot(cr, 1, pal::hud_red);
      break;
    case 4:  // machine gun: a diamond
      poly(cr, {{0, -4.5}, {4.5, 0}, {0, 4.5}, {-4.5, 0}});
      stroke_hud(cr, 1.4, pal::hud_accent);
      break;
    default:  // heavy: a big ring with four pointers
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
      stroke_hud(cr, 1.6, pal::hud_red);
      for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        double c = std::cos(a), s = std::sin(a);
        poly(
            cr,
            {{c * 17 - s * 3, s * 17 + c * 3}, {c * 24, s * 24}, {c * 17 + s * 3, s * 17 - c * 3}});
        set(cr, pal::hud_red);
        cairo_fill(cr);
      }
      dot(cr, 1.6, pal::hud_light);
      break;
  }
}

// The spread ring at spread frame f: four brackets at a radius that matches the hit zone.
double spread_radius(int f) {
  return 2 + 18.0 * (f - 1) / (kSpreadFrames - 1);
}

void paint_spread(cairo_t* cr, int f) {
  double r = spread_radius(f) + 5;
  double heat = (f - 1) / double(kSpreadFrames - 1);
  Rgb c = mix(pal::hud_light, pal::hud_accent, heat);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    double cs = std::cos(a), sn = std::sin(a);
    tick(cr, cs * r, sn * r, cs * (r + 8), sn * (r + 8), 1.8, c);
  }
  if (f > 6) {  // arcs join the ticks as the spread opens
    double span = 0.18 + 0.35 * heat;
    for (int i = 0; i < 4; ++i) {
      double a = M_PI / 4 + i * M_PI / 2;
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r + 2, a - span, a + span);
      stroke_hud(cr, 1.1, c, 0.55 + 0.4 * heat);
    }
  }
}

void paint_ring(cairo_t* cr, int f) {
  if (f <= 1) return;
  double t = (f - 1) / double(kRingFrames - 1);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 31, 0, 2 * M_PI);
  set(cr, pal::ink, 0.45);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 31, -M_PI / 2, -M_PI / 2 + 2 * M_PI * t);
  set(cr, mix(pal::hud_red, pal::hud_green, t));
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The scope: a clear lens with fine lines and mil dots, a black tube rim and a soft vignette.
void paint_scope(cairo_t* cr) {
  const double R = 104;
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, R, 0, 0, 330);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.02, 0.03, 0.04, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.25, 0.02, 0.03, 0.04, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.03, 0.04, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -330, -330, 660, 660);
  cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // lens tint and a highlight
  ellipse(cr, 0, 0, R, R);
  cairo_pattern_t* lens = cairo_pattern_create_radial(-30, -40, 10, 0, 0, R);
  cairo_pattern_add_color_stop_rgba(lens, 0, 0.7, 0.9, 1, 0.10);
  cairo_pattern_add_color_stop_rgba(lens, 0.7, 0.4, 0.6, 0.7, 0.04);
  cairo_pattern_add_color_stop_rgba(lens, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, lens);
  cairo_fill(cr);
  cairo_pattern_destroy(lens);
  // rim
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, R + 3, 0, 2 * M_PI);
  set(cr, hex(0x0b0c0e));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // cross lines: thick outside, thin inside, a gap at the centre
  set(cr, hex(0x0b0c0e), 0.95);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 2);
    cairo_rectangle(cr, 58, -2.2, R - 56, 4.4);
    cairo_fill(cr);
    cairo_rectangle(cr, 9, -0.6, 50, 1.2);
    cairo_fill(cr);
    for (int k = 1; k <= 4; ++k) {
      ellipse(cr, 9 + k * 11, 0, 1.6, 1.6);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// The placement cursor of extra e: a ground ring the size of the blast, a drop arrow, the icon.
void paint_placement(cairo_t* cr, int e) {
  double rx = e == 4 ? 110 : e == 3 ? 70 : 58, ry = rx * 0.42;
  Rgb c = e == 4 ? pal::hud_red : pal::hud_accent;
  ellipse(cr, 0, 0, rx, ry);
  set(cr, c, 0.14);
  cairo_fill(cr);
  double dash[] = {7, 5};
  ellipse(cr, 0, 0, rx, ry);
  cairo_set_dash(cr, dash, 2, 0);
  stroke_hud(cr, 1.8, c);
  cairo_set_dash(cr, nullptr, 0, 0);
  ellipse(cr, 0, 0, rx * 0.18, ry * 0.18);
  stroke_hud(cr, 1.6, pal::hud_light);
  // drop arrow
  poly(cr, {{-7, -30}, {7, -30}, {7, -20}, {13, -20}, {0, -8}, {-13, -20}, {-7, -20}});
  fill_stroke(cr, c, pal::ink, 1.2);
  // the extra's icon in a badge
  cairo_save(cr);
  cairo_translate(cr, 0, -52);
  round_plate(cr, 17);
  cairo_scale(cr, 0.62, 0.62);
  paint_extra_icon(cr, e);
  cairo_restore(cr);
}

}  // namespace

void define_cursor(stage::Library& lib) {
  // Spread ring: one frame per spread step.
  {
    auto& s = lib.define("kurzor_okraj_mc", kSpreadFrames);
    s.starts_stopped = true;
    per_frame(s, "", 1, kSpreadFrames, [](int f) {
      return drawing("kurzor_okraj/" + std::to_string(f), {-40, -40, 80, 80},
                     [f](cairo_t* cr) { paint_spread(cr, f); });
    });
  }
  // Reload ring: empty on frame 1, full on its last frame, where it hides itself.
  {
    auto& s = lib.define("kurzor_kruh_mc", kRingFrames);
    s.starts_stopped = true;
    per_frame(s, "", 1, kRingFrames, [](int f) {
      return drawing("kurzor_kruh/" + std::to_string(f), {-36, -36, 72, 72},
                     [f](cairo_t* cr) { paint_ring(cr, f); });
    });
    s.script(1, on_stop);
    s.script(kRingFrames, [](stage::Clip& c) {
      c.stop();
      c.set_visible(false);
    });
  }
  // The spread animation: `stred` grows from 4 to 40 pixels over the 38 frames.
  {
    auto& s = lib.define("kurzor01_mc", kSpreadFrames);
    auto& ring = s.add_symbol("kruh", "kurzor_kruh_mc");
    (void)ring;
    auto& okraj = s.add_symbol("okraj", "kurzor_okraj_mc");
    okraj.keys.clear();
    for (int f = 1; f <= kSpreadFrames; ++f) {
      stage::Key k;
      k.frame = f;
      k.child_frame = f;
      okraj.keys.push_back(k);
    }
    stage::Key a;
    a.scale_x = a.scale_y = 0.4;
    a.tween = true;
    auto& stred =
        s.add_drawing("stred", empty("kurzor01/stred", {-5, -5, 10, 10}), 1, kSpreadFrames, a);
    stage::Key b;
    b.frame = kSpreadFrames;
    b.scale_x = b.scale_y = 4.0;
    stred.keys.push_back(b);
    s.script(1, [](stage::Clip& c) {
      c.pointer_off();
      c.stop();
    });
    s.script(kSpreadFrames, on_stop);
  }
  // The scope view.
  {
    auto& s = lib.define("sniper_mc", 1);
    s.drawing = drawing("sniper", {-330, -330, 660, 660}, paint_scope);
    s.script(1, on_pointer_off);
  }
  // The placement cursor, one frame per extra.
  {
    auto& s = lib.define("kurzor2_mc", 4);
    s.starts_stopped = true;
    per_frame(s, "", 1, 4, [](int e) {
      return drawing("kurzor2/" + std::to_string(e), {-120, -72, 240, 124},
                     [e](cairo_t* cr) { paint_placement(cr, e); });
    });
    for (int f = 1; f <= 4; ++f) s.script(f, on_stop);
  }
  // The whole cross-hair: one frame per weapon.
  {
    auto& s = lib.define("kurzor_cely_mc", 5);
    s.starts_stopped = true;
    stage::Key hidden;
    hidden.visible = false;
    s.add_symbol("sniper", "sniper_mc", 1, 5, hidden);
    per_frame(s, "", 1, 5, [](int w) {
      return drawing("kurzor/reticle" + std::to_string(w), {-28, -28, 56, 56},
                     [w](cairo_t* cr) { paint_reticle(cr, w); });
    });
    s.add_symbol("mc", "kurzor01_mc", 1, 5);
    s.add_symbol("kurzor2", "kurzor2_mc", 1, 5, hidden);
    for (int f = 1; f <= 5; ++f) s.script(f, on_stop);
    s.script(1, on_pointer_off);
  }
}

// --- the gun

namespace {

void paint_arm(cairo_t* cr) {
  // Sleeve from the hand down past the screen edge, then the gloved hand round the grip.
  cairo_move_to(cr, -13, 14);
  cairo_curve_to(cr, -20, 90, -26, 200, -30, 330);
  cairo_line_to(cr, 34, 330);
  cairo_curve_to(cr, 28, 200, 20, 90, 14, 12);
  cairo_close_path(cr);
  fill_vgradient(cr, 10, hex(0x6b7a45), 330, hex(0x434d2b));
  cairo_move_to(cr, -13, 14);
  cairo_curve_to(cr, -20, 90, -26, 200, -30, 330);
  cairo_move_to(cr, 34, 330);
  cairo_curve_to(cr, 28, 200, 20, 90, 14, 12);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // folds
  for (double y : {70.0, 120.0, 180.0}) {
    cairo_move_to(cr, -14, y);
    cairo_curve_to(cr, -4, y + 8, 6, y + 8, 16, y - 2);
    set(cr, pal::ink, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // cuff
  rounded_rect(cr, -16, 12, 32, 12, 4);
  fill_stroke(cr, hex(0x3a4226), pal::ink, 1.2);
  // glove
  cairo_move_to(cr, -11, 14);
  cairo_curve_to(cr, -15, 4, -12, -10, -4, -12);
  cairo_curve_to(cr, 6, -13, 13, -6, 12, 4);
  cairo_curve_to(cr, 12, 10, 10, 14, 8, 15);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x2a2622), pal::ink, 1.3);
  for (double y : {-6.0, -1.0, 4.0}) {
    cairo_move_to(cr, -12, y);
    cairo_line_to(cr, -4, y + 1);
    set(cr, {1, 1, 1}, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// Muzzle flash, pointing left from its registration point: a long core cone, side petals and
// a white-hot centre.
void paint_flash(cairo_t* cr, double len, double wid, int variant, double alpha = 1) {
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 1, 0, 0, len);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.35, pal::fire.r, pal::fire.g, pal::fire.b, 0.9 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.3, 0.05, 0);
  auto petal = [&](double angle, double l, double w) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -w / 2);
    cairo_curve_to(cr, -l * 0.3, -w * 0.7, -l * 0.7, -w * 0.25, -l, 0);
    cairo_curve_to(cr, -l * 0.7, w * 0.25, -l * 0.3, w * 0.7, 0, w / 2);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  double tilt = variant == 1 ? 0.08 : -0.06;
  petal(tilt, len, wid * 0.55);
  petal(0.62 + tilt, len * 0.42, wid * 0.35);
  petal(-0.62 + tilt, len * 0.38, wid * 0.35);
  if (variant == 2) petal(0.3, len * 0.6, wid * 0.3);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipse(cr, -len * 0.08, 0, len * 0.14, wid * 0.22);
  set(cr, {1, 1, 0.94}, alpha);
  cairo_fill(cr);
}

void define_flashes(stage::Library& lib) {
  if (!lib.has("zablesk_mini")) {
    auto& s = lib.define("zablesk_mini", 2);
    for (int f = 1; f <= 2; ++f)
      s.add_drawing("",
                    drawing("zablesk_mini/" + std::to_string(f), {-60, -20, 64, 40},
                            [f](cairo_t* cr) { paint_flash(cr, 56, 17, f); }),
                    f, f);
    s.script(1, [](stage::Clip& c) {
      c.stop();
      c.set_visible(false);
    });
    s.script(2, [](stage::Clip& c) { c.set_visible(true); });
  }
  if (!lib.has("zablesk05copy3")) {
    // The launcher's blast: a big flame that shrinks into smoke, then back to an idle frame 1.
    constexpr int n = 12;
    auto& s = lib.define("zablesk05copy3", n);
    for (int f = 2; f <= n; ++f) {
      double t = (f - 2) / double(n - 2);
      s.add_drawing("",
                    drawing("zablesk05copy3/" + std::to_string(f), {-170, -70, 180, 140},
                            [t, f](cairo_t* cr) {
                              // smoke puffs drift out and fade
                              for (int i = 0; i < 5; ++i) {
                                double x = -30 - i * 24 - t * 40, y = (i % 2 ? -8 : 8) * (0.5 + t);
                                ellipse(cr, x, y, 14 + t * 22, 12 + t * 18);
                                set(cr, mix(hex(0x9a9a96), pal::smoke, t), 0.55 * (1 - t));
                                cairo_fill(cr);
                              }
                              if (t < 0.45)
                                paint_flash(cr, 120 * (1 - t), 44 * (1 - t), f % 3, 1 - t * 1.6);
                            }),
                    f, f);
    }
    s.script(1, [](stage::Clip& c) {
      c.stop();
      c.set_visible(false);
    });
    s.script(2, [](stage::Clip& c) { c.set_visible(true); });
  }
}

}  // namespace

void define_gun(stage::Library& lib) {
  define_flashes(lib);
  const char* names[5] = {"puska01_mc", "puska02_mc", "puska03_mc", "puska04_mc",
                          "puska02_mccopy2"};
  for (int w = 1; w <= 5; ++w) {
    auto& s = lib.define(names[w - 1], 1);
    // The muzzle stands just right of the clip's origin (which the aim puts near the
    // cross-hair); the gun and the arm reach down and right, towards the house.
    constexpr double sc = 0.8;
    stage::Point m = gun_muzzle(w);
    stage::Key grip;
    grip.x = 26 - m.x * sc, grip.y = 10 - m.y * sc, grip.scale_x = grip.scale_y = sc;
    s.add_drawing("ruka", drawing("puska/ruka", {-34, -16, 72, 350}, paint_arm), 1, 1, grip);
    s.add_drawing("",
                  drawing("puska/gun" + std::to_string(w), {-200, -56, 290, 90},
                          [w](cairo_t* cr) { paint_gun(cr, w); }),
                  1, 1, grip);
    stage::Key k;
    k.x = 26, k.y = 10, k.scale_x = k.scale_y = sc;
    s.add_symbol("zablesk", w == 5 ? "zablesk05copy3" : "zablesk_mini", 1, 1, k);
    s.script(1, [w](stage::Clip& c) {
      c.props().set("zaloha_x", c.x());
      c.props().set("zaloha_y", c.y());
      if (w == 5)
        if (auto z = c.child("zablesk")) z->set_visible(false);
    });
  }
  auto& s = lib.define("puska_mc", 5);
  s.starts_stopped = true;
  for (int w = 1; w <= 5; ++w) {
    s.add_symbol("mc", names[w - 1], w, w);
    s.script(w, on_stop);
  }
}

}  // namespace hud
}  // namespace art
