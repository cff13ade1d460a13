// Short-lived effects: blood, ricochet spark, dust, splinters, head-shot mark, dirt splash,
// the two explosions and the explosion spot marker. Every effect ends itself: it sets the tag
// "znicit_zab" on its record (the effect picture) when its animation is over.
#include <cmath>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/world_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;

namespace {

void end_record(stage::DisplayObject* record) {
  if (record) record->props().set("meno", std::string("znicit_zab"));
}

// Particles thrown from the origin: each drawing i flies with its own speed and direction,
// pulled down by gravity, turning and fading out over its life. Keys on every frame.
struct Burst {
  int count = 8;
  int first = 1, frames = 12;  // frames of life
  double speed = 2, speed_jitter = 0.5;
  double angle = -M_PI / 2, spread = M_PI;  // direction (radians, y down) and full spread
  double gravity = 0.3;
  double spin = 20;  // degrees per frame at most
  double scale0 = 1, scale1 = 0.6;
  double fade_from = 0.5;  // fraction of life after which it fades
  bool align = false;      // turn along the flight (streaks, sparks)
};

void add_burst(stage::Symbol& s, const std::vector<stage::DrawingPtr>& looks, const Burst& b,
               uint32_t seed) {
  Rng r(seed);
  for (int i = 0; i < b.count; ++i) {
    double a = b.angle + (r.next() - 0.5) * b.spread;
    double v = b.speed * (1 + (r.next() * 2 - 1) * b.speed_jitter);
    double vx = std::cos(a) * v, vy = std::sin(a) * v;
    double spin = (r.next() * 2 - 1) * b.spin, rot0 = r.next() * 360;
    int life = std::max(3, int(b.frames * r.range(0.7, 1.0)));
    int last = std::min(s.frames, b.first + life - 1);
    auto& t = s.add_drawing("", looks[i % looks.size()], b.first, last);
    t.keys.clear();
    double x = 0, y = 0;
    for (int f = b.first; f <= last; ++f) {
      double age = double(f - b.first) / std::max(1, life - 1);
      double sc = b.scale0 + (b.scale1 - b.scale0) * age;
      double alpha = age < b.fade_from ? 1 : 1 - (age - b.fade_from) / (1 - b.fade_from + 1e-9);
      double rot = b.align ? std::atan2(vy, vx) * 180 / M_PI : rot0 + spin * (f - b.first);
      t.keys.push_back(at_frame(f, x, y, sc, sc, rot, std::max(0.0, alpha)));
      x += vx, y += vy;
      vy += b.gravity;
      vx *= 0.94;
    }
  }
}

// One drawing grown and faded with keys on every frame.
void add_grow(stage::Symbol& s, stage::DrawingPtr d, int first, int last, double x, double y,
              double s0, double s1, double a0, double a1, double dy = 0, double ease = 1) {
  auto& t = s.add_drawing("", std::move(d), first, last);
  t.keys.clear();
  for (int f = first; f <= last; ++f) {
    double u = last == first ? 1 : double(f - first) / (last - first);
    double e = std::pow(u, ease);
    double sc = s0 + (s1 - s0) * (1 - std::pow(1 - u, 2));
    t.keys.push_back(at_frame(f, x, y + dy * e, sc, sc, 0, a0 + (a1 - a0) * e));
  }
}

stage::DrawingPtr droplet(const std::string& id, double r, Rgb c) {
  return stage::make_drawing(id, {-r * 1.6, -r * 1.6, r * 3.2, r * 3.2}, [r, c](cairo_t* cr) {
    cairo_move_to(cr, -r * 1.5, 0);
    cairo_curve_to(cr, -r * 0.5, -r, r, -r, r, 0);
    cairo_curve_to(cr, r, r, -r * 0.5, r, -r * 1.5, 0);
    set(cr, c);
    cairo_fill(cr);
  });
}

stage::DrawingPtr puff(const std::string& id, double r, Rgb c, double alpha, uint32_t seed) {
  return stage::make_drawing(
      id, {-r * 1.4, -r * 1.4, r * 2.8, r * 2.8}, [r, c, alpha, seed](cairo_t* cr) {
        blob(cr, 0, 0, r, r * 0.9, 0.2, 8, seed);
        fill_radial(cr, -r * 0.3, -r * 0.35, r * 1.3, shade(c, 1.2), alpha, c, alpha * 0.8);
      });
}

stage::DrawingPtr chip(const std::string& id, double len, double w, Rgb c) {
  return stage::make_drawing(id, {-len, -len, len * 2, len * 2}, [len, w, c](cairo_t* cr) {
    poly(cr, {{-len / 2, -w / 2}, {len / 2, -w * 0.1}, {len / 2 - w, w / 2}, {-len / 2, w * 0.3}});
    fill_stroke(cr, c, shade(c, 0.55), 0.4);
  });
}

void point_markers(stage::Symbol& s, double half, bool sensor) {
  add_box_quad(s, 0, -half, -half, half, half);
  if (sensor) add_marker(s, "sensor0", {0, 0});
}

// --- explosions

void define_explosion(stage::Library& lib, const std::string& name, double R, int frames,
                      uint32_t seed, bool big) {
  auto& s = lib.define(name, frames);
  const std::string id = "w/" + name;
  // Shock ring.
  add_grow(s,
           stage::make_drawing(id + "/ring", {-R, -R, 2 * R, 2 * R},
                               [R](cairo_t* cr) {
                                 cairo_arc(cr, 0, 0, R * 0.92, 0, 2 * M_PI);
                                 set(cr, hex(0xfff6d8), 0.8);
                                 cairo_set_line_width(cr, R * 0.05);
                                 cairo_stroke(cr);
                               }),
           1, 6, 0, 0, 0.3, 1.15, 0.9, 0);
  // Smoke that stays behind and rises.
  Rng r(seed);
  int smokes = big ? 7 : 5;
  for (int i = 0; i < smokes; ++i) {
    double a = -M_PI / 2 + (r.next() - 0.5) * 2.4;
    double d = R * r.range(0.1, 0.4);
    auto p = puff(id + "/smoke" + std::to_string(i), R * r.range(0.3, 0.42),
                  i % 2 ? hex(0x4b4948) : hex(0x5d5957), 0.92, seed + i);
    add_grow(s, p, 4 + i % 3, frames, std::cos(a) * d, std::sin(a) * d, 0.5, 1.35, 1, 0,
             -R * r.range(0.5, 0.9), 1.6);
  }
  // Fireball: a fresh shape on each frame, swelling and cooling from white to deep red.
  int fire_frames = frames * 11 / 26;
  for (int f = 1; f <= fire_frames; ++f) {
    double u = double(f - 1) / (fire_frames - 1);
    double rad = R * (0.35 + 0.5 * std::sqrt(u));
    Rgb outer = mix(hex(0xf59a23), hex(0x9e2a17), u);
    Rgb inner = mix(hex(0xfffbe0), hex(0xf2a33a), std::min(1.0, u * 1.3));
    double alpha = u < 0.7 ? 1 : 1 - (u - 0.7) / 0.3 * 0.8;
    auto d = stage::make_drawing(
        id + "/fire" + std::to_string(f), {-R * 1.2, -R * 1.3, R * 2.4, R * 2.5},
        [rad, outer, inner, alpha, u, seed, f](cairo_t* cr) {
          Rng g(seed * 31 + f);
          cairo_new_path(cr);
          for (int k = 0; k < 6; ++k) {
            double a = g.next() * 2 * M_PI, dd = rad * g.range(0.2, 0.5);
            blob(cr, std::cos(a) * dd, std::sin(a) * dd - rad * 0.25 * u, rad * g.range(0.45, 0.6),
                 rad * g.range(0.4, 0.55), 0.25, 7, seed + f * 13 + k);
          }
          blob(cr, 0, -rad * 0.1 * u, rad * 0.8, rad * 0.72, 0.22, 9, seed + f);
          cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
          set(cr, outer, alpha);
          cairo_fill(cr);
          blob(cr, 0, -rad * 0.15 * u, rad * 0.55 * (1 - u * 0.4), rad * 0.5 * (1 - u * 0.4), 0.25,
               8, seed + f * 7);
          set(cr, inner, alpha);
          cairo_fill(cr);
        });
    s.add_drawing("", d, f, f);
  }
  // Flash.
  add_grow(s,
           stage::make_drawing(id + "/flash", {-R, -R, 2 * R, 2 * R},
                               [R](cairo_t* cr) {
                                 cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
                                 fill_radial(cr, 0, 0, R, hex(0xffffff), 1, hex(0xffe9a0), 0);
                               }),
           1, 3, 0, 0, 0.6, 1.1, 1, 0.2);
  // Debris and sparks.
  std::vector<stage::DrawingPtr> bits = {chip(id + "/bit0", R * 0.09, R * 0.05, hex(0x2b2622)),
                                         chip(id + "/bit1", R * 0.07, R * 0.04, hex(0x5a4a3a))};
  Burst deb;
  deb.count = big ? 14 : 9, deb.frames = frames * 2 / 3, deb.speed = R * 0.11;
  deb.spread = M_PI * 1.3, deb.gravity = R * 0.012, deb.spin = 30, deb.fade_from = 0.7;
  add_burst(s, bits, deb, seed + 5);
  std::vector<stage::DrawingPtr> sparks = {stage::make_drawing(
      id + "/spark", {-R * 0.1, -R * 0.02, R * 0.2, R * 0.04}, [R](cairo_t* cr) {
        rounded_rect(cr, -R * 0.09, -R * 0.012, R * 0.18, R * 0.024, R * 0.012);
        set(cr, hex(0xffe27a));
        cairo_fill(cr);
      })};
  Burst sp;
  sp.count = big ? 12 : 8, sp.frames = 9, sp.speed = R * 0.14, sp.spread = 2 * M_PI;
  sp.gravity = R * 0.006, sp.spin = 0, sp.scale1 = 0.3, sp.fade_from = 0.3, sp.align = true;
  add_burst(s, sparks, sp, seed + 9);
  s.script(frames, [](stage::Clip& c) { c.stop(); });
}

}  // namespace

void define_effects(stage::Library& lib) {
  // Explosion spot marker: hidden; played, it runs once to its frame 151.
  {
    auto& s = lib.define("miesto_vybuchu", 151);
    s.add_drawing("", empty_drawing("w/miesto_vybuchu", {-1, -1, 2, 2}));
    s.script(1, [](stage::Clip& c) {
      c.set_visible(false);
      c.stop();
    });
    s.script(151, [](stage::Clip& c) { c.stop(); });
  }

  define_explosion(lib, "vybuch_mc", 68, 26, 101, false);
  define_explosion(lib, "vybuch_mc2", 120, 32, 202, true);

  // Blood: a spray of drops and a fine mist; ends itself at frame 17.
  {
    auto& s = lib.define("krv01_obj", 17);
    add_grow(s, puff("w/krv/mist", 5, pal::blood, 0.55, 3), 1, 9, 0, 0, 0.5, 1.6, 0.9, 0);
    std::vector<stage::DrawingPtr> drops = {droplet("w/krv/d0", 1.5, pal::blood),
                                            droplet("w/krv/d1", 1.1, hex(0x7d0d14)),
                                            droplet("w/krv/d2", 0.8, hex(0xc42530))};
    Burst b;
    b.count = 11, b.frames = 15, b.speed = 1.3, b.angle = -M_PI * 0.6, b.spread = M_PI * 1.2;
    b.gravity = 0.16, b.spin = 0, b.scale1 = 0.7, b.fade_from = 0.6;
    add_burst(s, drops, b, 17);
    point_markers(s, 2, true);
    s.script(17, [](stage::Clip& c) {
      c.stop();
      end_record(&c);
    });
  }

  // Ricochet spark `rico`: a bright star and streaks; at frame 11 it stops, ends its parent
  // and hides.
  {
    auto& s = lib.define("rico", 11);
    add_grow(s,
             stage::make_drawing("w/rico/star", {-7, -7, 14, 14},
                                 [](cairo_t* cr) {
                                   star(cr, 0, 0, 6.5, 1.2, 4, 0.3);
                                   set(cr, hex(0xfff4c2));
                                   cairo_fill(cr);
                                   ellipse(cr, 0, 0, 2, 2);
                                   set(cr, hex(0xffffff));
                                   cairo_fill(cr);
                                 }),
             1, 4, 0, 0, 1, 0.3, 1, 0.2);
    std::vector<stage::DrawingPtr> streak = {
        stage::make_drawing("w/rico/streak", {-3, -0.6, 6, 1.2}, [](cairo_t* cr) {
          rounded_rect(cr, -3, -0.45, 6, 0.9, 0.45);
          set(cr, hex(0xffd65a));
          cairo_fill(cr);
        })};
    Burst b;
    b.count = 7, b.frames = 9, b.speed = 2.2, b.angle = -M_PI / 2, b.spread = M_PI * 0.9;
    b.gravity = 0.2, b.spin = 0, b.scale1 = 0.3, b.fade_from = 0.4, b.align = true;
    add_burst(s, streak, b, 23);
    add_grow(s, puff("w/rico/smoke", 3, hex(0x9a968f), 0.6, 4), 3, 10, 0, 0, 0.5, 1.4, 0.7, 0, -4);
    s.script(11, [](stage::Clip& c) {
      c.stop();
      end_record(c.parent());
      c.set_visible(false);
    });
    auto& o = lib.define("rico01_obj", 1);
    o.add_symbol("mc", "rico");
    point_markers(o, 2, false);
  }

  // Dust from a tree hit (`prach02`, shown at about 0.15 of its size): bark dust and chips;
  // at frame 30 it ends its parent and stops.
  {
    auto& s = lib.define("prach02", 30);
    Rng r(61);
    for (int i = 0; i < 5; ++i) {
      double a = r.next() * 2 * M_PI, d = r.range(5, 18);
      add_grow(s,
               puff("w/prach/p" + std::to_string(i), r.range(16, 24), hex(0xb39a78), 0.75, 70 + i),
               1 + i / 2, 30, std::cos(a) * d, std::sin(a) * d, 0.4, 1.5, 0.9, 0, -12, 1.3);
    }
    std::vector<stage::DrawingPtr> bits = {chip("w/prach/c0", 12, 5, pal::wood),
                                           chip("w/prach/c1", 9, 4, hex(0x5e7d3a))};
    Burst b;
    b.count = 8, b.frames = 24, b.speed = 7, b.angle = -M_PI / 2, b.spread = M_PI * 1.4;
    b.gravity = 0.9, b.spin = 25, b.fade_from = 0.6;
    add_burst(s, bits, b, 71);
    s.script(30, [](stage::Clip& c) {
      end_record(c.parent());
      c.stop();
    });
    auto& o = lib.define("prach01_obj", 1);
    o.add_symbol("mc", "prach02", 1, 1, at(0, 0, 0.15, 0.15));
    point_markers(o, 2, false);
  }

  // Splinters flying from a tree (`prskavka01_mc`); at frame 16 it ends its parent and stops.
  {
    auto& s = lib.define("prskavka01_mc", 16);
    std::vector<stage::DrawingPtr> bits = {chip("w/prsk/c0", 6, 1.6, hex(0xd8b27a)),
                                           chip("w/prsk/c1", 4.5, 1.3, pal::wood),
                                           chip("w/prsk/c2", 3.5, 1.8, hex(0xeed3a0))};
    Burst b;
    b.count = 12, b.frames = 16, b.speed = 2.4, b.angle = -M_PI / 2, b.spread = M_PI * 1.6;
    b.gravity = 0.25, b.spin = 35, b.fade_from = 0.65;
    add_burst(s, bits, b, 81);
    add_grow(s, puff("w/prsk/dust", 5, hex(0xc9ae85), 0.6, 8), 1, 12, 0, 0, 0.4, 1.5, 0.8, 0, -4);
    s.script(16, [](stage::Clip& c) {
      end_record(c.parent());
      c.stop();
    });
    auto& o = lib.define("prsk01_obj", 1);
    o.add_symbol("mc", "prskavka01_mc");
    point_markers(o, 2, false);
  }

  // Head-shot mark: a white crack of light and a red burst; its animation ends the record.
  {
    auto& s = lib.define("headshot_mc", 20);
    add_grow(s,
             stage::make_drawing("w/headshot/ring", {-9, -9, 18, 18},
                                 [](cairo_t* cr) {
                                   star(cr, 0, 0, 8.5, 3, 8, 0.2);
                                   set(cr, hex(0xffffff), 0.95);
                                   cairo_fill(cr);
                                   star(cr, 0, 0, 5.5, 2.2, 8, 0.6);
                                   set(cr, hex(0xe0252f));
                                   cairo_fill(cr);
                                 }),
             1, 6, 0, 0, 0.4, 1.3, 1, 0);
    add_grow(s, puff("w/headshot/mist", 7, pal::blood, 0.6, 5), 2, 14, 0, 0, 0.5, 1.7, 0.85, 0);
    std::vector<stage::DrawingPtr> drops = {droplet("w/headshot/d0", 1.6, pal::blood),
                                            droplet("w/headshot/d1", 1.1, hex(0x7d0d14))};
    Burst b;
    b.count = 16, b.frames = 18, b.speed = 1.9, b.angle = -M_PI / 2, b.spread = 2 * M_PI;
    b.gravity = 0.14, b.spin = 0, b.fade_from = 0.6;
    add_burst(s, drops, b, 29);
    s.script(20, [](stage::Clip& c) {
      c.stop();
      end_record(c.parent());
    });
    auto& o = lib.define("headshot01_obj", 1);
    o.add_symbol("mc", "headshot_mc");
    point_markers(o, 2, false);
  }

  // Dirt splash on the ground (`spina` inside `spina_mc`): clods thrown up and a puff;
  // at frame 14 it stops and takes its parent out of the scenery.
  {
    auto& s = lib.define("spina", 14);
    add_grow(s, puff("w/spina/puff", 6, hex(0x9c8463), 0.75, 9), 1, 14, 0, -2, 0.4, 1.6, 0.9, 0,
             -5);
    std::vector<stage::DrawingPtr> clods = {puff("w/spina/c0", 1.4, hex(0x5a4029), 1, 11),
                                            puff("w/spina/c1", 1.0, hex(0x7a5636), 1, 12)};
    Burst b;
    b.count = 9, b.frames = 13, b.speed = 2.4, b.angle = -M_PI / 2, b.spread = M_PI * 0.7;
    b.gravity = 0.35, b.spin = 0, b.scale1 = 0.9, b.fade_from = 0.75;
    add_burst(s, clods, b, 13);
    s.script(14, [](stage::Clip& c) {
      c.stop();
      if (auto* splash = c.parent()) {
        auto keep = splash->shared_from_this();
        splash->remove_from_parent();
      }
    });
    auto& o = lib.define("spina_mc", 1);
    o.add_symbol("spina", "spina");
  }
}

}  // namespace art
