/*
 * Draws the bodies, guns and wheels of four vehicles with cairo, at three stages of wear. A
 * painter lays down its parts from back to front, with y growing downwards; bodies stand on y = 0,
 * while guns and wheels have their pivot at the origin. Large body shapes go through one routine
 * that fills, shades, decorates, scorches and outlines a path. Filling and stroking use up the
 * current path, so each step builds a path, sets its colour and then paints. The body painters
 * pass constant seeds, so the camouflage keeps its place when a vehicle is hit.
 */
#include "art/vehicles_paint.h"

#include <cmath>
#include <functional>

namespace art::veh {

using namespace art::world;

namespace {

constexpr Rgb kTyre = hex(0x2a2b2f);
constexpr Rgb kCharred = hex(0x2d2724);
constexpr Rgb kRust = hex(0x8a4b2a);
constexpr Rgb kGlass = hex(0x9fb8c4);
constexpr Rgb kGlassDark = hex(0x3a4348);
constexpr Rgb kCanvas = hex(0x8c8358);

Rgb line_colour(int wear) {
  return wear == kWreck ? hex(0x141210) : pal::ink;
}

// Fills the current path with the hull colour, paints `inside` clipped to it (camouflage,
// panels), scorch for worn hulls, then outlines it.
void hull(cairo_t* cr, Rgb base, int wear, Rect box, uint32_t seed,
          const std::function<void()>& inside = {}) {
  // Both cairo_fill and cairo_clip use up the path, and the shape is needed three times: for the
  // fill, the clip and the outline. The caller must have built it before the call.
  cairo_path_t* p = cairo_copy_path(cr);
  set(cr, hull_colour(base, wear));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  // A soft top light and a darker belly give the flat colour some volume.
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  // The gradient spans the box, not the path, so shapes given the same box are lit as one body.
  // For the armoured car's box, top -64 and height 48, the highlight fades out at -42.4 and the
  // shade then deepens down to -16.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, box.y, 0, box.bottom());
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, wear == kWreck ? 0.04 : 0.16);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The clip is still active here, so details may run past the hull's edge. Scorch follows so that
  // soot lies over camouflage and panel lines.
  if (inside) inside();
  if (wear != kNew) paint_scorch(cr, box, seed);
  cairo_restore(cr);
  // The clip is lifted before the outline, or the outer half of the line would be cut off.
  // cairo_restore does not bring back an earlier path, so leftovers are cleared first.
  cairo_new_path(cr);
  cairo_append_path(cr, p);
  set(cr, line_colour(wear));
  cairo_set_line_width(cr, kLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_path_destroy(p);
}

// Scatters n blotches with centres anywhere in the box, so they can spill over its edge; the
// painters call it inside hull's clip. Pass the plain base colour, since wear is applied here.
// Wrecks get none.
void camo(cairo_t* cr, Rect box, Rgb base, int wear, uint32_t seed, int n) {
  if (wear == kWreck) return;
  Random r(seed);
  for (int i = 0; i < n; ++i) {
    double cx = box.x + r.next() * box.w, cy = box.y + r.next() * box.h;
    // In a box 96 by 22 the two radii passed here range from 5.8 to 10.6 and from 2.6 to 4.8. Even
    // blotches are mixed with sand, odd ones are a shade of the base.
    blob(cr, cx, cy, box.w * r.range(0.06, 0.11), box.h * r.range(0.12, 0.22), 0.3, 7,
         seed + i * 7);
    set(cr, hull_colour(i % 2 ? shade(base, 0.72) : mix(base, pal::sand, 0.35), wear), 0.85);
    cairo_fill(cr);
  }
}

void stroke(cairo_t* cr, Rgb c, double w, double alpha = 1) {
  set(cr, c, alpha);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Adds to whatever path is pending, so an unpainted shape left before the call would be stroked
// too.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w,
          double alpha = 1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke(cr, c, w, alpha);
}

void rivets(cairo_t* cr, double x0, double x1, double y, int n, Rgb base) {
  for (int i = 0; i < n; ++i) {
    // Both ends get a rivet: 16 of them from -58 to 58 stand 7.73 apart. The max keeps a single
    // rivet from dividing by zero and puts it at x0.
    double x = x0 + (x1 - x0) * i / std::max(1, n - 1);
    ellipse(cr, x, y, 0.8, 0.8);
    set(cr, shade(base, 0.6));
    cairo_fill(cr);
  }
}

void headlight(cairo_t* cr, double x, double y, double r, int wear) {
  ellipse(cr, x, y, r, r);
  fill_stroke(cr, wear == kNew ? hex(0xf4e9b8) : kGlassDark, line_colour(wear), 0.8);
}

// The chevron is sized from r and its furthest corner lies about 0.82 r from the centre, so it
// stays inside the disc at any size. A hit does not darken the badge, and a wreck has none.
void emblem(cairo_t* cr, double x, double y, double r, int wear) {
  if (wear == kWreck) return;
  ellipse(cr, x, y, r, r);
  fill_stroke(cr, hex(0xe8e2cf), pal::ink, 0.6);
  poly(cr, {{x - r * 0.65, y + r * 0.1},
            {x, y - r * 0.6},
            {x + r * 0.65, y + r * 0.1},
            {x + r * 0.65, y + r * 0.5},
            {x, y - r * 0.05},
            {x - r * 0.65, y + r * 0.5}});
  set(cr, hex(0x9b2b24));
  cairo_fill(cr);
}

// Draws along +x from the pivot at (0, 0), with the muzzle ending at len + 0.5. The length must
// exceed about 14.5, or the bare barrel's width, 0.55 * len - 8, turns negative. For 28 the jacket
// ends at 20.6 and the barrel adds 7.4.
void mg(cairo_t* cr, double len, int wear) {
  Rgb metal = hull_colour(hex(0x3b4045), wear);
  // Ammunition box, receiver, spade grips, barrel jacket with holes and the barrel.
  rounded_rect(cr, -4, 1.5, 7, 5.5, 0.8);
  fill_stroke(cr, hull_colour(kJeep, wear), line_colour(wear), 0.8);
  rounded_rect(cr, -7, -3, 15, 5, 1.2);
  fill_stroke(cr, metal, line_colour(wear), 0.9);
  line(cr, -7, -2, -10, -3.5, metal, 1.4);
  line(cr, -7, 1, -10, 2.5, metal, 1.4);
  rounded_rect(cr, 8, -1.8, len * 0.45, 3.6, 1);
  fill_stroke(cr, shade(metal, 1.2), line_colour(wear), 0.8);
  for (int i = 0; i < 4; ++i) {
    ellipse(cr, 10.5 + i * len * 0.1, 0, 0.6, 0.6);
    set(cr, pal::ink, 0.8);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 8 + len * 0.45, -0.8, len * 0.55 - 8, 1.6);
  fill_stroke(cr, metal, line_colour(wear), 0.6);
  cairo_rectangle(cr, len - 2, -1.3, 2.5, 2.6);
  fill_stroke(cr, metal, line_colour(wear), 0.6);
}

}  // namespace

// Mixes in the charred brown with weight 0.45 for a hit and 0.78 for a wreck; other values return
// the base unchanged. Apply it once per colour, or the darkening doubles up.
Rgb hull_colour(Rgb base, int wear) {
  if (wear == kHit) return mix(base, kCharred, 0.45);
  if (wear == kWreck) return mix(base, kCharred, 0.78);
  return base;
}

// Does not clip: blotches centred near an edge can reach past the rectangle, so set a clip first
// where that matters, as hull does. The blotches scale with the rectangle, while the holes keep a
// fixed range of sizes.
void paint_scorch(cairo_t* cr, Rect r, uint32_t seed) {
  Random g(seed);
  // Soot, a little rust where the paint burnt off, and torn holes.
  for (int i = 0; i < 8; ++i) {
    double cx = r.x + g.next() * r.w, cy = r.y + g.next() * r.h;
    bool rust = i % 4 == 3;
    double k = rust ? 0.5 : 1;
    blob(cr, cx, cy, r.w * g.range(0.07, 0.14) * k, r.h * g.range(0.15, 0.3) * k, 0.35, 8,
         seed + i);
    set(cr, rust ? kRust : hex(0x0d0b0a), rust ? 0.35 : 0.42);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    double cx = r.x + g.range(0.1, 0.9) * r.w, cy = r.y + g.range(0.2, 0.8) * r.h;
    double rad = g.range(1.0, 2.0);
    star(cr, cx, cy, rad * 1.5, rad, 6, g.next() * 3);
    set(cr, hex(0x0b0a09));
    cairo_fill(cr);
  }
}

// Draws round the origin, so the caller translates first, as the jeep's spare wheel does. The rim
// colour is passed plain; wear is applied inside.
void paint_wheel(cairo_t* cr, double r, Rgb rim, int wear, bool military) {
  if (wear != kWreck) {
    ellipse(cr, 0, 0, r, r);
    fill_stroke(cr, kTyre, pal::ink, kLine);
    // Tread blocks round the edge.
    int n = military ? 14 : 18;
    // Each block is drawn at the right-hand edge and turned into place, 25.7 degrees apart for 14
    // blocks. Save and restore keep the turns from adding up. Blocks reach 1.01 r, just over the
    // tyre's edge.
    for (int i = 0; i < n; ++i) {
      double a = 2 * M_PI * i / n;
      cairo_save(cr);
      cairo_rotate(cr, a);
      cairo_rectangle(cr, r * 0.84, -r * 0.07, r * 0.17, r * 0.14);
      set(cr, hex(0x17181b));
      cairo_fill(cr);
      cairo_restore(cr);
    }
  } else {
    // Burnt-out: only a scorched rim and wire remain.
    ellipse(cr, 0, 0, r * 0.86, r * 0.86);
    set(cr, hex(0x1a1715));
    cairo_fill(cr);
  }
  Rgb rc = hull_colour(rim, wear);
  ellipse(cr, 0, 0, r * 0.58, r * 0.58);
  fill_stroke(cr, rc, pal::ink, 0.8);
  ellipse(cr, 0, 0, r * 0.46, r * 0.46);
  set(cr, shade(rc, 0.82));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    double a = 2 * M_PI * i / 5;
    ellipse(cr, std::cos(a) * r * 0.32, std::sin(a) * r * 0.32, r * 0.06, r * 0.06);
    set(cr, shade(rc, 1.35));
    cairo_fill(cr);
  }
  ellipse(cr, 0, 0, r * 0.16, r * 0.16);
  fill_stroke(cr, shade(rc, 0.6), pal::ink, 0.6);
  // A light mark so the turning reads even on a small wheel.
  cairo_rectangle(cr, -r * 0.05, -r * 0.56, r * 0.1, r * 0.2);
  set(cr, shade(rc, 1.5), 0.9);
  cairo_fill(cr);
}

// Unlike paint_wheel, this keeps its full radius when burnt out and only changes the tyre colour;
// the rim is fixed to the tank's paint.
void paint_road_wheel(cairo_t* cr, double r, int wear) {
  ellipse(cr, 0, 0, r, r);
  fill_stroke(cr, wear == kWreck ? hex(0x1a1715) : kTyre, pal::ink, 0.9);
  Rgb rc = hull_colour(kTank, wear);
  ellipse(cr, 0, 0, r * 0.72, r * 0.72);
  fill_stroke(cr, rc, pal::ink, 0.7);
  for (int i = 0; i < 6; ++i) {
    double a = 2 * M_PI * i / 6;
    ellipse(cr, std::cos(a) * r * 0.45, std::sin(a) * r * 0.45, r * 0.08, r * 0.08);
    set(cr, shade(rc, 0.55));
    cairo_fill(cr);
  }
  ellipse(cr, 0, 0, r * 0.2, r * 0.2);
  fill_stroke(cr, shade(rc, 1.3), pal::ink, 0.5);
}

// --- light car with a pintle gun (type 1)

void paint_jeep_back(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  // Dark wheel wells. With y pointing down, the sweep from pi to 2 pi is the upper half of the
  // circle. The radius of 13.2 just fits the 13.5 arches cut out of the front layer, through which
  // the wells show.
  for (double wx : {-29.0, 29.0}) {
    cairo_arc(cr, wx, -11, 13.2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    set(cr, hex(0x1c1d1f));
    cairo_fill(cr);
  }
  // Spare wheel on the tail.
  cairo_save(cr);
  cairo_translate(cr, -49, -22);
  paint_wheel(cr, 7.5, kJeep, wear, true);
  cairo_restore(cr);
  // Gun post and rear seat.
  cairo_rectangle(cr, -27.2, -44, 2.4, 15);
  fill_stroke(cr, hull_colour(hex(0x3b4045), wear), ln, 0.7);
  rounded_rect(cr, -42, -37, 5, 8, 1.5);
  fill_stroke(cr, hull_colour(hex(0x4a3b2a), wear), ln, 0.7);
  if (wear == kWreck) return;
  // The driver: helmet, head and shoulders behind the wind-screen.
  rounded_rect(cr, -3, -37, 11, 14, 3);
  fill_stroke(cr, hull_colour(pal::field_grey, wear), ln, 0.8);
  ellipse(cr, 3, -41, 3.6, 3.8);
  fill_stroke(cr, hull_colour(pal::skin, wear), ln, 0.8);
  cairo_move_to(cr, -1.6, -41.5);
  cairo_curve_to(cr, -1.6, -47.5, 8, -47.5, 8, -41.5);
  cairo_line_to(cr, 9, -41);
  cairo_line_to(cr, -2.6, -41);
  cairo_close_path(cr);
  fill_stroke(cr, hull_colour(hex(0x4c5536), wear), ln, 0.8);
  line(cr, 6, -30, 11, -34, ln, 1.2);  // steering wheel
}

void paint_jeep_front(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  cairo_move_to(cr, -47, -12);
  cairo_line_to(cr, -42.5, -12);
  // cairo_arc joins itself to the current point with a line, so the arch cuts into the sill from
  // below. The sill stops at -42.5 because the arch begins at -29 - 13.5.
  cairo_arc(cr, -29, -11, 13.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 15.5, -12);
  cairo_arc(cr, 29, -11, 13.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 47, -12);
  cairo_line_to(cr, 47.5, -27);
  cairo_line_to(cr, 43, -31);
  cairo_line_to(cr, 12, -31);
  cairo_line_to(cr, 8, -23.5);
  cairo_line_to(cr, -12, -23.5);
  cairo_line_to(cr, -16, -30);
  cairo_line_to(cr, -47, -30);
  cairo_close_path(cr);
  hull(cr, kJeep, wear, {-48, -32, 96, 22}, 11, [&] {
    camo(cr, {-48, -32, 96, 22}, kJeep, wear, 5, 6);
    // Door, hood seam and bonnet grille.
    line(cr, -12, -23.5, -12, -13, ln, 0.7, 0.7);
    line(cr, 8, -23.5, 8, -13, ln, 0.7, 0.7);
    line(cr, 14, -28, 43, -28, ln, 0.6, 0.5);
    for (int i = 0; i < 4; ++i) line(cr, 44.5, -25 + i * 3, 47, -25 + i * 3, ln, 0.6, 0.8);
  });
  headlight(cr, 45, -28.5, 1.6, wear);
  emblem(cr, -28, -22, 3.6, wear);
  // Wind-screen frame (folded up), glass.
  poly(cr, {{9, -31}, {13, -31}, {7.5, -47}, {4, -47}});
  fill_stroke(cr, hull_colour(kJeep, wear), ln, 0.8);
  if (wear != kWreck) {
    poly(cr, {{9.6, -32}, {11.6, -32}, {7.1, -45.5}, {5.2, -45.5}});
    set(cr, kGlass, 0.8);
    cairo_fill(cr);
  }
  // Bumper.
  rounded_rect(cr, 45, -15, 4.5, 3, 1);
  fill_stroke(cr, hull_colour(hex(0x3b4045), wear), ln, 0.7);
}

void paint_jeep_gun(cairo_t* cr, int wear) {
  mg(cr, 28, wear);
}

// --- armoured car with an autocannon (type 2)

void paint_apc(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  Rect box{-62, -64, 124, 48};
  // Turret first (behind the hull's top edge).
  poly(cr, {{-24, -49}, {-20, -62}, {8, -62.5}, {15, -56}, {15, -49}});
  hull(cr, kApc, wear, box, 21, [&] { camo(cr, {-26, -64, 44, 16}, kApc, wear, 9, 3); });
  rounded_rect(cr, -14, -66, 12, 4, 1.5);  // hatch
  fill_stroke(cr, hull_colour(shade(kApc, 0.85), wear), ln, 0.8);
  poly(cr, {{-60, -17}, {-62.5, -38}, {-52, -50}, {18, -50}, {46, -40}, {62.5, -27}, {60.5, -17}});
  hull(cr, kApc, wear, box, 23, [&] {
    camo(cr, {-62, -52, 124, 36}, kApc, wear, 13, 9);
    // Plates, door, vision slits, tools.
    line(cr, 18, -50, 16, -17, ln, 0.7, 0.5);
    line(cr, -52, -50, -52, -17, ln, 0.7, 0.5);
    rounded_rect(cr, -20, -44, 16, 20, 1.5);
    stroke(cr, ln, 0.7, 0.6);
    line(cr, -18, -40, -18, -36, ln, 1.2, 0.7);
    rivets(cr, -58, 58, -20, 16, kApc);
    rivets(cr, -48, 14, -47.5, 10, kApc);
    line(cr, -44, -30, -26, -30, hull_colour(hex(0x6b4a2e), wear), 1.6);  // shovel handle
    rounded_rect(cr, -28, -32.5, 5, 5, 1);
    set(cr, hull_colour(hex(0x3b4045), wear));
    cairo_fill(cr);
  });
  // Driver's vision slit in the glacis.
  poly(cr, {{30, -45.5}, {40, -41.5}, {39.3, -39.8}, {29.3, -43.8}});
  set(cr, wear == kNew ? hex(0x1a1d20) : hex(0x0a0908));
  cairo_fill(cr);
  headlight(cr, 58, -28, 1.8, wear);
  emblem(cr, 2, -34, 4.2, wear);
  // Fenders over the wheels.
  for (double wx : {-40.0, -8.0, 36.0}) {
    // The arcs stop 0.08 pi short of level at both ends, about 3.6 above the axle. The centres
    // repeat the wheel positions given in define_vehicles.
    cairo_arc(cr, wx, -12, 14.5, M_PI * 1.08, M_PI * 1.92);
    stroke(cr, hull_colour(shade(kApc, 0.7), wear), 2.2);
  }
}

void paint_apc_gun(cairo_t* cr, int wear) {
  Rgb metal = hull_colour(hex(0x4b5048), wear), ln = line_colour(wear);
  rounded_rect(cr, -3, -3.5, 7, 7, 1.5);
  fill_stroke(cr, hull_colour(kApc, wear), ln, 0.9);
  cairo_rectangle(cr, 4, -1.6, 32, 3.2);
  fill_stroke(cr, metal, ln, 0.8);
  rounded_rect(cr, 34, -2.4, 7, 4.8, 0.8);
  fill_stroke(cr, shade(metal, 0.8), ln, 0.8);
}

// --- tank (type 3)

void paint_tank_tracks(cairo_t* cr, int wear) {
  rounded_rect(cr, -66, -25, 132, 25, 12);
  fill_stroke(cr, wear == kWreck ? hex(0x1b1917) : hex(0x2f3134), pal::ink, kLine);
  // Track links along the run.
  for (int i = 0; i < 33; ++i) {
    double x = -60 + i * 3.75;
    cairo_rectangle(cr, x, -1.8, 2, 1.8);
    cairo_rectangle(cr, x, -25, 2, 1.8);
  }
  set(cr, hex(0x4a4c50), wear == kWreck ? 0.4 : 0.9);
  cairo_fill(cr);
}

void paint_tank_hull(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  Rect box{-68, -70, 136, 50};
  // Antenna behind the turret.
  line(cr, -30, -58, -36, -86, ln, 0.6, wear == kWreck ? 0.0 : 0.9);
  poly(cr, {{-64, -22}, {-67, -35}, {-45, -42}, {42, -42}, {68, -30}, {66, -22}});
  hull(cr, kTank, wear, box, 31, [&] {
    camo(cr, {-68, -44, 136, 24}, kTank, wear, 17, 8);
    line(cr, -44, -42, -48, -22, ln, 0.6, 0.45);
    line(cr, 42, -42, 46, -22, ln, 0.6, 0.45);
  });
  // Side skirt.
  rounded_rect(cr, -60, -31, 116, 9, 1.5);
  fill_stroke(cr, hull_colour(shade(kTank, 0.85), wear), ln, 0.8);
  rivets(cr, -56, 52, -26.5, 14, kTank);
  // Turret and cupola.
  poly(cr, {{-38, -42}, {-33, -58}, {10, -61}, {27, -52}, {30, -42}});
  // The body is already painted, so the turret's foot lies over the deck line at -42. Both calls
  // share one box, so the light runs from turret roof to hull without a break.
  hull(cr, kTank, wear, box, 33, [&] {
    camo(cr, {-40, -62, 72, 20}, kTank, wear, 19, 4);
    rounded_rect(cr, -10, -53, 9, 5, 1);
    stroke(cr, ln, 0.6, 0.6);
  });
  rounded_rect(cr, -23, -66, 15, 6, 2);
  fill_stroke(cr, hull_colour(shade(kTank, 0.9), wear), ln, 0.9);
  cairo_rectangle(cr, -20, -63.6, 9, 1.2);
  set(cr, hex(0x111315));
  cairo_fill(cr);
  emblem(cr, -14, -49, 4, wear);
  // Stowage box on the turret rear.
  rounded_rect(cr, -44, -54, 8, 9, 1);
  fill_stroke(cr, hull_colour(shade(kTank, 0.8), wear), ln, 0.8);
}

void paint_tank_gun(cairo_t* cr, int wear) {
  Rgb metal = hull_colour(hex(0x565d5d), wear), ln = line_colour(wear);
  rounded_rect(cr, -4, -5, 9, 10, 2);
  fill_stroke(cr, hull_colour(kTank, wear), ln, 0.9);
  // The barrel tapers from 4.8 to 3.2 thick. The two sleeves come afterwards because they sit over
  // it, and the last one ends at 63.
  poly(cr, {{5, -2.4}, {58, -1.6}, {58, 1.6}, {5, 2.4}});
  fill_stroke(cr, metal, ln, 0.8);
  rounded_rect(cr, 28, -3, 9, 6, 2.5);  // fume extractor
  fill_stroke(cr, shade(metal, 1.1), ln, 0.7);
  rounded_rect(cr, 56, -2.8, 7, 5.6, 1);  // muzzle brake
  fill_stroke(cr, shade(metal, 0.8), ln, 0.8);
}

// --- troop lorry (type 4)

void paint_truck_back(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  cairo_arc(cr, 50, -12, 13.8, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  set(cr, hex(0x1c1d1f));
  cairo_fill(cr);
  // Bare canvas hoops over the bed and the front wall of the bed.
  for (double x : {-66.0, -42.0, -18.0, 6.0}) {
    // Each hoop starts at -34, below the planks' top edge at -36, so the front layer hides its
    // foot. It curves over to x + 20 and ends there, with no second leg.
    cairo_move_to(cr, x, -34);
    cairo_line_to(cr, x, -60);
    cairo_curve_to(cr, x, -66, x + 20, -66, x + 20, -60);
    stroke(cr, hull_colour(hex(0x4a4d46), wear), 1.2, wear == kWreck ? 0.5 : 1);
  }
  cairo_rectangle(cr, 24, -46, 5, 12);
  fill_stroke(cr, hull_colour(kTruck, wear), ln, 0.8);
  if (wear == kWreck) return;
  // Rolled canvas on the front hoop.
  rounded_rect(cr, 20, -66, 12, 5, 2.5);
  fill_stroke(cr, kCanvas, ln, 0.8);
}

void paint_truck_front(cairo_t* cr, int wear) {
  Rgb ln = line_colour(wear);
  Rect box{-73, -66, 146, 58};
  // Chassis and fuel tank.
  cairo_rectangle(cr, -70, -17, 140, 5);
  fill_stroke(cr, hull_colour(hex(0x33362f), wear), ln, 0.8);
  rounded_rect(cr, 6, -16, 16, 7, 2);
  fill_stroke(cr, hull_colour(shade(kTruck, 0.8), wear), ln, 0.8);
  // Near side of the bed: planks.
  cairo_rectangle(cr, -72, -36, 100, 19);
  hull(cr, kTruck, wear, box, 41, [&] {
    // Two seams split the side, 19 high, into near thirds at -29.7 and -23.4. Here the camouflage
    // goes on after the lines and can partly cover them.
    for (int i = 1; i < 3; ++i) line(cr, -72, -36 + i * 6.3, 28, -36 + i * 6.3, ln, 0.6, 0.5);
    for (double x : {-47.0, -22.0, 3.0}) line(cr, x, -36, x, -17, ln, 0.9, 0.6);
    camo(cr, {-72, -36, 100, 19}, kTruck, wear, 43, 4);
  });
  rivets(cr, -70, 26, -34, 12, kTruck);
  // Cab with bonnet, cut round the front wheel.
  cairo_move_to(cr, 29, -14);
  cairo_line_to(cr, 29, -61);
  cairo_line_to(cr, 50, -61);
  cairo_line_to(cr, 56, -44);
  cairo_line_to(cr, 70, -41);
  cairo_line_to(cr, 72.5, -30);
  cairo_line_to(cr, 72.5, -14);
  cairo_line_to(cr, 64, -14);
  // The outline is running from right to left, so the arch is swept with falling angles to pass
  // over the wheel; cairo_arc would go round underneath. The 0.14 trim starts it near (63.9,
  // -13.95), almost on the previous point (64, -14).
  cairo_arc_negative(cr, 50, -12, 14, -0.14, -M_PI + 0.14);
  cairo_close_path(cr);
  hull(cr, kTruck, wear, box, 47, [&] {
    camo(cr, {28, -62, 46, 48}, kTruck, wear, 49, 3);
    line(cr, 31, -40, 54, -40, ln, 0.6, 0.5);  // door
    line(cr, 49, -40, 49, -18, ln, 0.6, 0.5);
    line(cr, 56, -44, 56, -18, ln, 0.6, 0.5);
    for (int i = 0; i < 4; ++i) line(cr, 70, -37 + i * 4, 72.5, -37 + i * 4, ln, 0.6, 0.8);
  });
  // Window.
  poly(cr, {{32, -58}, {48, -58}, {52.5, -45}, {32, -45}});
  fill_stroke(cr, wear == kNew ? kGlass : kGlassDark, ln, 0.8);
  if (wear == kNew) {
    poly(cr, {{35, -57}, {39, -57}, {35, -50}});
    set(cr, hex(0xffffff), 0.45);
    cairo_fill(cr);
  }
  headlight(cr, 71, -37, 1.8, wear);
  rounded_rect(cr, 70, -18, 4, 3.5, 1);
  fill_stroke(cr, hull_colour(hex(0x3b4045), wear), ln, 0.7);
  emblem(cr, 40, -30, 3.8, wear);
  // Mud guards over the rear wheels.
  for (double wx : {-56.0, -31.0}) {
    cairo_arc(cr, wx, -12, 14.5, M_PI * 1.1, M_PI * 1.9);
    stroke(cr, hull_colour(shade(kTruck, 0.7), wear), 2.2);
  }
}

void paint_truck_gun(cairo_t* cr, int wear) {
  // The mount is part of the gun drawing, so it slides with the recoil. Drawn first, it lies
  // behind the receiver, with its top at -3.
  cairo_arc(cr, 0, 3, 6, M_PI, 2 * M_PI);  // ring mount
  stroke(cr, hull_colour(hex(0x3b4045), wear), 1.4);
  mg(cr, 24, wear);
}

}  // namespace art::veh
