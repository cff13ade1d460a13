// The explosions. A blast reads in this order: a white flash and a thin shock ring, a fireball
// that swells and cools from its hot core outwards, sparks and debris thrown from it, and a
// rolling column of smoke that takes over, rises and thins out by the last frame (where the
// rules take the picture away). `R` is the blast's radius in authored (stage) pixels.
#include "art/effects_blast.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/world_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;

namespace {

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
double ease_out(double u) {
  return 1 - std::pow(1 - clamp01(u), 3);
}

// --- flying pieces

struct Flight {
  int first = 1, life = 10;
  double x = 0, y = 0, vx = 0, vy = 0;
  double gravity = 0, drag = 0.92;
  double rot = 0, spin = 0;
  double scale0 = 1, scale1 = 1;
  double fade_from = 0.6;  // fraction of life after which it fades out
  bool align = false;      // turned along its flight (sparks)
  bool stretch = false;    // longer the faster it goes (sparks)
};

void fly(stage::Symbol& s, stage::DrawingPtr d, Flight p) {
  int last = std::min(s.frames, p.first + p.life - 1);
  auto& t = s.add_drawing("", std::move(d), p.first, last);
  t.keys.clear();
  const double v0 = std::hypot(p.vx, p.vy) + 1e-9;
  for (int f = p.first; f <= last; ++f) {
    double age = double(f - p.first) / std::max(1, p.life - 1);
    double sc = p.scale0 + (p.scale1 - p.scale0) * age;
    double alpha = age < p.fade_from ? 1 : 1 - (age - p.fade_from) / (1 - p.fade_from + 1e-9);
    double rot = p.align ? std::atan2(p.vy, p.vx) * 180 / M_PI : p.rot + p.spin * (f - p.first);
    double sx = p.stretch ? sc * std::clamp(std::hypot(p.vx, p.vy) / v0, 0.35, 1.0) : sc;
    t.keys.push_back(at_frame(f, p.x, p.y, sx, sc, rot, std::max(0.0, alpha)));
    p.x += p.vx, p.y += p.vy;
    p.vy += p.gravity;
    p.vx *= p.drag, p.vy *= p.drag;
  }
}

// A bright streak pointing along +x, `len` long.
stage::DrawingPtr spark(const std::string& id, double len, double w) {
  return stage::make_drawing(id, {-len, -w * 2, len * 2, w * 4}, [len, w](cairo_t* cr) {
    poly(cr, {{-len, 0}, {len * 0.35, -w}, {len * 0.6, 0}, {len * 0.35, w}});
    set(cr, hex(0xffc83a));
    cairo_fill(cr);
    poly(cr, {{-len * 0.5, 0}, {len * 0.35, -w * 0.45}, {len * 0.5, 0}, {len * 0.35, w * 0.45}});
    set(cr, hex(0xfffbe8));
    cairo_fill(cr);
  });
}

// A glowing ember.
stage::DrawingPtr ember(const std::string& id, double r) {
  return stage::make_drawing(id, {-r * 1.3, -r * 1.3, r * 2.6, r * 2.6}, [r](cairo_t* cr) {
    ellipse(cr, 0, 0, r, r);
    set(cr, hex(0xf0661c));
    cairo_fill(cr);
    ellipse(cr, -r * 0.15, -r * 0.15, r * 0.55, r * 0.55);
    set(cr, hex(0xffe07a));
    cairo_fill(cr);
  });
}

// An angular chunk of wreckage with an ink outline.
stage::DrawingPtr chunk(const std::string& id, double size, Rgb c, uint32_t seed) {
  return stage::make_drawing(id, {-size, -size, size * 2, size * 2}, [size, c, seed](cairo_t* cr) {
    Random r(seed);
    int n = 4 + int(r.next() * 3);
    double phase = r.next() * 2 * M_PI;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
      double a = phase + 2 * M_PI * i / n, d = size * r.range(0.45, 0.85);
      cairo_line_to(cr, std::cos(a) * d, std::sin(a) * d * 0.7);
    }
    cairo_close_path(cr);
    fill_stroke(cr, c, pal::ink, std::max(0.8, size * 0.12));
  });
}

// A smoke puff in two flat tones: the body and a lighter, sunlit top.
stage::DrawingPtr smoke_puff(const std::string& id, double r, Rgb c, uint32_t seed) {
  return stage::make_drawing(id, {-r * 1.4, -r * 1.4, r * 2.8, r * 2.8}, [r, c, seed](cairo_t* cr) {
    blob(cr, 0, 0, r, r * 0.9, 0.14, 9, seed);
    set(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    blob(cr, -r * 0.28, -r * 0.34, r * 0.82, r * 0.68, 0.16, 8, seed + 1);
    set(cr, shade(c, 1.32));
    cairo_fill(cr);
    cairo_restore(cr);
  });
}

// --- the fireball

struct Lobe {
  double angle, dist, radius, phase;
};

std::vector<Lobe> lobes_for(uint32_t seed, int n) {
  Random r(seed);
  std::vector<Lobe> v;
  double phase = r.next() * 2 * M_PI;
  for (int i = 0; i < n; ++i) {
    double a = phase + 2 * M_PI * (i + r.range(-0.3, 0.3)) / n;
    double up = std::max(0.0, -std::sin(a));  // the heat billows upwards
    v.push_back(
        {a, r.range(0.36, 0.6) + 0.08 * up, r.range(0.3, 0.52) + 0.08 * up, r.next() * 2 * M_PI});
  }
  return v;
}

// A billowing ball: a core circle and lobes round it (union, winding fill); `boil` moves the
// lobes a little from frame to frame so the fire seethes without flickering.
void lumpy(cairo_t* cr, double cx, double cy, double rad, const std::vector<Lobe>& lobes,
           double turn, double boil) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, rad * 0.62, 0, 2 * M_PI);
  for (const Lobe& l : lobes) {
    double a = l.angle + turn;
    double wob = 1 + 0.1 * std::sin(boil * 1.7 + l.phase);
    double d = l.dist * rad * (1 + 0.06 * std::cos(boil * 1.3 + l.phase));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.88, l.radius * rad * wob, 0,
              2 * M_PI);
  }
}

struct FireLayer {
  Rgb colour;
  double size;  // of the ball's radius
  double lift;  // upward shift, of the radius
  double turn;  // lobes turned, radians
};

// One frame of the fireball: radius `rad`, cooling `heat` 1 (white hot) .. 0 (spent).
stage::DrawingPtr fireball(const std::string& id, double R, double rad, double cy, double heat,
                           double alpha, double boil, uint32_t seed) {
  return stage::make_drawing(
      id, {-R * 1.3, -R * 1.9, R * 2.6, R * 3.0}, [rad, cy, heat, alpha, boil, seed](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The rim cools from red to soot; the hotter layers shrink from the outside in.
        Rgb rim = heat > 0.5 ? mix(hex(0x8e2a1c), hex(0xc9361c), (heat - 0.5) * 2)
                             : mix(hex(0x463a37), hex(0x8e2a1c), heat * 2);
        const FireLayer layers[] = {
            {mix(hex(0xb0401c), hex(0xf5821f), clamp01(heat * 1.5)), 0.86 * (0.6 + 0.4 * heat),
             0.08, 0.4},
            {hex(0xffb930), 0.66 * clamp01(heat * 1.3 - 0.15), 0.14, 0.9},
            {hex(0xfff6d2), 0.48 * clamp01(heat * 1.8 - 0.7), 0.18, 1.5},
        };
        cairo_push_group(cr);
        // Outline first (twice the width, the fill covers the inner half and the lobes' seams).
        lumpy(cr, 0, cy, rad, lobes_for(seed, 7), 0, boil);
        set(cr, shade(rim, 0.55));
        cairo_set_line_width(cr, std::max(1.6, rad * 0.05));
        cairo_stroke_preserve(cr);
        set(cr, rim);
        cairo_fill(cr);
        int k = 0;
        for (const FireLayer& l : layers) {
          ++k;
          if (l.size <= 0.04) continue;
          lumpy(cr, 0, cy - rad * l.lift, rad * l.size, lobes_for(seed + k, 6), l.turn,
                boil + l.turn);
          set(cr, l.colour);
          cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
      });
}

// --- the whole blast

void define_blast(stage::Library& lib, const std::string& name, double R, int frames, uint32_t seed,
                  bool big) {
  auto& s = lib.define(name, frames);
  const std::string id = "w/" + name;
  const int fire_frames = frames / 2;  // the fireball lives through the first half
  Random r(seed);

  // Smoke behind the fire: born inside the ball, it rolls up and thins out by the end.
  auto add_smoke = [&](const std::string& key, int count, int born0, int born1, double spread,
                       double lift, double rise0, double rise1, double a_peak, Rgb c0, Rgb c1) {
    for (int i = 0; i < count; ++i) {
      int born = born0 + (born1 - born0) * i / std::max(1, count - 1);
      double a = -M_PI / 2 + r.range(-1.3, 1.3) + (i % 3 == 2 ? M_PI : 0);
      double d = R * spread * r.range(0.3, 1.0);
      double x = std::cos(a) * d, y = std::sin(a) * d * 0.8 - R * lift;
      double rise = R * r.range(rise0, rise1), drift = R * r.range(-0.15, 0.25);
      double size = R * r.range(0.26, 0.36);
      auto look =
          smoke_puff(id + "/" + key + std::to_string(i), size, mix(c0, c1, r.next()), seed * 7 + i);
      auto& t = s.add_drawing("", look, born, frames);
      t.keys.clear();
      for (int f = born; f <= frames; ++f) {
        double u = double(f - born) / std::max(1, frames - born);
        double e = 1 - std::pow(1 - u, 1.7);
        double sc = 0.45 + 0.95 * ease_out(u);
        double in = clamp01((f - born + 1) / 3.0);
        double alpha = a_peak * in * (u < 0.45 ? 1 : 1 - (u - 0.45) / 0.55);
        t.keys.push_back(at_frame(f, x + drift * e, y - rise * e, sc, sc, 0, alpha));
      }
    }
  };
  add_smoke("smoke", big ? 8 : 6, 3, fire_frames, 0.55, 0.1, 0.7, 1.25, 0.95, hex(0x3b3634),
            hex(0x4f4946));

  // Shock ring: thin and quick, far past the fireball.
  for (int f = 1; f <= 6; ++f) {
    double u = (f - 1) / 5.0, e = ease_out(u);
    double rr = R * (0.45 + 0.95 * e), w = R * (0.07 - 0.055 * u), a = 0.85 * (1 - u * u);
    s.add_drawing(
        "",
        stage::make_drawing(id + "/ring" + std::to_string(f), {-R * 1.5, -R * 1.5, R * 3, R * 3},
                            [rr, w, a](cairo_t* cr) {
                              cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
                              set(cr, hex(0xfff3d6), a);
                              cairo_set_line_width(cr, w);
                              cairo_stroke(cr);
                              cairo_arc(cr, 0, 0, rr - w / 2, 0, 2 * M_PI);
                              set(cr, hex(0xfff3d6), a * 0.18);
                              cairo_fill(cr);
                            }),
        f + 1, f + 1);
  }

  // The fireball: a fresh shape each frame, swelling fast, then rising and cooling.
  for (int f = 1; f <= fire_frames; ++f) {
    double u = double(f - 1) / (fire_frames - 1);
    double late = clamp01((u - 0.6) / 0.4);
    double rad = R * 0.78 * (0.38 + 0.62 * ease_out(u / 0.4)) * (1 - 0.4 * late * late);
    double heat = 1 - u;
    double alpha = 1 - 0.6 * late * late;
    double cy = -R * 0.32 * std::pow(u, 1.5);
    s.add_drawing(
        "", fireball(id + "/fire" + std::to_string(f), R, rad, cy, heat, alpha, f * 0.9, seed), f,
        f);
  }

  // Smoke rolling over the dying fire, the last thing left.
  add_smoke("pall", big ? 6 : 4, fire_frames * 3 / 5, fire_frames + 2, 0.35, 0.35, 0.8, 1.3, 0.92,
            hex(0x4a4442), hex(0x615a56));

  // Debris: dark chunks thrown up and out, falling back.
  const Rgb wreck[] = {hex(0x2f2925), hex(0x5e4a38), hex(0x7b7d80), hex(0x8a5a33)};
  int chunks = big ? 14 : 9;
  for (int i = 0; i < chunks; ++i) {
    double a = -M_PI / 2 + r.range(-1.3, 1.3), v = R * r.range(0.09, 0.17);
    Flight p;
    p.first = 2 + i % 2, p.life = int(frames * r.range(0.5, 0.75));
    p.x = std::cos(a) * R * 0.5, p.y = std::sin(a) * R * 0.45;
    p.vx = std::cos(a) * v, p.vy = std::sin(a) * v, p.gravity = R * 0.012, p.drag = 0.96;
    p.rot = r.next() * 360, p.spin = r.range(-40, 40), p.fade_from = 0.75;
    double size = R * r.range(0.04, 0.085);
    fly(s, chunk(id + "/chunk" + std::to_string(i), size, wreck[i % 4], seed + 40 + i), p);
  }

  // Embers: lighter, they float up with the heat and go out.
  int embers = big ? 10 : 6;
  for (int i = 0; i < embers; ++i) {
    double a = -M_PI / 2 + r.range(-1.4, 1.4), v = R * r.range(0.04, 0.08);
    Flight p;
    p.first = fire_frames / 3 + i % 4, p.life = int(frames * r.range(0.4, 0.6));
    p.x = std::cos(a) * R * 0.5, p.y = std::sin(a) * R * 0.45 - R * 0.1;
    p.vx = std::cos(a) * v, p.vy = std::sin(a) * v, p.gravity = -R * 0.001, p.drag = 0.93;
    p.scale0 = 1, p.scale1 = 0.4, p.fade_from = 0.5;
    fly(s, ember(id + "/ember" + std::to_string(i % 3), R * (0.022 + 0.008 * (i % 3))), p);
  }

  // Sparks: fast white-hot streaks all round, quick to die.
  int sparks = big ? 18 : 12;
  auto streak = spark(id + "/spark", R * 0.13, R * 0.022);
  for (int i = 0; i < sparks; ++i) {
    double a = 2 * M_PI * (i + r.range(-0.3, 0.3)) / sparks, v = R * r.range(0.14, 0.22);
    Flight p;
    p.first = 1 + i % 2, p.life = int(r.range(6, 10));
    p.x = std::cos(a) * R * 0.2, p.y = std::sin(a) * R * 0.2;
    p.vx = std::cos(a) * v, p.vy = std::sin(a) * v - R * 0.03, p.gravity = R * 0.008;
    p.drag = 0.86, p.align = true, p.stretch = true, p.scale1 = 0.6, p.fade_from = 0.4;
    fly(s, streak, p);
  }

  // Flash: a starburst and a glow, gone in three frames.
  auto flash =
      stage::make_drawing(id + "/flash", {-R * 1.3, -R * 1.3, R * 2.6, R * 2.6}, [R](cairo_t* cr) {
        cairo_arc(cr, 0, 0, R * 1.25, 0, 2 * M_PI);
        fill_radial(cr, 0, 0, R * 1.25, hex(0xfffbe6), 0.75, hex(0xffe39a), 0);
        star(cr, 0, 0, R * 0.8, R * 0.38, 12, 0.1);
        set(cr, hex(0xfffcf0), 0.95);
        cairo_fill(cr);
        ellipse(cr, 0, 0, R * 0.42, R * 0.42);
        set(cr, hex(0xffffff));
        cairo_fill(cr);
      });
  auto& ft = s.add_drawing("", flash, 1, 3);
  ft.keys = {at_frame(1, 0, 0, 0.6, 0.6, 0, 1), at_frame(2, 0, 0, 1.0, 1.0, 12, 0.7),
             at_frame(3, 0, 0, 1.15, 1.15, 20, 0.2)};

  s.script(frames, [](stage::Clip& c) { c.stop(); });
}

}  // namespace

void define_explosions(stage::Library& lib) {
  define_blast(lib, "vybuch_mc", 68, 26, 101, false);
  define_blast(lib, "vybuch_mc2", 120, 32, 202, true);
}

}  // namespace art
