// The engine's demo stage: a hillside with the house, a soldier on patrol, a wind pump, a
// title that drops in and a button that fires (--demo).
#include <cmath>

#include "art/library.h"
#include "art/paint.h"
#include "stage/clip.h"

namespace art {

namespace {

using stage::Key;
using stage::make_drawing;

// Builds a pose for a track. The frame number is not set here: add_key fills it in, or the pose
// goes to add_drawing or add as the track's first one. Rotation is in degrees, and y grows
// downwards.
Key at(double x, double y, double rot = 0, double sx = 1, double sy = 1, double alpha = 1,
       bool tween = true) {
  Key k;
  k.x = x, k.y = y, k.rotation = rot, k.scale_x = sx, k.scale_y = sy, k.alpha = alpha;
  k.tween = tween;
  return k;
}

// Appends without sorting, so callers add their keys in rising frame order.
void add_key(stage::Track& t, int frame, Key k) {
  k.frame = frame;
  t.keys.push_back(k);
}

// Painted from back to front. Each hill and the ground is closed along the bottom edge at y 480,
// so a nearer layer simply covers the one behind and no gap can show between them.
void paint_backdrop(cairo_t* cr) {
  // Sky
  cairo_rectangle(cr, 0, 0, 800, 480);
  fill_vgradient(cr, 0, hex(0x6fa8d6), 400, hex(0xd7ecf5));
  // Sun and its glow
  cairo_pattern_t* glow = cairo_pattern_create_radial(640, 96, 10, 640, 96, 120);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.8, 0.55);
  // Same colour as the inner stop but with alpha 0, so the glow has faded out completely at radius
  // 120, where the arc ends, and shows no rim.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.8, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 640, 96, 120, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this releases the one made by the create
  // call, which would otherwise leak.
  cairo_pattern_destroy(glow);
  ellipse(cr, 640, 96, 30, 30);
  fill_stroke(cr, hex(0xfff4c2), pal::ink, 0);
  // Far hills, blue with distance
  cairo_move_to(cr, 0, 330);
  cairo_curve_to(cr, 120, 270, 220, 300, 330, 285);
  cairo_curve_to(cr, 450, 268, 560, 310, 680, 280);
  cairo_curve_to(cr, 740, 266, 780, 280, 800, 290);
  cairo_line_to(cr, 800, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  fill_stroke(cr, mix(pal::grass, pal::sky_day, 0.55), pal::ink, 0);
  // Near hills
  cairo_move_to(cr, 0, 360);
  cairo_curve_to(cr, 150, 330, 260, 370, 400, 350);
  cairo_curve_to(cr, 540, 330, 660, 345, 800, 330);
  cairo_line_to(cr, 800, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  fill_vgradient(cr, 330, mix(pal::grass, pal::sky_day, 0.25), 400, pal::grass);
  // Ground: grass edge over the soil
  cairo_move_to(cr, 0, 398);
  // The wavy edge stays between y 396 and 400. The grass strip painted next spans 392 to 401 and
  // so hides the whole seam between soil and hills.
  for (int x = 0; x <= 800; x += 40) cairo_line_to(cr, x, 398 + 2 * std::sin(x * 0.05));
  cairo_line_to(cr, 800, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  fill_vgradient(cr, 398, pal::soil, 480, shade(pal::soil, 0.7));
  cairo_rectangle(cr, 0, 392, 800, 9);
  fill_stroke(cr, shade(pal::grass, 0.9), pal::ink, 0);
  // Tufts
  set(cr, shade(pal::grass, 0.75));
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 60; ++i) {
    // Sines stand in for random numbers: the tufts look uneven, yet every repaint puts them in the
    // same places. The last one, i = 59, has its base at about 792 give or take 4, still inside
    // the 800 width.
    double x = 7 + i * 13.3 + 4 * std::sin(i * 2.1);
    cairo_move_to(cr, x, 394);
    cairo_line_to(cr, x - 2, 386 + 3 * std::sin(i * 1.7));
    cairo_move_to(cr, x + 2, 394);
    cairo_line_to(cr, x + 4, 388 + 2 * std::cos(i * 1.3));
  }
  cairo_stroke(cr);
}

void paint_house(cairo_t* cr) {
  // Origin at the middle of the house's base.
  rounded_rect(cr, -62, -78, 124, 78, 2);
  fill_stroke(cr, pal::wall, pal::ink, 1.6);
  // Timber beams
  set(cr, shade(pal::wood, 0.8));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, -62, -40), cairo_line_to(cr, 62, -40);
  cairo_stroke(cr);
  // Roof
  poly(cr, {{-74, -76}, {0, -128}, {74, -76}});
  fill_stroke(cr, pal::roof, pal::ink, 1.6);
  poly(cr, {{30, -106}, {30, -132}, {44, -132}, {44, -96}});
  fill_stroke(cr, shade(pal::stone, 0.9), pal::ink, 1.4);
  // Windows with warm light and crosses
  for (double wx : {-40.0, 18.0}) {
    // wx is the pane's left edge. The cross below depends on the 22 size: its bars run through wx
    // + 11 and -68 + 11 = -57.
    rounded_rect(cr, wx, -68, 22, 22, 2);
    fill_stroke(cr, hex(0xf6d27a), pal::ink, 1.4);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, wx + 11, -68), cairo_line_to(cr, wx + 11, -46);
    cairo_move_to(cr, wx, -57), cairo_line_to(cr, wx + 22, -57);
    cairo_stroke(cr);
  }
  // Door
  rounded_rect(cr, -10, -34, 22, 34, 3);
  fill_stroke(cr, pal::wood, pal::ink, 1.4);
  // Sandbags in front
  for (int i = 0; i < 6; ++i) {
    double x = -72 + i * 15 + (i % 2) * 2;
    ellipse(cr, x, -7, 9, 7);
    fill_stroke(cr, mix(pal::sand, pal::khaki, 0.4), pal::ink, 1.2);
  }
  // The upper row is painted second and set off from the lower one, so its bags rest across the
  // joints: -65 lies between the lower bags at -72 and -55.
  for (int i = 0; i < 5; ++i) {
    ellipse(cr, -65 + i * 15, -18, 9, 6.5);
    fill_stroke(cr, mix(pal::sand, pal::khaki, 0.2), pal::ink, 1.2);
  }
}

void paint_cloud(cairo_t* cr) {
  cairo_new_path(cr);
  ellipse(cr, -30, 6, 28, 16);
  ellipse(cr, 0, -4, 32, 24);
  ellipse(cr, 32, 6, 26, 15);
  ellipse(cr, 8, 10, 40, 12);
  set(cr, hex(0xffffff), 0.92);
  // One fill covers all four ellipses, so the 0.92 alpha applies once; filling them one by one
  // would show denser patches where they overlap.
  cairo_fill(cr);
}

void paint_tower(cairo_t* cr) {
  set(cr, shade(pal::wood, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -16, 0), cairo_line_to(cr, -3, -92);
  cairo_move_to(cr, 16, 0), cairo_line_to(cr, 3, -92);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.6);
  // Four crossed braces, each bay 22 high and 3.2 narrower on each side than the one below, which
  // follows the slant of the legs. The top bay, i = 3, runs from y -66 to -88 with half-widths 6.4
  // and 3.2.
  for (int i = 0; i < 4; ++i) {
    double y0 = -i * 22, y1 = y0 - 22;
    double w0 = 16 - i * 3.2, w1 = 16 - (i + 1) * 3.2;
    cairo_move_to(cr, -w0, y0), cairo_line_to(cr, w1, y1);
    cairo_move_to(cr, w0, y0), cairo_line_to(cr, -w1, y1);
  }
  cairo_stroke(cr);
  // The tail vane
  poly(cr, {{0, -94}, {34, -100}, {34, -86}});
  fill_stroke(cr, pal::hud_light, pal::ink, 1.2);
}

void paint_blades(cairo_t* cr) {
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The save and restore around each blade keep the turns from adding up: without them the third
    // blade would stand at 0 + 90 + 180 = 270 degrees instead of 180.
    cairo_rotate(cr, i * M_PI / 2);
    poly(cr, {{-2, -6}, {-7, -40}, {7, -42}, {3, -6}});
    fill_stroke(cr, i % 2 ? pal::hud_light : pal::hud_red, pal::ink, 1.2);
    cairo_restore(cr);
  }
  ellipse(cr, 0, 0, 5, 5);
  fill_stroke(cr, pal::steel, pal::ink, 1.2);
}

// The origin must stay at the hip, since the walker's keys swing the leg by rotating it about that
// point. The boot ends at y 27, so with the hip placed at -28 the sole sits 1 above the ground
// line.
void paint_leg(cairo_t* cr) {
  // Hanging from the hip at the origin.
  rounded_rect(cr, -4, -2, 8, 26, 3.5);
  fill_stroke(cr, shade(pal::olive, 0.85), pal::ink, 1.2);
  rounded_rect(cr, -4.5, 21, 11, 6, 2.5);
  fill_stroke(cr, pal::ink, pal::ink, 0.8);
}

void paint_arm(cairo_t* cr) {
  // Hanging from the shoulder at the origin.
  rounded_rect(cr, -3.5, -2, 7, 20, 3.5);
  fill_stroke(cr, pal::olive, pal::ink, 1.2);
  ellipse(cr, 0, 19.5, 3.6, 3.6);
  fill_stroke(cr, pal::skin, pal::ink, 1.0);
}

// Has no legs; they are separate tracks. The torso ends at y -26, just below the hip at -28, so it
// overlaps the tops of the legs. The rifle comes first so that the torso covers its middle.
void paint_body(cairo_t* cr) {
  // Feet at the origin; the hip is 28 up.
  // Rifle slung across the back
  set(cr, shade(pal::wood, 0.8));
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -13, -30), cairo_line_to(cr, 6, -60);
  cairo_stroke(cr);
  set(cr, pal::steel);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 4, -57), cairo_line_to(cr, 11, -68);
  cairo_stroke(cr);
  // Torso and belt
  rounded_rect(cr, -8, -53, 16, 27, 5);
  fill_stroke(cr, pal::olive, pal::ink, 1.2);
  cairo_rectangle(cr, -8, -33, 16, 3.5);
  fill_stroke(cr, shade(pal::wood, 0.6), pal::ink, 0);
  // Head, helmet and its brim
  ellipse(cr, 1.5, -59, 6, 6.5);
  fill_stroke(cr, pal::skin, pal::ink, 1.2);
  cairo_new_path(cr);
  // With y pointing down, angles from pi to 2 pi trace the upper half of the circle: the helmet's
  // dome.
  cairo_arc(cr, 0.5, -61, 8, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fill_stroke(cr, shade(pal::olive, 0.8), pal::ink, 1.2);
  cairo_move_to(cr, -9, -61), cairo_line_to(cr, 11, -61);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// Only the face moves with dy; the shadow stays put. At dy 0 the face stands 4 above the shadow,
// and at dy 4 both span -22 to 26, so the shadow disappears and the button looks pressed.
void paint_button_face(cairo_t* cr, Rgb fill, Rgb rim, double dy) {
  rounded_rect(cr, -76, -22, 152, 48, 14);
  set(cr, pal::ink, 0.35);
  cairo_fill(cr);
  rounded_rect(cr, -76, -26 + dy, 152, 48, 14);
  fill_vgradient(cr, -26 + dy, shade(fill, 1.25), 22 + dy, fill);
  rounded_rect(cr, -76, -26 + dy, 152, 48, 14);
  set(cr, rim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void paint_ring(cairo_t* cr, Rgb c) {
  ellipse(cr, 0, 0, 20, 20);
  set(cr, c);
  cairo_fill(cr);
}

void paint_spark(cairo_t* cr) {
  poly(cr, {{-10, 0}, {0, -2.2}, {12, 0}, {0, 2.2}});
  fill_stroke(cr, pal::fire_hot, pal::fire, 1.0);
}

void paint_crosshair(cairo_t* cr) {
  // Two passes over the same lines: a wide, half-transparent dark one, then a narrow light one on
  // top. That leaves a dark edge 1 unit wide on both sides, which keeps the crosshair visible on
  // bright and dark ground.
  for (double w : {4.0, 2.0}) {
    set(cr, w > 3 ? pal::ink : pal::hud_light, w > 3 ? 0.6 : 1);
    cairo_set_line_width(cr, w);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2;
      // Each tick runs from radius 8 to 21 and so crosses the ring at 14, leaving the middle open
      // for the dot.
      cairo_move_to(cr, std::cos(a) * 8, std::sin(a) * 8);
      cairo_line_to(cr, std::cos(a) * 21, std::sin(a) * 21);
    }
    cairo_stroke(cr);
  }
  ellipse(cr, 0, 0, 2, 2);
  fill_stroke(cr, pal::hud_red, pal::ink, 0);
}

stage::TextStyle text(std::string s, double size, uint32_t color, bool bold, double w, double h) {
  stage::TextStyle t;
  t.text = std::move(s);
  t.size = size;
  t.color = color;
  t.bold = bold;
  t.box_w = w;
  t.box_h = h;
  return t;
}

}  // namespace

// Registers the demo's symbols in the library under their demo_ names. Each drawing's box is x, y,
// width and height around the painted shape, strokes included, so a painter that grows needs a
// larger box here too. Within a symbol, tracks are added from back to front.
void define_demo(stage::Library& lib) {
  {
    auto& s = lib.define("demo_backdrop");
    s.drawing = make_drawing("demo_backdrop", {0, 0, 800, 480}, paint_backdrop);
  }
  {
    auto& s = lib.define("demo_house");
    s.drawing = make_drawing("demo_house", {-80, -136, 160, 138}, paint_house);
  }
  {
    auto& s = lib.define("demo_cloud");
    s.drawing = make_drawing("demo_cloud", {-62, -30, 122, 54}, paint_cloud);
  }
  {
    // A wind pump: the blades turn a quarter in 24 frames, so the loop is seamless.
    auto& s = lib.define("demo_windpump", 24);
    s.label(1, "spin");
    s.add_drawing("tower", make_drawing("demo_tower", {-20, -104, 56, 106}, paint_tower));
    auto& blades =
        s.add_drawing("blades", make_drawing("demo_blades", {-44, -44, 88, 88}, paint_blades), 1,
                      -1, at(0, -94, 0));
    // There are 23 steps from frame 1 to frame 24, so the key holds 90 * 23 / 24 = 86.25 degrees,
    // or 3.75 a frame; 90 itself would fall one frame after the last.
    add_key(blades, 24, at(0, -94, 90.0 * 23 / 24, 1, 1, 1, false));
  }
  {
    // A soldier's walk: legs and arm swing on keyed tracks, the body bobs.
    auto& s = lib.define("demo_walker", 16);
    s.label(1, "walk");
    // One drawing serves both legs; only their tracks differ, with opposite swings and hips 1 unit
    // either side of the middle.
    auto leg = make_drawing("demo_walker_leg", {-6, -4, 14, 33}, paint_leg);
    // (Track references move when the next track is added: keys go on after all four exist.)
    s.add_drawing("leg_back", leg, 1, -1, at(-1, -28, 25));
    s.add_drawing("body", make_drawing("demo_walker_body", {-16, -72, 30, 48}, paint_body), 1, -1,
                  at(0, 0));
    s.add_drawing("leg_front", leg, 1, -1, at(1, -28, -25));
    s.add_drawing("arm", make_drawing("demo_walker_arm", {-5, -4, 10, 28}, paint_arm), 1, -1,
                  at(0, -49, 22));
    // The indices follow the order of the four add_drawing calls above. Adding or moving a layer
    // there means changing them here.
    auto& back = s.tracks[0];
    auto& body = s.tracks[1];
    auto& front = s.tracks[2];
    auto& arm = s.tracks[3];
    // Angles of the front leg at the frames listed below. The full cycle would return to -25 on
    // frame 17, which is frame 1 of the next round; frame 16 is three quarters of the way from 0
    // at frame 13, hence -18.75. Entry 0 is already set by the first poses above, so the loop
    // starts at 1.
    const double swing[5] = {-25, 0, 25, 0, -18.75};
    const int frames[5] = {1, 5, 9, 13, 16};
    for (int i = 1; i < 5; ++i) {
      // The last key does not tween, as no later key follows it.
      bool tw = i < 4;
      add_key(front, frames[i], at(1, -28, swing[i], 1, 1, 1, tw));
      add_key(back, frames[i], at(-1, -28, -swing[i], 1, 1, 1, tw));
      // The arm swings against the front leg and slightly less: a leg at 25 degrees gives an arm
      // at -22.5.
      add_key(arm, frames[i], at(0, -49, -swing[i] * 0.9, 1, 1, 1, tw));
      // Odd entries are frames 5 and 13, where the legs pass each other upright, so the body is
      // lifted by 1.8 there and comes down again when they are spread.
      double bob = (i % 2) ? -1.8 : 0;
      add_key(body, frames[i], at(0, bob, 0, 1, 1, 1, tw));
    }
  }
  {
    // A button with up, over and down frames; code drives it.
    auto& s = lib.define("demo_button", 3);
    // Otherwise the clip would play through its three states by itself.
    s.starts_stopped = true;
    s.label(1, "up");
    s.label(2, "over");
    s.label(3, "down");
    // Three face tracks, each lasting a single frame, so exactly one face shows in each state.
    s.add_drawing(
        "face",
        make_drawing("demo_button_up", {-80, -30, 160, 60},
                     [](cairo_t* cr) { paint_button_face(cr, pal::hud_dark, pal::hud_accent, 0); }),
        1, 1);
    s.add_drawing("face",
                  make_drawing("demo_button_over", {-80, -30, 160, 60},
                               [](cairo_t* cr) {
                                 paint_button_face(cr, shade(pal::hud_red, 0.9), pal::hud_light, 0);
                               }),
                  2, 2);
    s.add_drawing("face",
                  make_drawing("demo_button_down", {-80, -30, 160, 60},
                               [](cairo_t* cr) {
                                 paint_button_face(cr, shade(pal::hud_red, 0.7), pal::hud_light, 4);
                               }),
                  3, 3);
    s.add("caption", {{}, nullptr, text("FIRE", 22, 0xF2EFE6, true, 150, 40)}, 1, 2, at(0, -2));
    // The caption drops from -2 to 2, the same 4 units as the pressed face, so the two move as
    // one.
    s.add("caption", {{}, nullptr, text("FIRE", 22, 0xF2EFE6, true, 150, 40)}, 3, 3, at(0, 2));
  }
  {
    // A blast: flash, smoke and sparks; it takes itself off the stage on its last frame.
    const int n = 16;
    auto& s = lib.define("demo_burst", n);
    // Added before the flash so that it lies behind it, and begun on frame 3, when the flash has
    // already opened up.
    auto& smoke = s.add_drawing("smoke",
                                make_drawing("demo_burst_smoke", {-21, -21, 42, 42},
                                             [](cairo_t* cr) { paint_ring(cr, pal::smoke); }),
                                3, n, at(0, -4, 0, 0.6, 0.6, 0.85));
    // The smoke reaches alpha 0 exactly on the last frame, so taking the clip away there causes no
    // visible jump. Its key is added before the next track is made, while the reference still
    // holds.
    add_key(smoke, n, at(4, -30, 0, 2.2, 1.8, 0, false));
    auto& flash = s.add_drawing("flash",
                                make_drawing("demo_burst_flash", {-21, -21, 42, 42},
                                             [](cairo_t* cr) {
                                               paint_ring(cr, pal::fire);
                                               ellipse(cr, 0, 0, 12, 12);
                                               set(cr, pal::fire_hot);
                                               cairo_fill(cr);
                                             }),
                                1, 9, at(0, 0, 0, 0.3, 0.3, 1));
    // Quick growth at full strength from scale 0.3 to 1.4 by frame 4, then a slower spread while
    // it fades to nothing by frame 9.
    add_key(flash, 4, at(0, -2, 0, 1.4, 1.2, 1));
    add_key(flash, 9, at(0, -6, 0, 1.7, 1.5, 0, false));
    for (int i = 0; i < 7; ++i) {
      // Seven directions, 23 degrees apart, from -160 to -22; negative angles point upwards, so
      // all the sparks fly up and out. The distances repeat as 46, 58 and 70.
      double a = (-160 + i * 23.0) * M_PI / 180;
      double d = 46 + (i % 3) * 12;
      auto& sp =
          s.add_drawing("", make_drawing("demo_burst_spark", {-11, -3, 24, 6}, paint_spark), 1, 8,
                        at(std::cos(a) * 8, std::sin(a) * 8, a * 180 / M_PI, 0.8, 0.8, 1));
      add_key(sp, 8,
              at(std::cos(a) * d, std::sin(a) * d + 10, a * 180 / M_PI, 0.4, 0.4, 0.2, false));
    }
    // Stopping keeps the clip from looping into a second blast, and removal means whoever puts a
    // burst on the stage need not clean it up.
    s.script(n, [](stage::Clip& c) {
      c.stop();
      c.remove_from_parent();
    });
  }
  {
    auto& s = lib.define("demo_title");
    // The shadow is the same text on an earlier track, shifted by 3 and 4, so text, size and box
    // must stay equal to the title's.
    s.add("shadow", {{}, nullptr, text("HOLDOUT", 64, 0xF2B134, true, 520, 80)}, 1, 1,
          at(3, 4, 0, 1, 1, 0.95));
    s.add("title", {{}, nullptr, text("HOLDOUT", 64, 0x2B3553, true, 520, 80)}, 1, 1, at(0, 0));
  }
  {
    auto& s = lib.define("demo_crosshair");
    // The box is centred on the origin, so placing the object at a point puts its dot right there.
    // The ticks reach 21 and the widest stroke adds 2, which fits within 24.
    s.drawing = make_drawing("demo_crosshair", {-24, -24, 48, 48}, paint_crosshair);
  }
}

}  // namespace art
