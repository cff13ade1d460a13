// The how-to-play panel `how_menu`: six small pictures that teach a day in a glance (aim,
// fire, reload, scope, extras, the shop) and the close button `close2`. It is shown at x 320,
// so its content is centred 80 to the right of its registration point.
#include <cmath>
#include <utility>

#include "art/library.h"
#include "art/menu_paint.h"
#include "art/random.h"
#include "stage/clip.h"

namespace art::menu {

namespace {

using namespace hud;
using stage::place;

constexpr double kCx = 80;                    // centre of the panel in its own space
constexpr double kX0 = kCx - 300, kY0 = 44;   // top-left of the panel
constexpr double kW = 600, kH = 392;          // size of the panel
constexpr double kTileW = 182, kTileH = 150;  // one picture and its words
constexpr double kArtH = 98;                  // the picture part of a tile
constexpr double kGap = 12;

double tile_x(int i) {
  return kX0 + 18 + (i % 3) * (kTileW + kGap);
}
double tile_y(int i) {
  return kY0 + 62 + (i / 3) * (kTileH + 10);
}

// A little field under an evening sky, clipped to the tile's picture.
void tile_scene(cairo_t* cr, double x, double y) {
  rounded_rect(cr, x, y, kTileW, kArtH, 10);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, kTileW, kArtH);
  fill_vgradient(cr, y, hex(0x7fa9cf), y + kArtH * 0.6, hex(0xe9d9b4));
  art::Random r(uint32_t(x * 7 + y));
  std::vector<stage::Point> hill;
  for (int i = 0; i <= 6; ++i)
    hill.push_back({x - 10 + i * (kTileW + 20) / 6, y + kArtH * 0.55 - r.range(0, 12)});
  cairo_new_path(cr);
  world::smooth_open(cr, hill);
  cairo_line_to(cr, x + kTileW + 10, y + kArtH);
  cairo_line_to(cr, x - 10, y + kArtH);
  cairo_close_path(cr);
  set(cr, hex(0x8aa66b));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y + kArtH * 0.66, kTileW, kArtH);
  fill_vgradient(cr, y + kArtH * 0.66, hex(0x83b257), y + kArtH, hex(0x5b8a3b));
  cairo_restore(cr);
}

void tile_plain(cairo_t* cr, double x, double y) {
  rounded_rect(cr, x, y, kTileW, kArtH, 10);
  fill_vgradient(cr, y, hex(0x3a4148), y + kArtH, hex(0x2a2f35));
}

void tile_frame(cairo_t* cr, double x, double y, int n, const std::string& head,
                const std::string& line1, const std::string& line2) {
  rounded_rect(cr, x + 0.5, y + 0.5, kTileW - 1, kArtH - 1, 10);
  set(cr, {1, 1, 1}, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The step's number in a gold disc on the picture's corner.
  ellipse(cr, x + 14, y + 14, 10, 10);
  fill_stroke(cr, pal::hud_accent, pal::ink, 1.2);
  words(cr, std::to_string(n), x + 14, y + 14.5, 12, pal::hud_dark, true, 0, 20);
  words(cr, head, x + kTileW / 2, y + kArtH + 15, 14, pal::hud_accent, true, 0, kTileW);
  words(cr, line1, x + kTileW / 2, y + kArtH + 32, 11, pal::hud_light, false, 0, kTileW);
  words(cr, line2, x + kTileW / 2, y + kArtH + 46, 11, pal::hud_light, false, 0, kTileW);
}

void paint_panel(cairo_t* cr) {
  panel(cr, kX0, kY0, kW, kH);
  words(cr, "HOW TO PLAY", kCx, kY0 + 30, 24, pal::hud_accent, true, 0, 400);
  words(cr, "Hold the house against every wave. A day is won when no enemy is left.", kCx, kY0 + 52,
        11, shade(pal::hud_light, 0.85), false, 0, 560);

  // 1. Aim: drag a finger, the cross-hair follows.
  double x = tile_x(0), y = tile_y(0);
  tile_scene(cr, x, y);
  tile_frame(cr, x, y, 1, "DRAG TO AIM", "Slide your finger or the", "mouse: the sight follows.");

  // 2. Fire: keep pressing, the gun keeps firing; tracers fly to the sight.
  x = tile_x(1), y = tile_y(1);
  tile_scene(cr, x, y);
  tile_frame(cr, x, y, 2, "HOLD TO FIRE", "Keep pressing to shoot.", "Short bursts hit hardest.");

  // 3. Reload: the R key, or wait for the ring.
  x = tile_x(2), y = tile_y(2);
  tile_plain(cr, x, y);
  key_cap(cr, x + 48, y + 52, 40, "R");
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 128, y + 50, 24, -M_PI / 2, M_PI * 1.1);
  set(cr, pal::hud_accent);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  poly(cr, {{x + 128, y + 17}, {x + 138, y + 26}, {x + 127, y + 33}});
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x + 116 + i * 8, y + 52);
    cairo_scale(cr, 0.7, 0.7);
    icon_bullet(cr, pal::hud_accent);
    cairo_restore(cr);
  }
  tile_frame(cr, x, y, 3, "R TO RELOAD", "Out of rounds? Press R,", "or let the ring fill.");

  // 4. Scope: SPACE zooms in on far targets.
  x = tile_x(3), y = tile_y(3);
  tile_plain(cr, x, y);
  key_cap(cr, x + 52, y + 52, 74, "SPACE");
  cairo_save(cr);
  ellipse(cr, x + 132, y + 49, 36, 36);
  cairo_clip(cr);
  cairo_rectangle(cr, x + 90, y + 10, 90, 80);
  fill_vgradient(cr, y + 13, hex(0x7fa9cf), y + 85, hex(0x83b257));
  // a helmeted head, large in the lens
  ellipse(cr, x + 134, y + 60, 13, 15);
  fill_stroke(cr, pal::skin, pal::ink, 1.2);
  cairo_move_to(cr, x + 117, y + 53);
  cairo_curve_to(cr, x + 118, y + 30, x + 150, y + 30, x + 151, y + 53);
  cairo_close_path(cr);
  fill_stroke(cr, pal::olive, pal::ink, 1.2);
  cairo_restore(cr);
  ellipse(cr, x + 132, y + 49, 36, 36);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 96, y + 49);
  cairo_line_to(cr, x + 168, y + 49);
  cairo_move_to(cr, x + 132, y + 13);
  cairo_line_to(cr, x + 132, y + 85);
  set(cr, pal::ink, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  tile_frame(cr, x, y, 4, "SPACE TO SCOPE", "Zoom in to pick off", "the far ones.");

  // 5. Extras: tap one, then tap the field.
  x = tile_x(4), y = tile_y(4);
  tile_plain(cr, x, y);
  for (int e = 1; e <= 4; ++e) {
    double ex = x + 26 + (e - 1) * 43, ey = y + 46;
    rounded_rect(cr, ex - 19, ey - 22, 38, 44, 7);
    fill_vgradient(cr, ey - 22, hex(0x4a5158), ey + 22, hex(0x30353b));
    rounded_rect(cr, ex - 19, ey - 22, 38, 44, 7);
    set(cr, e == 2 ? pal::hud_accent : Rgb{1, 1, 1}, e == 2 ? 1 : 0.2);
    cairo_set_line_width(cr, e == 2 ? 2 : 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 0.72, 0.72);
    paint_extra_icon(cr, e);
    cairo_restore(cr);
  }
  finger(cr, x + 72, y + 62, true);
  tile_frame(cr, x, y, 5, "EXTRAS", "Tap a grenade, mine or strike,", "then tap where it goes.");

  // 6. The shop: money for every day won buys guns, walls and help.
  x = tile_x(5), y = tile_y(5);
  tile_plain(cr, x, y);
  cairo_save(cr);
  // The rifle (-200 to 90 of its own width) kept inside the picture.
  rounded_rect(cr, x, y, kTileW, kArtH, 10);
  cairo_clip(cr);
  cairo_translate(cr, x + 128, y + 46);
  cairo_scale(cr, 0.55, 0.55);
  paint_gun(cr, 3);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) coin(cr, x + 30 + (i % 2) * 6, y + 78 - i * 7, 10);
  coin(cr, x + 56, y + 78, 10);
  rounded_rect(cr, x + 96, y + 68, 70, 20, 10);
  set(cr, pal::hud_green);
  cairo_fill(cr);
  words(cr, "BUY", x + 131, y + 78.5, 11, pal::hud_dark, true, 0, 70);
  tile_frame(cr, x, y, 6, "THE SHOP", "Win days to earn money", "for guns, walls and help.");
}

stage::Key at(int frame, double x, double y, double alpha = 1, bool tween = true) {
  stage::Key k = place(x, y);
  k.frame = frame, k.alpha = alpha, k.tween = tween;
  return k;
}

// The first picture, played over and over: the finger slides in from the right and the sight
// follows it onto the man, turns red on him, holds, and both fade for the next go.
void define_aim_loop(stage::Library& lib) {
  constexpr int n = 56;
  auto& s = lib.define("how_aim_mc", n);
  const double ax = 104, ay = 26, bx = 54, by = 48;  // from, to (the sight's centre)
  const double fx = 58, fy = 8;                      // the fingertip, from the sight
  auto trail =
      drawing("how/aim_trail", {bx - 2, ay - 6, ax - bx + 8, by - ay + 12}, [=](cairo_t* cr) {
        static const double dash[] = {2, 5};
        cairo_move_to(cr, ax, ay);
        cairo_curve_to(cr, ax - 30, ay - 4, bx + 40, by + 2, bx + 14, by);
        set(cr, pal::hud_light, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
      });
  auto& tr = s.add_drawing("", trail, 1, n);
  tr.keys = {at(1, 0, 0, 0), at(8, 0, 0, 0), at(26, 0, 0, 0.8), at(44, 0, 0, 0.8),
             at(52, 0, 0, 0, false)};
  auto sight = [](Rgb c, const char* id) {
    return drawing(id, {-22, -22, 44, 44}, [c](cairo_t* cr) { crosshair(cr, 0, 0, 13, c); });
  };
  auto& white = s.add_drawing("", sight(pal::hud_light, "how/aim_sight"), 1, 29);
  white.keys = {at(1, ax, ay, 0), at(6, ax, ay), at(28, bx, by), at(29, bx, by, 1, false)};
  auto& red = s.add_drawing("", sight(pal::hud_red, "how/aim_sight_on"), 29, n);
  red.keys = {at(29, bx, by), at(46, bx, by), at(52, bx, by, 0, false)};
  auto& hand = s.add_drawing(
      "",
      drawing("how/aim_finger", {-18, -4, 38, 54}, [](cairo_t* cr) { finger(cr, 0, 0, false); }), 1,
      n);
  hand.keys = {at(1, ax + fx, ay + fy + 10, 0), at(6, ax + fx, ay + fy), at(28, bx + fx, by + fy),
               at(46, bx + fx, by + fy), at(52, bx + fx, by + fy + 8, 0, false)};
}

// The second picture: the finger held down, the sight on the man, bursts of fire flying in.
void define_fire_loop(stage::Library& lib) {
  constexpr int n = 12;
  auto& s = lib.define("how_fire_mc", n);
  auto tracers = drawing("how/fire_tracers", {60, 24, 116, 34}, [](cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 170 - i * 6, 30 + i * 9);
      cairo_line_to(cr, 70 + i * 2, 50 + i * 2);
      set(cr, pal::fire_hot, 0.85 - i * 0.2);
      cairo_set_line_width(cr, 2 - i * 0.4);
      cairo_stroke(cr);
    }
  });
  auto hit = drawing("how/fire_hit", {48, 40, 24, 24}, [](cairo_t* cr) {
    world::star(cr, 60, 52, 10, 3, 6);
    set(cr, pal::fire_hot);
    cairo_fill(cr);
  });
  for (int f : {1, 5}) {
    s.add_drawing("", tracers, f, f + 1);
    s.add_drawing("", hit, f + 1, f + 2);
  }
  s.add_drawing("", drawing("how/fire_sight", {36, 30, 44, 44},
                            [](cairo_t* cr) { crosshair(cr, 58, 52, 13, pal::hud_red); }));
  s.add_drawing("", drawing("how/fire_finger", {110, 36, 54, 74},
                            [](cairo_t* cr) { finger(cr, 136, 54, true); }));
}

}  // namespace

void define_how(stage::Library& lib) {
  auto& s = lib.define("how_menu_mc", 1);
  s.drawing = drawing("how_menu/panel", {kX0 - 4, kY0 - 4, kW + 12, kH + 14}, paint_panel);
  // An enemy in each of the first two pictures, under the sight: the day's man, standing and
  // ducking.
  for (auto [name, frame] :
       {std::pair{"how_enemy_stand_mc", 1}, std::pair{"how_enemy_duck_mc", 88}}) {
    auto& pose = lib.define(name, 1);
    stage::Key k;
    k.child_frame = frame;
    pose.add_symbol("chlap", "chlap", 1, 1, k);
  }
  s.add_symbol("", "how_enemy_stand_mc", 1, 1, place(tile_x(0) + 50, tile_y(0) + 92, 0.2, 0.2));
  s.add_symbol("", "how_enemy_duck_mc", 1, 1, place(tile_x(1) + 52, tile_y(1) + 92, 0.22, 0.22));
  define_aim_loop(lib);
  define_fire_loop(lib);
  s.add_symbol("", "how_aim_mc", 1, 1, place(tile_x(0), tile_y(0)));
  s.add_symbol("", "how_fire_mc", 1, 1, place(tile_x(1), tile_y(1)));
  s.add_symbol("close2", "close_mc", 1, 1, place(kX0 + kW - 22, kY0 + 22));
}

}  // namespace art::menu
