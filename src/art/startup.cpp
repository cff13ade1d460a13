// The start-up scene "scene_start" and its intro: four seconds at the house at dusk. An armoured
// car rolls in with two riflemen behind it, the defender at the sandbags opens up, the car
// blows apart, the riflemen fall, and the title lands and settles into the menu's title badge,
// so that the intro's last picture is the main menu's own.
#include "art/startup.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "art/library.h"
#include "art/menu_paint.h"
#include "stage/clip.h"

namespace art {

namespace {

using namespace hud;
using stage::place;

constexpr int kIntro = 99;

// The armoured car is hit at this frame of the intro.
constexpr int kHit = 44;
// The defender's bursts: three shots two frames apart from each frame; where the tracers go.
struct Burst {
  int frame;
  double tx, ty;
};
constexpr Burst kBursts[] = {
    {14, 40, 380}, {24, 80, 384}, {34, 104, 386}, {54, 196, 350}, {62, 150, 396}};
constexpr int kShotsPerBurst = 3, kShotGap = 2;

stage::Key key(int frame, double x, double y, double sx = 1, double sy = 1, double alpha = 1,
               bool tween = true, double rot = 0) {
  stage::Key k = place(x, y, sx, sy, rot);
  k.frame = frame, k.alpha = alpha, k.tween = tween;
  return k;
}

void keys(stage::Track& t, std::initializer_list<stage::Key> ks) {
  t.keys.assign(ks.begin(), ks.end());
}

// A man of the day's figure driven through one of its loops, a frame of the figure per frame.
void define_figure_loop(stage::Library& lib, const std::string& name, int from, int to, bool loop) {
  auto& s = lib.define(name, to - from + 1);
  auto& t = s.add_symbol("chlap", "chlap", 1, s.frames);
  t.keys.clear();
  for (int f = 1; f <= s.frames; ++f) {
    stage::Key k;
    k.frame = f;
    k.child_frame = from + f - 1;
    t.keys.push_back(k);
  }
  if (!loop) s.script(s.frames, on_stop);
}

// The defender's muzzle fire, pointing left: a few frames of flash, then nothing.
stage::DrawingPtr muzzle_fire() {
  return drawing("intro/muzzle", {-34, -12, 40, 24}, [](cairo_t* cr) {
    cairo_move_to(cr, 4, 0);
    cairo_curve_to(cr, -6, -9, -20, -7, -32, 0);
    cairo_curve_to(cr, -20, 7, -6, 9, 4, 0);
    world::fill_radial(cr, 0, 0, 30, pal::fire_hot, 1, pal::fire, 0.7);
    world::star(cr, 0, 0, 9, 3, 6);
    set(cr, hex(0xffffff), 0.95);
    cairo_fill(cr);
  });
}

// A tracer: a short bright streak along +x from (0, 0).
stage::DrawingPtr tracer() {
  return drawing("intro/tracer", {-2, -2, 40, 4}, [](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 36, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    rounded_rect(cr, 0, -1.2, 36, 2.4, 1.2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
}

void define_intro(stage::Library& lib) {
  define_figure_loop(lib, "intro_walker_mc", 26, 50, true);
  define_figure_loop(lib, "intro_faller_mc", 163, 179, false);
  {
    auto& s = lib.define("intro_title_mc", 1);
    s.drawing = drawing("intro/title", {-160, -40, 320, 84},
                        [](cairo_t* cr) { menu::title(cr, 0, 0, 40); });
  }

  auto& s = lib.define("intro_mc", kIntro);
  // The landscape and the house, as the main menu shows them.
  s.add_drawing("",
                drawing("intro/land", {0, 0, 800, 480},
                        [](cairo_t* cr) { menu::landscape(cr, scen::Mood::dusk); }),
                1, kIntro);
  s.add_symbol("", "dom_vecer", 1, kIntro, place(668, 380, 0.86, 0.86));

  // The riflemen: walk in, fall to the defender's fire, fade.
  struct Man {
    double x0, x1, y, k;
    int fall;
  };
  const Man men[] = {{-40, 196, 378, 0.2, 60}, {-110, 150, 420, 0.23, 68}};
  for (const Man& m : men) {
    auto& w = s.add_symbol("", "intro_walker_mc", 1, m.fall - 1);
    keys(w, {key(1, m.x0, m.y, m.k, m.k), key(m.fall - 1, m.x1, m.y, m.k, m.k, 1, false)});
    auto& f = s.add_symbol("", "intro_faller_mc", m.fall, 88);
    // A flinch, then over backwards onto the ground, and gone.
    keys(f, {key(m.fall, m.x1, m.y, m.k, m.k, 1, false), key(m.fall + 6, m.x1, m.y, m.k, m.k),
             key(m.fall + 12, m.x1 - 6, m.y + 4, m.k, m.k, 1, true, -88),
             key(80, m.x1 - 6, m.y + 4, m.k, m.k, 1, true, -88),
             key(88, m.x1 - 6, m.y + 4, m.k, m.k, 0, false, -88)});
  }

  // The armoured car rolls in and is hit at frame 44; its wreck burns on where the menu has it.
  auto& car = s.add_symbol("car", "auto02_obj", 1, kHit + 1);
  keys(car, {key(1, -130, 398, 0.72, 0.72), key(kHit, 118, 398, 0.72, 0.72, 1, false)});
  s.add_symbol("", "vrak02_obj", kHit + 2, kIntro, place(118, 398, 0.72, 0.72));
  s.add_symbol("", "vybuch_mc2", kHit, kHit + 31, place(118, 392, 0.6, 0.6));

  // The defender behind the sandbags, and his bursts: three at the car, two at the riflemen.
  s.add_symbol("", "pseudovojak03", 1, kIntro, place(574, 432, -0.3, 0.3));
  stage::Key bags = place(548, 446, 0.9, 0.9);
  bags.child_frame = 7;
  s.add_symbol("", "vreca_mc", 1, kIntro, bags);
  s.add_symbol("", "pseudovojak01", 1, kIntro, place(652, 398, -0.24, 0.24));
  constexpr double mx = 536, my = 372;  // the defender's muzzle
  for (const Burst& b : kBursts) {
    for (int i = 0; i < kShotsPerBurst; ++i) {
      int f = b.frame + i * kShotGap;
      s.add_drawing("", muzzle_fire(), f, f, place(mx, my, 0.8 + 0.2 * (i % 2), 0.8));
      double ang = std::atan2(b.ty - my, b.tx - mx) * 180 / M_PI;
      double dx = b.tx - mx, dy = b.ty - my;
      auto& tr = s.add_drawing("", tracer(), f, f + 2);
      keys(tr, {key(f, mx - 30, my, 1, 1, 1, true, ang),
                key(f + 2, mx + dx * 0.9, my + dy * 0.9, 1, 1, 0.6, false, ang)});
    }
  }

  // The blast lights the whole picture for a moment.
  auto& flash = s.add_drawing("",
                              drawing("intro/flash", {0, 0, 800, 480},
                                      [](cairo_t* cr) {
                                        cairo_rectangle(cr, 0, 0, 800, 480);
                                        world::fill_radial(cr, 118, 380, 700, hex(0xfff0c0), 1,
                                                           hex(0xffb060), 0.3);
                                      }),
                              kHit, kHit + 6);
  keys(flash, {key(kHit, 0, 0, 1, 1, 0.75), key(kHit + 6, 0, 0, 1, 1, 0, false)});

  // The title: rays behind it (under the film bars), then the word lands, holds, and flies
  // to the menu's badge.
  auto& glow = s.add_symbol("", "ziara_mc", 54, 90);
  keys(glow,
       {key(54, 400, 150, 0.3, 0.3, 0), key(62, 400, 150, 1.3, 1.3, 0.9, true, 20),
        key(84, 400, 150, 1.5, 1.5, 0.7, true, 60), key(90, 300, 110, 0.6, 0.6, 0, false, 75)});
  // Film bars, which open up as the title settles.
  auto bar = [](double y) {
    return drawing("intro/bar" + std::to_string(int(y)), {0, y, 800, 44}, [y](cairo_t* cr) {
      cairo_rectangle(cr, 0, y, 800, 44);
      set(cr, hex(0x07080a));
      cairo_fill(cr);
    });
  };
  auto& top = s.add_drawing("", bar(0), 1, kIntro);
  keys(top, {key(1, 0, 0), key(84, 0, 0), key(kIntro, 0, -46, 1, 1, 1, false)});
  auto& foot = s.add_drawing("", bar(436), 1, kIntro);
  keys(foot, {key(1, 0, 0), key(84, 0, 0), key(kIntro, 0, 46, 1, 1, 1, false)});

  auto& word = s.add_symbol("", "intro_title_mc", 54, kIntro);
  keys(word, {key(54, 400, 150, 4.5, 4.5, 0), key(60, 400, 150, 1.86, 1.86),
              key(63, 400, 150, 2.08, 2.08), key(66, 400, 150, 2, 2), key(84, 400, 150, 2, 2),
              key(kIntro, 301, 70, 1, 1, 1, false)});
  auto& sub = s.add_drawing("",
                            drawing("intro/sub", {-200, -16, 400, 32},
                                    [](cairo_t* cr) {
                                      rounded_rect(cr, -170, -13, 340, 26, 13);
                                      set(cr, hex(0x1a1d21), 0.75);
                                      cairo_fill(cr);
                                      words(cr, "HOLD THE HOUSE \xC2\xB7 40 DAYS", 0, 0, 15,
                                            pal::hud_accent, true, 0, 340);
                                    }),
                            68, 86);
  keys(sub, {key(68, 400, 222, 1, 1, 0), key(74, 400, 216), key(80, 400, 216),
             key(86, 400, 216, 1, 1, 0, false)});

  // From black at the start.
  auto& black = s.add_drawing("",
                              drawing("intro/black", {0, 0, 800, 480},
                                      [](cairo_t* cr) {
                                        cairo_rectangle(cr, 0, 0, 800, 480);
                                        set(cr, hex(0x07080a));
                                        cairo_fill(cr);
                                      }),
                              1, 12);
  keys(black, {key(1, 0, 0, 1, 1, 1), key(12, 0, 0, 1, 1, 0, false)});

  s.script(1, [](stage::Clip& c) {
    c.pointer_off();
    if (auto car = c.child("car"))
      if (auto b = car->child("bar")) b->set_visible(false);
  });
  // The last frame holds and hands back to the start-up scene.
  s.script(kIntro, [](stage::Clip& c) {
    c.stop();
    if (auto* p = c.parent() ? c.parent()->as_clip() : nullptr) p->play();
  });
}

}  // namespace

std::vector<IntroSound> intro_sounds() {
  std::vector<IntroSound> out;
  for (const Burst& b : kBursts)
    for (int i = 0; i < kShotsPerBurst; ++i)
      out.push_back({b.frame + i * kShotGap, "vystrel04_zvuk"});
  out.push_back({kHit, "mina_vybuch"});
  std::sort(out.begin(), out.end(),
            [](const IntroSound& a, const IntroSound& b) { return a.frame < b.frame; });
  return out;
}

void paint_game_icon(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 256, size / 256);
  // A rounded tile of dusk sky over a dark field.
  rounded_rect(cr, 8, 8, 240, 240, 52);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, 256, 256);
  fill_vgradient(cr, 0, hex(0x2f3566), 190, hex(0xf6b77a));
  ellipse(cr, 128, 250, 190, 70);
  fill_vgradient(cr, 180, hex(0x8e6c3a), 256, hex(0x4a3820));
  // The house at the heart of it.
  const scen::Look look = scen::look_of(scen::Mood::dusk);
  cairo_save(cr);
  cairo_translate(cr, 128, 204);
  cairo_scale(cr, 0.72, 0.72);
  scen::paint_house_chimney(cr, look);
  for (int side = 0; side < 2; ++side) scen::paint_house_walls(cr, look, side);
  for (int side = 0; side < 2; ++side) scen::paint_house_roof(cr, look, side);
  cairo_restore(cr);
  cairo_restore(cr);
  // The sight over it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, 128, 92, 0, 2 * M_PI);
  set(cr, pal::ink, 0.6);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, 128, 92, 0, 2 * M_PI);
  set(cr, pal::hud_accent);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2, ca = std::cos(a), sa = std::sin(a);
    cairo_move_to(cr, 128 + ca * 70, 128 + sa * 70);
    cairo_line_to(cr, 128 + ca * 116, 128 + sa * 116);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, pal::ink, 0.6);
  cairo_set_line_width(cr, 15);
  cairo_stroke_preserve(cr);
  set(cr, pal::hud_accent);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // The tile's rim.
  rounded_rect(cr, 10, 10, 236, 236, 50);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

bool write_icon_png(const std::string& path, int size, std::string* error) {
  if (size <= 0) {
    if (error) *error = "icon size must be positive";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  paint_game_icon(cr, size);
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

void define_startup(stage::Library& lib) {
  define_intro(lib);
  {
    auto& s = lib.define("holdout_icon_mc", 1);
    s.drawing =
        drawing("holdout_icon", {0, 0, 128, 128}, [](cairo_t* cr) { paint_game_icon(cr, 128); });
  }
  // Six frames on black; the intro stands on frame 6, where the scene waits for it.
  constexpr int kFrames = 6;
  auto& s = lib.define("scene_start", kFrames);
  s.drawing = drawing("scene_start/black", {0, 0, 800, 480}, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 800, 480);
    set(cr, hex(0x07080a));
    cairo_fill(cr);
  });
  s.add_symbol("intro", "intro_mc", kFrames, kFrames);
  s.script(kFrames, on_stop);
}

}  // namespace art
