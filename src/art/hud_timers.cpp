// The extras' timer group `casovac_granat` and its five strike animations. Frame 1 of each
// animation is its idle state (hidden, stopped); once played it runs through and wraps back
// to frame 1. `stred` exists exactly on the frames where the blast hurts.
#include <cmath>

#include "art/hud_kit.h"
#include "art/hud_parts.h"

namespace art::hud {

namespace {

struct Strike {
  const char* name;
  int frames;
  int blast_from, blast_to;  // frames that carry `stred`
  double zone_w, zone_h;     // the hit zone in pixels
  int kind;                  // 1..4 extras, 5 heavy weapon
};

// The countdown marker on the ground: a ring that closes and blinks faster as the blast nears.
void paint_countdown(cairo_t* cr, double t, double rx, bool blink, Rgb c) {
  double ry = rx * 0.42;
  ellipse(cr, 0, 0, rx, ry);
  set(cr, c, blink ? 0.22 : 0.1);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_scale(cr, 1, ry / rx);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, rx, -M_PI / 2, -M_PI / 2 + 2 * M_PI * (1 - t));
  cairo_restore(cr);
  set(cr, pal::ink, 0.5);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke_preserve(cr);
  set(cr, c, 0.95);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void paint_grenade(cairo_t* cr, double x, double y, double rot, int kind, bool spark) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot);
  cairo_scale(cr, 0.8, 0.8);
  paint_extra_icon(cr, kind);
  cairo_restore(cr);
  if (spark) {
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3 + rot;
      cairo_move_to(cr, x + std::cos(a) * 3, y - 8 + std::sin(a) * 3);
      cairo_line_to(cr, x + std::cos(a) * 8, y - 8 + std::sin(a) * 8);
    }
    set(cr, pal::fire_hot);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

void paint_shell(cairo_t* cr, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, 0, y);
  cairo_scale(cr, scale, scale);
  paint_extra_icon(cr, 3);
  cairo_restore(cr);
  // speed lines above it
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, i * 5, y - 14 * scale);
    cairo_line_to(cr, i * 5, y - 40 * scale);
  }
  set(cr, pal::hud_light, 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void paint_flare(cairo_t* cr, int f) {
  // A red smoke flare marking the barrage's centre, its smoke leaning with the wind.
  for (int i = 0; i < 6; ++i) {
    double t = ((f + i * 5) % 30) / 30.0;
    ellipse(cr, -4 - t * 26, -8 - t * 60, 5 + t * 14, 4 + t * 11);
    set(cr, mix(hex(0xe0493a), hex(0xb89a96), t), 0.55 * (1 - t));
    cairo_fill(cr);
  }
  rounded_rect(cr, -2.5, -8, 5, 10, 1.5);
  fill_stroke(cr, pal::hud_red, pal::ink, 1);
  ellipse(cr, 0, -9, 2.5, 2.5);
  set(cr, pal::fire_hot);
  cairo_fill(cr);
}

// A blast on the ground, t from 0 (the flash) to 1 (smoke thinning): a scorch mark, a
// fireball that swells and darkens into smoke, a shock ring and flying clods. `size` is the
// radius of the zone it hurts; `seed` varies the clods.
void paint_blast(cairo_t* cr, double t, double size, int seed) {
  const double fade = 1 - t;
  // Scorched ground.
  ellipse(cr, 0, 0, size * 0.75, size * 0.28);
  set(cr, mix(pal::ink, hex(0x5a4630), 0.3), 0.45 * std::min(1.0, t * 4 + 0.3));
  cairo_fill(cr);
  // Shock ring running outwards along the ground.
  const double ring = size * (0.35 + 0.85 * t);
  ellipse(cr, 0, 0, ring, ring * 0.36);
  set(cr, pal::fire_hot, 0.85 * fade);
  cairo_set_line_width(cr, 2 + 6 * fade);
  cairo_stroke(cr);
  // Smoke puffs climbing from the fireball.
  for (int i = 0; i < 6; ++i) {
    const double a = (i - 2.5) * 0.32 + std::sin(seed + i) * 0.1;
    const double rise = size * (0.25 + 0.9 * t) * (0.7 + 0.1 * i);
    const double r = size * (0.18 + 0.28 * t) * (1 - 0.06 * i);
    ellipse(cr, std::sin(a) * rise * 0.9, -rise * std::cos(a) - size * 0.1, r, r * 0.9);
    set(cr, mix(pal::smoke, hex(0x9a948c), t), 0.55 * std::min(1.0, fade * 1.6));
    cairo_fill(cr);
  }
  // The fireball: hot core, orange body, both shrinking as it burns out.
  if (t < 0.7) {
    const double k = 1 - t / 0.7;
    const double r = size * (0.3 + 0.25 * (1 - k));
    ellipse(cr, 0, -r * 0.6, r * 1.1, r * 0.9);
    set(cr, mix(hex(0xc0431d), pal::fire, k), 0.9 * k);
    cairo_fill(cr);
    ellipse(cr, 0, -r * 0.55, r * 0.65 * k, r * 0.5 * k);
    set(cr, pal::fire_hot, 0.95 * k);
    cairo_fill(cr);
  }
  // Clods and splinters thrown out on arcs.
  for (int i = 0; i < 9; ++i) {
    const double a = M_PI * (0.1 + 0.8 * ((i * 7 + seed * 3) % 9) / 8.0);
    const double v = size * (0.6 + 0.08 * ((i * 5 + seed) % 5));
    const double x = std::cos(a) * v * t * 1.3;
    const double y = -std::sin(a) * v * t * 1.4 + size * 1.1 * t * t;
    if (y > size * 0.2) continue;
    ellipse(cr, x, y, 2.2, 1.8);
    set(cr, hex(0x3b2f25), fade);
    cairo_fill(cr);
  }
}

// The heavy weapon's hit: a white flash with rays, then the blast itself.
void paint_heavy(cairo_t* cr, double t, double size) {
  if (t < 0.3) {
    const double k = 1 - t / 0.3;
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6 + 0.2;
      cairo_move_to(cr, 0, -size * 0.25);
      cairo_line_to(cr, std::cos(a) * size * 1.4 * (0.6 + 0.4 * (i % 2)),
                    -size * 0.25 + std::sin(a) * size * 0.8 * (0.6 + 0.4 * (i % 2)));
    }
    set(cr, pal::fire_hot, 0.8 * k);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, 0, -size * 0.25, size * 0.8 * (1 - 0.3 * k), size * 0.55);
    set(cr, hex(0xffffff), 0.85 * k);
    cairo_fill(cr);
  }
  paint_blast(cr, t, size, 5);
}

stage::DrawingPtr strike_frame(const Strike& s, int f) {
  std::string id = std::string(s.name) + "/" + std::to_string(f);
  stage::Rect b{-140, -260, 280, 330};
  return drawing(id, b, [s, f](cairo_t* cr) {
    // The hurting frames show the blast over the zone, for the grenades and the strike.
    if (s.kind <= 3 && f >= s.blast_from) {
      const double t = (f - s.blast_from) / double(s.frames - s.blast_from);
      paint_blast(cr, t, s.zone_w * 0.5, s.kind);
      return;
    }
    switch (s.kind) {
      case 1: {  // grenade thrown in from the house, lands, fizzes, goes off at 56
        double t = (f - 2) / 20.0;
        if (f < 22) {
          double x = 120 * (1 - t), y = -140 * 4 * t * (1 - t) - 6 * (1 - t);
          paint_grenade(cr, x, y, t * 9, 1, false);
        } else if (f < 56) {
          double bounce = f < 28 ? -std::abs(std::sin((f - 22) * M_PI / 6)) * 10 : 0;
          paint_countdown(cr, (f - 22) / 34.0, 46, (f / (f > 44 ? 2 : 4)) % 2 == 0,
                          pal::hud_accent);
          paint_grenade(cr, 0, -6 + bounce, 0.3, 1, f % 2 == 0);
        }
        break;
      }
      case 2: {  // a mine set down with a blinking charge light
        if (f < 56) {
          paint_countdown(cr, (f - 2) / 54.0, 50, (f / (f > 44 ? 2 : 5)) % 2 == 0, pal::hud_red);
          paint_grenade(cr, 0, -4, 0, 2, false);
          if ((f / (f > 44 ? 2 : 5)) % 2 == 0) {
            ellipse(cr, 0, -9, 5, 5);
            set(cr, pal::hud_red, 0.6);
            cairo_fill(cr);
          }
        }
        break;
      }
      case 3: {  // mortar round: the shadow grows while the shell whistles down, impact at 29
        if (f < 29) {
          double t = (f - 2) / 27.0;
          paint_countdown(cr, t, 60, f % 4 < 2, pal::hud_accent);
          ellipse(cr, 0, 0, 6 + 18 * t, (6 + 18 * t) * 0.4);
          set(cr, pal::ink, 0.25 + 0.3 * t);
          cairo_fill(cr);
          paint_shell(cr, -230 * (1 - t) - 8, 0.9 + 0.4 * t);
        }
        break;
      }
      case 4: {  // barrage: the zone is marked, shells fall from 63 on
        if (f < 63) {
          paint_countdown(cr, (f - 2) / 61.0, 100, f % 6 < 3, pal::hud_red);
        } else {
          ellipse(cr, 0, 0, 100, 42);
          set(cr, pal::hud_red, 0.12);
          cairo_fill(cr);
          // Craters left by the shells so far, then the shells still coming down.
          for (int i = 0; i < (f - 60) / 3 && i < 14; ++i) {
            const double cx = std::sin(i * 2.3) * 82, cy = std::cos(i * 1.7) * 30;
            ellipse(cr, cx, cy, 13, 5);
            set(cr, pal::ink, 0.3);
            cairo_fill(cr);
          }
          for (int i = 0; i < 3; ++i) {
            double x = std::sin(f * 1.7 + i * 2.1) * 80, y = -200 + ((f * 37 + i * 53) % 150);
            cairo_save(cr);
            cairo_translate(cr, x, 0);
            paint_shell(cr, y, 0.75);
            cairo_restore(cr);
          }
          // A fresh impact flash every third frame.
          if (f % 3 == 0) {
            const double x = std::sin(f * 0.9) * 70, y = std::cos(f * 1.3) * 25;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            ellipse(cr, 0, -10, 26, 18);
            set(cr, pal::fire, 0.8);
            cairo_fill(cr);
            ellipse(cr, 0, -10, 14, 9);
            set(cr, pal::fire_hot, 0.95);
            cairo_fill(cr);
            cairo_restore(cr);
          }
        }
        break;
      }
      default: {  // heavy weapon: it hits at once
        paint_heavy(cr, (f - 2) / double(s.frames - 2), s.zone_w * 0.5);
        break;
      }
    }
  });
}

void define_strike(stage::Library& lib, const Strike& st) {
  auto& s = lib.define(st.name, st.frames);
  per_frame(s, "", 2, st.frames, [&st](int f) { return strike_frame(st, f); });
  stage::Key z;
  z.scale_x = st.zone_w / 10, z.scale_y = st.zone_h / 10;
  z.y = -st.zone_h * 0.25;
  s.add_drawing("stred", empty(std::string(st.name) + "/stred", {-5, -5, 10, 10}), st.blast_from,
                st.blast_to, z);
  if (st.kind == 4) {
    stage::Key g;
    g.y = -10;
    s.add_symbol("granat", "casovac_flare_mc", 2, st.frames, g);
  }
  s.script(1, [](stage::Clip& c) {
    c.set_visible(false);
    c.stop();
  });
  s.script(2, [](stage::Clip& c) { c.set_visible(true); });
}

}  // namespace

void define_timers(stage::Library& lib) {
  {
    constexpr int n = 30;
    auto& s = lib.define("casovac_flare_mc", n);
    per_frame(s, "", 1, n, [](int f) {
      return drawing("casovac_flare/" + std::to_string(f), {-50, -80, 70, 84},
                     [f](cairo_t* cr) { paint_flare(cr, f); });
    });
  }
  const Strike strikes[5] = {
      {"casovac_mccopy2", 66, 56, 62, 120, 80, 1}, {"casovac_mccopy3", 66, 56, 62, 130, 84, 2},
      {"casovac_mccopy5", 40, 29, 35, 150, 96, 3}, {"casovac_mccopy6", 108, 63, 104, 220, 150, 4},
      {"casovac_mccopy7", 14, 2, 9, 110, 76, 5},
  };
  for (auto& st : strikes) define_strike(lib, st);
  auto& s = lib.define("casovac_granat_mc", 5);
  s.starts_stopped = true;
  for (int k = 1; k <= 5; ++k) {
    s.add_symbol("mc", strikes[k - 1].name, k, k);
    s.script(k, on_stop);
  }
  s.script(1, on_pointer_off);
}

}  // namespace art::hud
