// The day's small buttons and toggles, the day banner, the low-health overlay, the shade and
// the invisible helpers (shake holder, pointer marker).
#include <cmath>

#include "art/hud_kit.h"
#include "art/hud_parts.h"

namespace art::hud {

namespace {

constexpr double kRound = 16;  // radius of the header buttons

void round_icon_button(stage::Library& lib, const std::string& name, const std::string& button,
                       void (*icon)(cairo_t*, Rgb)) {
  auto& s = lib.define(name, 1);
  s.drawing = drawing(name + "/face", {-kRound - 1, -kRound - 1, 2 * kRound + 2, 2 * kRound + 4},
                      [icon](cairo_t* cr) {
                        round_plate(cr, kRound);
                        icon(cr, pal::hud_light);
                      });
  s.add_symbol(button, "hud_nev_round");
}

// A header toggle icon: frame 1 on, frame 2 off. Played from frame 2 it settles on "on"
// (frame 3 shows on and returns to 1); played from frame 1 it settles on "off" (frame 2).
void toggle_icon(stage::Library& lib, const std::string& name, void (*icon)(cairo_t*, bool, Rgb)) {
  auto& s = lib.define(name, 3);
  s.starts_stopped = true;
  for (int f = 1; f <= 3; ++f) {
    bool on = f != 2;
    s.add_drawing("",
                  drawing(name + (on ? "/on" : "/off"),
                          {-kRound - 1, -kRound - 1, 2 * kRound + 2, 2 * kRound + 4},
                          [icon, on](cairo_t* cr) {
                            round_plate(cr, kRound, on ? pal::hud_dark : shade(pal::hud_dark, 0.8));
                            icon(cr, on, on ? pal::hud_light : shade(pal::hud_light, 0.7));
                          }),
                  f, f);
  }
  s.script(1, [](stage::Clip& c) {
    if (c.playing()) c.goto_and_stop(2);  // asked to switch off while showing a transition
  });
  s.script(2, [](stage::Clip& c) {
    if (c.playing()) c.stop();
  });
  s.script(3, [](stage::Clip& c) { c.goto_and_stop(1); });
}

void paint_blood(cairo_t* cr, uint32_t seed) {
  // A red vignette that thickens towards the edges, with a few splashes on two corners.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 250, 0, 0, 470);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.02, 0.04, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 0.55, 0.02, 0.04, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.0, 0.02, 0.85);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.62);
  cairo_rectangle(cr, -420, -420, 840, 840);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
  Random r = Random::from_state(seed);
  for (int corner = 0; corner < 2; ++corner) {
    double sx = corner ? 1 : -1, sy = corner ? 1 : -1;
    double cx = sx * 380, cy = sy * (seed % 2 ? 230 : -230) * (corner ? 1 : -1);
    for (int i = 0; i < 14; ++i) {
      double a = r.range(0, 2 * M_PI), d = r.range(0, 110);
      double x = cx + std::cos(a) * d - sx * r.range(0, 40), y = cy + std::sin(a) * d * 0.7;
      double rr = r.range(6, 30) * (1 - d / 160);
      ellipse(cr, x, y, rr, rr * r.range(0.7, 1));
      set(cr, mix(pal::blood, hex(0x5a0308), r.next()), r.range(0.55, 0.85));
      cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {  // runs
      double x = cx - sx * r.range(0, 90);
      double top = cy - 20, len = r.range(30, 90);
      rounded_rect(cr, x, top, r.range(3, 6), len, 3);
      set(cr, pal::blood, 0.6);
      cairo_fill(cr);
    }
  }
}

void paint_banner(cairo_t* cr) {
  // A wide ribbon with bevelled ends and an amber rule above and below.
  cairo_pattern_t* p = cairo_pattern_create_linear(-260, 0, 260, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.13, 0.15, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.2, 0.12, 0.13, 0.15, 0.82);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0.12, 0.13, 0.15, 0.82);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.12, 0.13, 0.15, 0);
  cairo_rectangle(cr, -260, -46, 520, 92);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (double y : {-46.0, 44.0}) {
    cairo_pattern_t* q = cairo_pattern_create_linear(-200, 0, 200, 0);
    cairo_pattern_add_color_stop_rgba(q, 0, pal::hud_accent.r, pal::hud_accent.g, pal::hud_accent.b,
                                      0);
    cairo_pattern_add_color_stop_rgba(q, 0.5, pal::hud_accent.r, pal::hud_accent.g,
                                      pal::hud_accent.b, 1);
    cairo_pattern_add_color_stop_rgba(q, 1, pal::hud_accent.r, pal::hud_accent.g, pal::hud_accent.b,
                                      0);
    cairo_rectangle(cr, -200, y, 400, 2);
    cairo_set_source(cr, q);
    cairo_fill(cr);
    cairo_pattern_destroy(q);
  }
  words(cr, "DAY", -70, 0, 22, pal::hud_accent, true, 0, 120);
}

void paint_logo(cairo_t* cr) {
  words(cr, "HOLDOUT", 0, 0, 13, pal::hud_light, true, 0, 120);
  cairo_rectangle(cr, -34, 9, 68, 1.5);
  set(cr, pal::hud_accent);
  cairo_fill(cr);
}

}  // namespace

void define_header(stage::Library& lib) {
  invisible_button(lib, "hud_nev_round", {-kRound, -kRound, 2 * kRound, 2 * kRound});
  invisible_button(lib, "rest_btn", {-kRound, -kRound, 2 * kRound, 2 * kRound});
  round_icon_button(lib, "rest1_mc", "rest", icon_restart);
  round_icon_button(lib, "menu1_mc", "menu_nev", icon_pause);
  toggle_icon(lib, "efekty5_mc", icon_speaker);
  toggle_icon(lib, "hudba5_mc", icon_note);

  // Day banner: "DAY", the number and the day's title slide in, hold for about two seconds and
  // fade away.
  {
    auto& den = lib.define("den_mc", 1);
    den.drawing =
        drawing("den/ribbon", {-262, -48, 524, 96}, [](cairo_t* cr) { paint_banner(cr); });
    stage::Key k;
    k.x = 30;
    den.add("mc", text("1", 54, 0xF2EFE6, true, 140, 64), 1, 1, k);
    // The day's title under the ribbon ("\u00b7 OFFICERS \u00b7"), written by the day.
    stage::Key under;
    under.y = 64;
    den.add("nazov", text("", 20, 0xF2EFE6, true, 460, 28), 1, 1, under);

    constexpr int n = 64, out = 54;
    auto& s = lib.define("day_mc", n);
    stage::Key a;
    a.frame = 1, a.x = -60, a.alpha = 0, a.scale_x = a.scale_y = 1.15, a.tween = true;
    auto& t = s.add_symbol("den", "den_mc", 1, out, a);
    stage::Key b;
    b.frame = 8, b.tween = false;
    t.keys.push_back(b);
    stage::Key c;
    c.frame = 44, c.tween = true;
    t.keys.push_back(c);
    stage::Key d;
    d.frame = out, d.x = 60, d.alpha = 0;
    t.keys.push_back(d);
    s.script(1, on_pointer_off);
    s.script(n, on_stop);
  }
  // Low-health overlay: two halves turned by the set-up so that each day bleeds differently.
  {
    auto& s = lib.define("blood_celok", 1);
    s.add_drawing("mc1", drawing("blood/mc1", {-420, -262, 840, 524},
                                 [](cairo_t* cr) { paint_blood(cr, 11); }));
    s.add_drawing("mc2", drawing("blood/mc2", {-420, -262, 840, 524},
                                 [](cairo_t* cr) { paint_blood(cr, 24); }));
    s.script(1, [](stage::Clip& c) {
      c.set_visible(false);
      c.pointer_off();
    });
  }
  {
    auto& s = lib.define("tien_mc", 1);
    s.drawing = drawing("tien", {-20, -20, 840, 520}, [](cairo_t* cr) {
      cairo_rectangle(cr, -20, -20, 840, 520);
      set(cr, hex(0x08090b));
      cairo_fill(cr);
    });
  }
  {
    auto& s = lib.define("zemetras_mc", 5);
    s.drawing = empty("zemetras", {-1, -1, 2, 2});
  }
  {
    auto& s = lib.define("kkk_mc", 1);
    s.drawing = empty("kkk", {-2, -2, 4, 4});
    s.script(1, on_pointer_off);
  }
  {
    auto& s = lib.define("logo_mc", 1);
    s.drawing = drawing("logo", {-60, -10, 120, 22}, paint_logo);
    s.script(1, on_pointer_off);
  }
  {
    // The hint hand: points at the battlefield to show where to drag.
    auto& s = lib.define("ruka_mc", 1);
    s.drawing = drawing("ruka_hint", {-16, -4, 32, 40}, [](cairo_t* cr) {
      cairo_move_to(cr, -3, 0);
      cairo_curve_to(cr, -3, -3, 3, -3, 3, 0);
      cairo_line_to(cr, 3, 14);
      cairo_line_to(cr, 10, 15);
      cairo_curve_to(cr, 14, 16, 14, 20, 13, 24);
      cairo_line_to(cr, 10, 34);
      cairo_line_to(cr, -6, 34);
      cairo_line_to(cr, -12, 20);
      cairo_curve_to(cr, -13, 16, -9, 15, -7, 18);
      cairo_line_to(cr, -3, 22);
      cairo_close_path(cr);
      fill_stroke(cr, pal::hud_light, pal::ink, 1.4);
    });
    s.script(1, on_pointer_off);
  }
}

}  // namespace art::hud
