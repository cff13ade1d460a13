// The man's kit: uniform colours, weapons, grenades, muzzle fire, the throw timer, the health
// bar and the hit zones of the soldier picture, plus the geometry helpers the figure files share.
#include <algorithm>
#include <array>
#include <string>

#include "art/figures_internal.h"
#include "stage/clip.h"
#include "stage/kept_bounds.h"

namespace art::fig {

// --- shared helpers --------------------------------------------------------------------------

P bend(P a, P b, double l1, double l2, double side) {
  P d = b - a;
  double dist = std::clamp(len(d), std::abs(l1 - l2) + 0.01, l1 + l2 - 0.01);
  P u = len(d) > 1e-9 ? d * (1 / len(d)) : P{0, 1};
  double c = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist);
  double s = std::sqrt(std::max(0.0, 1 - c * c));
  P n = P{-u.y, u.x} * side;
  return a + u * (l1 * c) + n * (l1 * s);
}

stage::Key part_key(int frame, Place p) {
  return key_at(frame, p.x * kDu, p.y * kDu, p.rot, kPartSX, kPartSY);
}

stage::DrawingPtr part_drawing(const std::string& id, stage::Rect b,
                               std::function<void(cairo_t*)> paint) {
  return stage::make_drawing(id, {b.x, b.y * kY, b.w, b.h * kY}, [paint](cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 1, kY);
    paint(cr);
    cairo_restore(cr);
  });
}

stage::DrawingPtr marker_drawing() {
  static const stage::DrawingPtr d =
      stage::make_drawing("fig/marker", {-0.2, -0.2, 0.4, 0.4}, [](cairo_t*) {});
  return d;
}

void add_marker(stage::Symbol& s, const std::string& name, P at) {
  s.add_drawing(name, marker_drawing(), 1, s.frames, [&] {
    stage::Key k = key_at(1, at.x, at.y * kY);
    k.visible = false;
    return k;
  }());
}

const Kit& kit(int type) {
  // The uniform colours of every row, made once.
  static const std::array<Kit, kTypes> kits = [] {
    std::array<Kit, kTypes> out{};
    for (int t = 1; t <= kTypes; ++t) {
      const SoldierLook& l = look(t);
      out[size_t(t - 1)] = {hex(l.cloth),
                            hex(l.trousers),
                            hex(l.gear),
                            hex(l.boots),
                            l.glove ? hex(l.glove) : pal::skin,
                            hex(l.hat)};
    }
    return out;
  }();
  return kits[size_t(std::clamp(type, 1, kTypes) - 1)];
}

const SoldierLook& look(int type) {
  return find_soldier_type(std::clamp(type, 1, kTypes))->look;
}

namespace {

constexpr Rgb kSteel = hex(0x3a3f45), kDark = hex(0x2a2d31), kWood = hex(0x8a5a32);
constexpr double kW = 0.8;

void box(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double r = 0.4) {
  rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, r);
  fill_stroke(cr, c, pal::ink, kW);
}

void trigger_guard(cairo_t* cr, double x, double y) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 1.3, 0, M_PI);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
}

// Long guns: butt at the left, muzzle at gun::muzzle, hand grip at gun::grip.
void paint_rifle(cairo_t* cr) {  // bolt-action rifle with a long wooden stock and a sling
  cairo_move_to(cr, -6, 2.5);
  cairo_curve_to(cr, -2, 6, 8, 5, 10, 1.6);
  set(cr, hex(0x5a4630));
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  box(cr, -7, -1.4, 22.5, -0.3, kSteel, 0.2);  // barrel
  cairo_move_to(cr, -22, -1.6);
  cairo_line_to(cr, -14, -1.1);
  cairo_line_to(cr, -6, -0.4);
  cairo_line_to(cr, 13, -0.3);
  cairo_line_to(cr, 13, 0.9);
  cairo_line_to(cr, -7.5, 1.4);
  cairo_curve_to(cr, -9, 3.4, -10.5, 3.4, -11.5, 2);
  cairo_line_to(cr, -22, 3.8);
  cairo_close_path(cr);
  fill_stroke(cr, kWood, pal::ink, kW);
  box(cr, -22.3, -1.7, -20.8, 3.9, hex(0x3b2b20), 0.3);  // butt plate
  box(cr, -8, -2, -3, -0.4, kSteel, 0.3);                // receiver
  cairo_move_to(cr, -6.5, -1.2);
  cairo_line_to(cr, -7.6, 1.2);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  ellipse(cr, -7.7, 1.4, 0.6, 0.6);  // bolt knob
  set(cr, kSteel);
  cairo_fill(cr);
  box(cr, 10.5, -1.6, 11.5, 1, kSteel, 0.2);  // band
  trigger_guard(cr, -6.5, 1.4);
}

void paint_smg(cairo_t* cr) {  // sub-machine gun: drum magazine, jacketed barrel, wire stock
  set(cr, kDark);
  cairo_set_line_width(cr, 0.9);
  cairo_move_to(cr, -8, -1.4);
  cairo_line_to(cr, -19, -1);
  cairo_move_to(cr, -9, 0.6);
  cairo_line_to(cr, -19, 2.6);
  cairo_stroke(cr);
  box(cr, -20, -1.8, -18.6, 3.4, kDark, 0.3);
  box(cr, 17, -1.1, 22.5, -0.1, kSteel, 0.2);  // muzzle
  box(cr, 7, -1.9, 17.5, 0.6, kSteel, 0.5);    // jacket
  for (double x = 8.5; x < 17; x += 2) {
    ellipse(cr, x, -0.65, 0.45, 0.45);
    set(cr, pal::ink);
    cairo_fill(cr);
  }
  box(cr, -9, -2.2, 8, 0.8, kDark, 0.6);  // receiver
  cairo_move_to(cr, -9.8, 0.6);
  cairo_line_to(cr, -7.6, 0.6);
  cairo_line_to(cr, -8.3, 4.6);
  cairo_line_to(cr, -10.4, 4.3);
  cairo_close_path(cr);
  fill_stroke(cr, kWood, pal::ink, kW);
  box(cr, 2.5, 0.6, 6.5, 2.6, kWood, 0.6);  // fore grip
  ellipse(cr, -2, 3.1, 2.7, 2.7);           // drum
  fill_stroke(cr, hex(0x3d4248), pal::ink, kW);
  ellipse(cr, -2, 3.1, 1, 1);
  set(cr, hex(0x5c636a));
  cairo_fill(cr);
  trigger_guard(cr, -6, 0.9);
}

void paint_assault(cairo_t* cr) {              // assault rifle: curved magazine, wooden furniture
  box(cr, 11, -1.2, 22.5, -0.2, kSteel, 0.2);  // barrel
  box(cr, 9, -2.3, 17, -1.4, kSteel, 0.3);     // gas tube
  box(cr, 17.6, -2.8, 18.4, -1, kSteel, 0.1);  // front sight
  cairo_move_to(cr, -22, -1.4);
  cairo_line_to(cr, -10, -1);
  cairo_line_to(cr, -10, 1.2);
  cairo_line_to(cr, -22, 3.6);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x7b4a2a), pal::ink, kW);
  cairo_move_to(cr, -1.4, 0.8);  // magazine
  cairo_curve_to(cr, -1.2, 3, 0, 4.8, 1.8, 5.8);
  cairo_line_to(cr, 4, 5);
  cairo_curve_to(cr, 2.6, 4, 1.8, 2.6, 1.6, 0.8);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x4a4036), pal::ink, kW);
  box(cr, -11, -2.2, 4, 1, kDark, 0.5);  // receiver
  box(cr, 3.5, -1.6, 11.5, 1.2, hex(0x7b4a2a), 0.6);
  cairo_move_to(cr, -9.8, 0.9);
  cairo_line_to(cr, -7.8, 0.9);
  cairo_line_to(cr, -8.6, 4.4);
  cairo_line_to(cr, -10.6, 4);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x7b4a2a), pal::ink, kW);
  box(cr, -9, -3, -6.5, -2.1, kSteel, 0.2);  // rear sight
  trigger_guard(cr, -6.2, 1.1);
}

void paint_lmg(cairo_t* cr) {  // light machine gun: finned barrel, top magazine, folded bipod
  set(cr, kDark);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, 15, 0.2);
  cairo_line_to(cr, 5, 3.2);
  cairo_move_to(cr, 15.5, 0.2);
  cairo_line_to(cr, 6.5, 3.8);
  cairo_stroke(cr);
  box(cr, 6, -1.7, 22.5, 0.5, kSteel, 0.3);
  for (double x = 7; x < 15; x += 1.3) {
    cairo_move_to(cr, x, -1.7);
    cairo_line_to(cr, x, 0.5);
  }
  set(cr, pal::ink);
  cairo_set_line_width(cr, 0.35);
  cairo_stroke(cr);
  box(cr, 20.5, -2.1, 22.5, 0.9, kDark, 0.3);  // flash hider
  cairo_move_to(cr, -22, -1.8);                // skeleton stock
  cairo_line_to(cr, -11, -1.2);
  cairo_line_to(cr, -11, 1.2);
  cairo_line_to(cr, -22, 3.4);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x4b4f3c), pal::ink, kW);
  box(cr, -11, -2.6, 7, 1.4, hex(0x4b4f3c), 0.6);  // receiver
  cairo_move_to(cr, -4.5, -2.5);                   // top magazine
  cairo_curve_to(cr, -4.3, -4.5, -3, -5.6, -1, -5.9);
  cairo_line_to(cr, 1.2, -5.5);
  cairo_curve_to(cr, -0.3, -4.8, -1, -3.8, -1, -2.5);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x3a3d33), pal::ink, kW);
  cairo_move_to(cr, -9.8, 1.3);
  cairo_line_to(cr, -7.8, 1.3);
  cairo_line_to(cr, -8.6, 4.6);
  cairo_line_to(cr, -10.6, 4.2);
  cairo_close_path(cr);
  fill_stroke(cr, kWood, pal::ink, kW);
  cairo_new_sub_path(cr);  // carrying handle
  cairo_arc(cr, 9, -1.7, 2, M_PI, 2 * M_PI);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  trigger_guard(cr, -6.2, 1.5);
}

void paint_pistol(cairo_t* cr) {
  cairo_move_to(cr, -3.8, -0.4);  // grip
  cairo_line_to(cr, -1.2, -0.4);
  cairo_line_to(cr, -1.6, 3.8);
  cairo_line_to(cr, -4.4, 3.6);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x4a3524), pal::ink, kW);
  box(cr, -4.2, -2.6, 5.5, -0.3, kDark, 0.4);  // slide
  box(cr, -4, -0.5, 2.5, 0.8, kSteel, 0.2);
  trigger_guard(cr, -0.2, 0.7);
  cairo_move_to(cr, -2, -2.1);
  cairo_line_to(cr, 4.5, -2.1);
  set(cr, shade(kDark, 1.8));
  cairo_set_line_width(cr, 0.4);
  cairo_stroke(cr);
}

void paint_round_grenade(cairo_t* cr) {
  ellipse(cr, 0, 0.5, 2.2, 2.4);
  fill_stroke(cr, hex(0x4d5a2e), pal::ink, kW);
  for (double y : {-0.4, 1.4}) {
    cairo_move_to(cr, -2, y);
    cairo_line_to(cr, 2, y);
  }
  cairo_move_to(cr, 0, -1.8);
  cairo_line_to(cr, 0, 2.8);
  set(cr, hex(0x333d1c));
  cairo_set_line_width(cr, 0.35);
  cairo_stroke(cr);
  box(cr, -0.9, -2.9, 0.9, -1.7, hex(0x8f9296), 0.2);
  cairo_move_to(cr, 0.9, -2.4);  // lever
  cairo_curve_to(cr, 2.4, -2.2, 2.6, -0.5, 2.3, 1);
  set(cr, hex(0x8f9296));
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
}

void paint_stick_grenade(cairo_t* cr) {
  box(cr, -7, -0.85, 3.2, 0.85, hex(0x9a7446), 0.3);
  box(cr, -7, -1.1, -6, 1.1, hex(0x5c6166), 0.2);
  box(cr, 2.8, -2.1, 7, 2.1, hex(0x5a6448), 0.7);
  cairo_move_to(cr, 4.9, -2.1);
  cairo_line_to(cr, 4.9, 2.1);
  set(cr, hex(0x3a4130));
  cairo_set_line_width(cr, 0.4);
  cairo_stroke(cr);
}

void paint_flash(cairo_t* cr, double size, int variant) {
  // A forward star of flame from the muzzle (origin), size in du.
  double l = size, h = size * 0.45;
  cairo_move_to(cr, 0, 0);
  int spikes = 7;
  for (int i = 0; i <= spikes; ++i) {
    double a = lerp(-80, 80, double(i) / spikes) + (variant ? 7 : 0);
    double r = (i % 2 ? 0.45 : 1.0) * (std::abs(a) < 20 ? l : l * 0.55);
    cairo_line_to(cr, std::cos(rad(a)) * r, std::sin(rad(a)) * r * (h / l) * 1.6);
  }
  cairo_close_path(cr);
  fill_stroke(cr, pal::fire, hex(0xd9761e), 0.5, 0.95);
  ellipse(cr, l * 0.22, 0, l * 0.3, h * 0.42);
  set(cr, pal::fire_hot);
  cairo_fill(cr);
}

void define_guns(stage::Library& lib) {
  const stage::Rect long_gun{-22.5, -6, 45, 12};
  stage::Symbol& z = lib.define("fig_zbran", 4);
  z.starts_stopped = true;
  void (*paints[4])(cairo_t*) = {paint_rifle, paint_smg, paint_assault, paint_lmg};
  for (int f = 1; f <= 4; ++f)
    z.add_drawing("", part_drawing("fig/zbran/" + std::to_string(f), long_gun, paints[f - 1]), f, f,
                  key_at(f));

  stage::Symbol& p = lib.define("fig_pistol", 1);
  p.starts_stopped = true;
  p.add_drawing("", part_drawing("fig/pistol", {-5.5, -4, 11, 8}, paint_pistol));

  stage::Symbol& g = lib.define("fig_granat", 2);
  g.starts_stopped = true;
  g.add_drawing("", part_drawing("fig/granat/1", {-2.5, -3, 5, 6}, paint_round_grenade), 1, 1,
                key_at(1));
  g.add_drawing("", part_drawing("fig/granat/2", {-7.2, -2.2, 14.4, 4.4}, paint_stick_grenade), 2,
                2, key_at(2));
}

// Muzzle fire: frame 1 empty and stopped; frames 2..5 burn down (a rifle plays it from 1, a
// pistol from 4 for the short flash); frame 6 returns to the empty frame 1.
void define_flash(stage::Library& lib) {
  stage::Symbol& s = lib.define("fig_zablesk", 6);
  s.script(1, [](stage::Clip& c) { c.stop(); });
  const double sizes[] = {0, 13, 11, 7, 4.5};
  for (int f = 2; f <= 5; ++f) {
    double sz = sizes[f - 1];
    int v = f % 2;
    s.add_drawing(
        "",
        stage::make_drawing("fig/zablesk/" + std::to_string(f), {-1, -sz * 0.8, sz + 2, sz * 1.6},
                            [sz, v](cairo_t* cr) { paint_flash(cr, sz, v); }),
        f, f, key_at(f));
  }
  s.script(6, [](stage::Clip& c) { c.goto_and_stop(1); });
}

// The throw timer: an empty clip that counts 40 frames and stops; a throw may start past 20.
void define_timer(stage::Library& lib) {
  stage::Symbol& s = lib.define("fig_casovac", 40);
  s.script(40, [](stage::Clip& c) { c.stop(); });
  // Wakes its stopped parent hand one frame after it appears (the hand is stopped on the first
  // frame of taking the next grenade).
  stage::Symbol& d = lib.define("fig_hand_driver", 2);
  d.script(2, [](stage::Clip& c) {
    c.stop();
    if (auto* p = c.parent())
      if (auto* pc = p->as_clip()) pc->play();
  });
}

// The soldier's health bar: `maska` has its registration point at the left end, so that the
// rules scale it from full (1) down to empty.
void define_bar(stage::Library& lib) {
  stage::Symbol& m = lib.define("fig_bar_maska", 1);
  m.add_drawing("", stage::make_drawing("fig/bar/fill", {0, -0.8, 11.6, 1.6}, [](cairo_t* cr) {
                  cairo_rectangle(cr, 0, -0.8, 11.6, 1.6);
                  set(cr, pal::hud_red);
                  cairo_fill(cr);
                  cairo_rectangle(cr, 0, -0.8, 11.6, 0.55);
                  set(cr, hex(0xf08a70));
                  cairo_fill(cr);
                }));
  stage::Symbol& b = lib.define("fig_bar", 1);
  b.add_drawing("", stage::make_drawing("fig/bar/back", {-6.6, -1.6, 13.2, 3.2}, [](cairo_t* cr) {
                  rounded_rect(cr, -6.3, -1.3, 12.6, 2.6, 0.9);
                  fill_stroke(cr, hex(0x2a1a1a), pal::ink, 0.5, 0.9);
                }));
  b.add_symbol("maska", "fig_bar_maska", 1, 1, key_at(1, -5.8));
}

// What a zone keeps from frame to frame: the man, found again only once the picture's children
// changed (the picture's children count is never shared with another object), and his parts'
// bounds. Read by every zone on every frame: it starts a cache line and fills three.
struct alignas(64) ZoneKept {
  const stage::DisplayObject* pic = nullptr;
  stage::DisplayObject* man = nullptr;
  uint32_t pic_children = 0;
  stage::KeptBounds bounds;
};

// Hit zones of the soldier picture. Each keeps itself over its part of the man every frame, so
// a ducking soldier is hit where he is drawn. `box_w` x `box_h` is the zone's drawn-nothing box
// (in picture pixels) at scale 1.
void define_zone(stage::Library& lib, const std::string& name, double box_w, double box_h,
                 std::vector<std::string> parts) {
  stage::Symbol& s = lib.define(name, 2);
  s.add_drawing("", stage::make_drawing("fig/zone/" + name, {-box_w / 2, -box_h / 2, box_w, box_h},
                                        [](cairo_t*) {}));
  // Runs on every frame of every soldier: the names are made once, and each zone keeps what it
  // measured, measuring again only once the man's parts or the picture may have moved.
  const stage::NameList names =
      std::make_shared<const std::vector<stage::Name>>(parts.begin(), parts.end());
  auto follow = [names, box_w, box_h](stage::Clip& c) {
    static const stage::Name kMan("chlap");
    stage::DisplayObject* pic = c.parent();
    if (!pic) return;
    ZoneKept& kept = c.kept<ZoneKept>();
    if (pic != kept.pic || pic->children_version() != kept.pic_children) {
      kept.pic = pic;
      kept.pic_children = pic->children_version();
      kept.man = pic->child_ptr(kMan);
    }
    stage::DisplayObject* man = kept.man;
    if (!man) return;
    stage::Rect r;
    if (!kept.bounds.measure(*man, names, pic, r) || r.w <= 0 || r.h <= 0) return;
    c.set_position_and_scale(r.x + r.w / 2, r.y + r.h / 2, r.w / box_w, r.h / box_h);
  };
  s.script(1, follow);
  s.script(2, follow);
}

}  // namespace

void define_gear(stage::Library& lib) {
  define_guns(lib);
  define_flash(lib);
  define_timer(lib);
  define_bar(lib);
  define_zone(lib, "fig_ciel", 9, 32, {"body", "leg11", "leg12", "leg21", "leg22"});
  define_zone(lib, "fig_hlava", 8, 9, {"head"});
  lib.define("fig_bbbb", 1)
      .add_drawing("", stage::make_drawing("fig/bbbb", {-0.6, -0.6, 1.2, 1.2}, [](cairo_t* cr) {
                     ellipse(cr, 0, 0, 0.5, 0.5);
                     set(cr, hex(0xff00ff), 0.8);
                     cairo_fill(cr);
                   }));
}

}  // namespace art::fig
