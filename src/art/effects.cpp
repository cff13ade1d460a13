// Short-lived effects: blood, ricochet spark, dust, splinters, head-shot mark, dirt splash and
// the explosion spot marker (the explosions themselves are in effects_blast.cpp). Every effect
// ends itself: it sets the tag "znicit_zab" on its record (the effect picture) when its
// animation is over.
#include <cmath>
#include <string>
#include <vector>

#include "art/effects_blast.h"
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
  Random r(seed);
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

// A puff in two flat tones (body and a lighter top) with an outline: stays crisp when small.
stage::DrawingPtr puff_flat(const std::string& id, double r, Rgb c, double line, uint32_t seed) {
  const double m = r * 1.4 + line;
  return stage::make_drawing(id, {-m, -m, m * 2, m * 2}, [r, c, line, seed](cairo_t* cr) {
    blob(cr, 0, 0, r, r * 0.9, 0.16, 8, seed);
    cairo_path_t* body = cairo_copy_path(cr);
    set(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    blob(cr, -r * 0.3, -r * 0.36, r * 0.78, r * 0.62, 0.18, 7, seed + 1);
    set(cr, shade(c, 1.18));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, body);
    set(cr, shade(c, 0.7));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_path_destroy(body);
  });
}

// A chip with a dark outline, for pictures shown much smaller than they are drawn.
stage::DrawingPtr chip_outlined(const std::string& id, double len, double w, Rgb c) {
  return stage::make_drawing(id, {-len, -len, len * 2, len * 2}, [len, w, c](cairo_t* cr) {
    poly(cr, {{-len / 2, -w / 2}, {len / 2, -w * 0.1}, {len / 2 - w, w / 2}, {-len / 2, w * 0.3}});
    fill_stroke(cr, c, shade(c, 0.45), w * 0.4);
  });
}

void point_markers(stage::Symbol& s, double half, bool sensor) {
  add_box_quad(s, 0, -half, -half, half, half);
  if (sensor) add_marker(s, "sensor0", {0, 0});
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

  define_explosions(lib);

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

  // Ricochet spark `rico`: a hard white star with an orange rim and bold streaks, small but
  // readable against sky and steel (the rules start it anywhere in frames 1..5, so the star
  // lasts that long); at frame 11 it stops, ends its parent and hides.
  {
    auto& s = lib.define("rico", 11);
    add_grow(s, puff_flat("w/rico/smoke", 3.6, hex(0x8c8883), 0.5, 4), 3, 10, 0, 0, 0.5, 1.5, 0.8,
             0, -5);
    std::vector<stage::DrawingPtr> streak = {
        stage::make_drawing("w/rico/streak", {-5, -1.5, 10, 3}, [](cairo_t* cr) {
          poly(cr, {{-4.5, 0}, {2.2, -1.05}, {4, 0}, {2.2, 1.05}});
          fill_stroke(cr, hex(0xffcf3f), hex(0xc8641a), 0.5);
          poly(cr, {{-2.5, 0}, {2.2, -0.45}, {3.2, 0}, {2.2, 0.45}});
          set(cr, hex(0xffffff));
          cairo_fill(cr);
        })};
    Burst b;
    b.count = 6, b.frames = 8, b.speed = 2.6, b.speed_jitter = 0.35, b.angle = -M_PI / 2;
    b.spread = M_PI * 0.9, b.gravity = 0.22, b.spin = 0, b.scale1 = 0.45, b.fade_from = 0.5;
    b.align = true;
    add_burst(s, streak, b, 23);
    add_grow(s,
             stage::make_drawing("w/rico/star", {-9, -9, 18, 18},
                                 [](cairo_t* cr) {
                                   star(cr, 0, 0, 4.6, 1.1, 4, -M_PI / 4);
                                   set(cr, hex(0xffc43a));
                                   cairo_fill(cr);
                                   star(cr, 0, 0, 8, 1.5, 4);
                                   fill_stroke(cr, hex(0xfff6c8), hex(0xd9701c), 0.7);
                                   ellipse(cr, 0, 0, 1.9, 1.9);
                                   set(cr, hex(0xffffff));
                                   cairo_fill(cr);
                                 }),
             1, 6, 0, 0, 1, 0.35, 1, 0.35);
    s.script(11, [](stage::Clip& c) {
      c.stop();
      end_record(c.parent());
      c.set_visible(false);
    });
    auto& o = lib.define("rico01_obj", 1);
    o.add_symbol("mc", "rico");
    point_markers(o, 2, false);
  }

  // Dust from a tree hit (`prach02`, shown at about 0.15 of its size, so its lines are thick
  // here): a pale pop, a few outlined bark-dust puffs that rise and thin, and chips of bark and
  // leaf; at frame 30 it ends its parent and stops.
  {
    auto& s = lib.define("prach02", 30);
    Random r(61);
    for (int i = 0; i < 4; ++i) {
      double a = -M_PI / 2 + (i - 1.5) * 1.1 + r.range(-0.25, 0.25), d = r.range(16, 30);
      add_grow(s,
               puff_flat("w/prach/p" + std::to_string(i), r.range(24, 32),
                         mix(hex(0xc9b08a), hex(0xa88f6c), i / 3.0), 6, 70 + i),
               1 + i / 2, 26, std::cos(a) * d, std::sin(a) * d, 0.45, 1.35, 1, 0, -42, 1.1);
    }
    std::vector<stage::DrawingPtr> bits = {chip_outlined("w/prach/c0", 22, 9, hex(0x6e4b2c)),
                                           chip_outlined("w/prach/c1", 17, 8, hex(0xd2ad78)),
                                           chip_outlined("w/prach/c2", 16, 9, hex(0x5e7d3a))};
    Burst b;
    b.count = 7, b.frames = 22, b.speed = 9, b.angle = -M_PI / 2, b.spread = M_PI * 1.3;
    b.gravity = 1.1, b.spin = 25, b.scale1 = 0.8, b.fade_from = 0.7;
    add_burst(s, bits, b, 71);
    add_grow(s,
             stage::make_drawing("w/prach/pop", {-44, -44, 88, 88},
                                 [](cairo_t* cr) {
                                   star(cr, 0, 0, 40, 17, 7);
                                   fill_stroke(cr, hex(0xf3e6c8), hex(0x9c8260), 5);
                                 }),
             1, 4, 0, 0, 0.6, 1.2, 1, 0);
    s.script(30, [](stage::Clip& c) {
      end_record(c.parent());
      c.stop();
    });
    auto& o = lib.define("prach01_obj", 1);
    o.add_symbol("mc", "prach02", 1, 1, place(0, 0, 0.15, 0.15));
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
