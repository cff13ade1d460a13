// Sky, hills and ground of the four sceneries.
#include <cmath>
#include <vector>

#include "art/scenery_paint.h"

namespace art::scen {

using namespace art::world;

// Paints the still backdrop of a scenery, from the sky down to the grass, in the colours and
// details of one mood. look_of gives the palette used by both painters here and by the house, and
// mood_tag gives the suffix for its symbol names. paint_sky_and_hills works from back to front,
// and paint_ground covers what lies below the horizon, so it belongs on top. Random details are
// seeded from the mood's number, which keeps a scene the same on each repaint but means that
// reordering Mood would rearrange the scenes.
Look look_of(Mood m) {
  switch (m) {
    case Mood::summer:
      // The values are positional and must follow the order of the fields in Look. Summer leaves
      // out the last two, so snow and lit keep their default of false.
      return {hex(0x6fb0e3), hex(0xd6ecf7), hex(0x93b7a6), hex(0x6f9f57),
              hex(0x83b257), hex(0x5b8a3b), hex(0xcdb382), hex(0xeadfc6),
              hex(0xa4433a), hex(0x6b4a32), hex(0x8fb8d0)};
    case Mood::dusk:
      return {hex(0x2f3566), hex(0xf6b77a), hex(0x7b5a7a), hex(0x8a6a55), hex(0xc9a45a),
              hex(0x8e6c3a), hex(0xb88d5c), hex(0xe7c9a4), hex(0x8f3b33), hex(0x5a3b2a),
              hex(0xffd27a), false,         true};
    case Mood::winter:
      // Winter is the one look with snow, which also turns on the white caps of the house's roof
      // and chimney.
      return {hex(0x9fb0c4), hex(0xe7edf2), hex(0xc3cfdb), hex(0xdfe6ee), hex(0xf2f5f8),
              hex(0xcdd7e2), hex(0xb8b2a8), hex(0xd9d0bf), hex(0x7f4a40), hex(0x5a4436),
              hex(0xa9c3d6), true,          false};
    case Mood::night:
    default:
      return {hex(0x0e1428), hex(0x34425f), hex(0x243049), hex(0x2b3a3a), hex(0x3f4d3a),
              hex(0x262f24), hex(0x4a4a42), hex(0x8f8a80), hex(0x4a2c2a), hex(0x3a2c22),
              hex(0xffc860), false,         true};
  }
}

// The tag becomes part of the names dom_<tag> and ruiny_<tag>, so a change here renames those
// symbols. Night is reached through the default, as in look_of.
std::string mood_tag(Mood m) {
  switch (m) {
    case Mood::summer:
      return "leto";
    case Mood::dusk:
      return "vecer";
    case Mood::winter:
      return "zima";
    default:
      return "noc";
  }
}

namespace {

// A hill line across the view: smooth bumps from left to right, filled down to `bottom`.
void hills(cairo_t* cr, double base, double amp, int bumps, uint32_t seed, double bottom) {
  Random r(seed);
  std::vector<Point> pts;
  // Five bumps give n = 11 and twelve points. Odd points are crests and even ones dips, so the
  // line starts in a dip and ends on a crest, both 40 units outside the view.
  int n = bumps * 2 + 1;
  for (int i = 0; i <= n; ++i) {
    double x = kLeft - 40 + (kRight - kLeft + 80) * i / n;
    // Crests rise by 60 to 100 % of amp and dips by at most 30 %, so a crest stays above its
    // neighbouring dips.
    double y = base - (i % 2 ? amp * r.range(0.6, 1.0) : amp * r.range(0.0, 0.3));
    pts.push_back({x, y});
  }
  cairo_new_path(cr);
  smooth_open(cr, pts);
  // Only the path is built here; the caller chooses the colour and fills it.
  cairo_line_to(cr, kRight + 40, bottom);
  cairo_line_to(cr, kLeft - 40, bottom);
  cairo_close_path(cr);
}

// Three lobes, a crown and two lower ones at its sides, go into one path and are filled together.
// They use seed, seed + 1 and seed + 2.
void tree_clump(cairo_t* cr, double x, double y, double s, Rgb c, uint32_t seed) {
  blob(cr, x, y - s * 0.6, s * 0.9, s * 0.75, 0.2, 8, seed);
  blob(cr, x - s * 0.7, y - s * 0.35, s * 0.6, s * 0.5, 0.2, 7, seed + 1);
  blob(cr, x + s * 0.75, y - s * 0.3, s * 0.65, s * 0.5, 0.2, 7, seed + 2);
  set(cr, c);
  cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double y, double h, Rgb c, bool snow) {
  poly(cr, {{x, y - h}, {x + h * 0.3, y}, {x - h * 0.3, y}});
  set(cr, c);
  cairo_fill(cr);
  if (snow) {
    // At 0.6 of the height the tree is 0.3 * 0.4 = 0.12 of h wide on each side, so the cap's
    // corners lie exactly on its edges.
    poly(cr,
         {{x, y - h}, {x + h * 0.12, y - h * 0.6}, {x, y - h * 0.66}, {x - h * 0.12, y - h * 0.6}});
    set(cr, hex(0xf4f7fa), 0.9);
    cairo_fill(cr);
  }
}

void sun(cairo_t* cr, double x, double y, double r, Rgb core, Rgb glow, double glow_r) {
  // The glow goes first, under the disc, and fades to nothing at glow_r so that its circle has no
  // visible rim.
  cairo_arc(cr, x, y, glow_r, 0, 2 * M_PI);
  fill_radial(cr, x, y, glow_r, glow, 0.55, glow, 0);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set(cr, core);
  cairo_fill(cr);
}

void windmill(cairo_t* cr, double x, double y, Rgb c) {
  poly(cr, {{x - 9, y}, {x - 5, y - 46}, {x + 5, y - 46}, {x + 9, y}});
  set(cr, c);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Points are transformed as they are added, and cairo's restore does not discard the path. The
    // four sails therefore collect in one path, each a quarter turn on, and the fill after the
    // loop paints them together.
    cairo_save(cr);
    cairo_translate(cr, x, y - 44);
    cairo_rotate(cr, 0.4 + i * M_PI / 2);
    cairo_rectangle(cr, 0, -1.2, 34, 2.4);
    cairo_rectangle(cr, 10, 1.2, 24, 5);
    cairo_restore(cr);
  }
  set(cr, c);
  cairo_fill(cr);
}

}  // namespace

void paint_sky_and_hills(cairo_t* cr, Mood m) {
  Look l = look_of(m);
  const double W = kRight - kLeft;
  // The sky reaches 40 units below the horizon so that no gap is left behind the hills.
  cairo_rectangle(cr, kLeft, kTop, W, kHorizon - kTop + 40);
  if (m == Mood::dusk) {
    // Dusk needs a third colour in the middle, which the two-colour fill_vgradient cannot give, so
    // the pattern is built by hand.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kTop, 0, kHorizon);
    cairo_pattern_add_color_stop_rgb(p, 0, l.sky_top.r, l.sky_top.g, l.sky_top.b);
    Rgb pink = hex(0xd98a8a);
    cairo_pattern_add_color_stop_rgb(p, 0.55, pink.r, pink.g, pink.b);
    cairo_pattern_add_color_stop_rgb(p, 1, l.sky_bottom.r, l.sky_bottom.g, l.sky_bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source; this gives up the one from the create
    // call.
    cairo_pattern_destroy(p);
  } else {
    fill_vgradient(cr, kTop, l.sky_top, kHorizon, l.sky_bottom);
  }

  Random r(int(m) * 17 + 3);
  switch (m) {
    case Mood::summer:
      sun(cr, -640, -290, 26, hex(0xfff6cf), hex(0xfff2b0), 90);
      for (int i = 0; i < 6; ++i)
        cloud(cr, kLeft + 80 + i * 165 + r.range(-30, 30), -300 + r.range(-30, 60),
              r.range(90, 150), r.range(30, 44), hex(0xffffff), hex(0xdce9f2), 0.95, 40 + i);
      break;
    case Mood::dusk:
      sun(cr, -330, -118, 36, hex(0xffe3a0), hex(0xffc27a), 160);
      for (int i = 0; i < 5; ++i)
        cloud(cr, kLeft + 60 + i * 200 + r.range(-40, 40), -250 + r.range(-50, 50),
              r.range(140, 220), r.range(14, 22), hex(0xf2a27e), hex(0x9c5a72), 0.85, 60 + i);
      break;
    case Mood::winter:
      sun(cr, -520, -260, 22, hex(0xf7f7f2), hex(0xffffff), 70);
      for (int i = 0; i < 5; ++i)
        cloud(cr, kLeft + 60 + i * 200 + r.range(-40, 40), -290 + r.range(-40, 80),
              r.range(180, 260), r.range(40, 60), hex(0xeef2f6), hex(0xb9c5d2), 0.8, 80 + i);
      break;
    case Mood::night:
      // Moon, stars, a red glow of fires behind the far hills and heavy clouds.
      for (int i = 0; i < 70; ++i) {
        ellipse(cr, kLeft + r.next() * W, kTop + r.next() * 220, 0.9, 0.9);
        set(cr, hex(0xdfe6ff), r.range(0.3, 0.9));
        cairo_fill(cr);
      }
      sun(cr, -480, -250, 20, hex(0xe9eef6), hex(0xa9b8d8), 80);
      // A darker disc, shifted by (8, -6), shades part of the moon.
      cairo_arc(cr, -472, -256, 17, 0, 2 * M_PI);
      set(cr, l.sky_top, 0.35);
      cairo_fill(cr);
      cairo_rectangle(cr, kLeft, -170, W, 130);
      // The upper colour is the same as the night look's sky_bottom, so the glow rises out of the
      // sky without a hard edge.
      fill_vgradient(cr, -170, hex(0x34425f), -55, hex(0xb0583a), 0.7);
      for (int i = 0; i < 6; ++i)
        cloud(cr, kLeft + 40 + i * 170 + r.range(-30, 30), -280 + r.range(-60, 60),
              r.range(200, 280), r.range(40, 60), hex(0x3a4563), hex(0x151b2e), 0.92, 90 + i);
      break;
  }

  // Far hills, then nearer ones, each with their own details.
  hills(cr, -95, 55, 5, int(m) * 5 + 1, kHorizon + 40);
  set(cr, l.far_hills);
  cairo_fill(cr);
  if (m == Mood::dusk) windmill(cr, -430, -120, shade(l.far_hills, 0.75));
  hills(cr, -60, 38, 7, int(m) * 5 + 2, kHorizon + 40);
  fill_vgradient(cr, -110, l.near_hills, kHorizon, shade(l.near_hills, 0.88));
  // A separate generator, so changing the clouds or stars above does not move the trees.
  Random d(int(m) * 29 + 7);
  for (int i = 0; i < 14; ++i) {
    double x = kLeft + 30 + d.next() * (W - 60), y = -62 + d.range(-10, 8);
    switch (m) {
      case Mood::summer:
        tree_clump(cr, x, y, d.range(8, 14), hex(0x4d7a3c), 300 + i);
        break;
      case Mood::dusk:
        tree_clump(cr, x, y, d.range(6, 10), hex(0x5e4a43), 320 + i);
        break;
      case Mood::winter:
        // Three pines stand 9 apart, but each is 12 to 18 wide at the foot, so they overlap into a
        // group.
        for (int k = 0; k < 3; ++k) pine(cr, x + k * 9, y, d.range(20, 30), hex(0x4c6a5e), true);
        break;
      case Mood::night:
        tree_clump(cr, x, y, d.range(8, 13), hex(0x1b2530), 340 + i);
        break;
    }
  }
  if (m == Mood::night) {
    // Burning farm on the horizon.
    cairo_save(cr);
    // paint_fire takes no position, so the origin is moved to the farm and put back afterwards.
    cairo_translate(cr, -560, -60);
    paint_fire(cr, 22, 26, 0.3, 7);
    cairo_restore(cr);
  }
}

void paint_ground(cairo_t* cr, Mood m) {
  Look l = look_of(m);
  const double W = kRight - kLeft + 80;
  // The ground's top edge is level, so its box starts exactly at the horizon.
  cairo_rectangle(cr, kLeft - 40, kHorizon, W, kBottom - kHorizon + 20);
  fill_vgradient(cr, kHorizon, l.ground_top, kBottom, l.ground_bottom);

  Random r(int(m) * 13 + 5);
  // Field stripes towards the horizon.
  if (m == Mood::dusk) {
    for (int i = 0; i < 18; ++i) {
      // The power 1.6 widens the gaps towards the viewer: the first stripe is at y -49, the tenth
      // (i = 9) near 68 and the last near 275, while the thickness grows from 2 to 10.5.
      double y = kHorizon + 6 + std::pow(i / 18.0, 1.6) * (kBottom - kHorizon);
      cairo_rectangle(cr, kLeft - 40, y, W, 2 + i * 0.5);
      set(cr, hex(0x9c7a3e), 0.35);
      cairo_fill(cr);
    }
  }
  // The road from the far left up to the house.
  cairo_move_to(cr, kLeft - 40, 40);
  cairo_curve_to(cr, -560, 10, -420, 120, -250, 100);
  cairo_curve_to(cr, -150, 90, -80, 95, -40, 96);
  // The path turns here and follows the lower edge back, so the road narrows from 52 units at the
  // far left to 34 by the house.
  cairo_line_to(cr, -40, 130);
  cairo_curve_to(cr, -120, 132, -200, 140, -260, 150);
  cairo_curve_to(cr, -430, 178, -560, 70, kLeft - 40, 92);
  cairo_close_path(cr);
  set(cr, l.road, m == Mood::night ? 0.5 : 0.75);
  cairo_fill(cr);
  // Ruts.
  for (double off : {12.0, 38.0}) {
    cairo_move_to(cr, kLeft - 40, 40 + off);
    // The ruts copy the road's upper edge, with the offset shrinking to 0.7 as the road narrows:
    // 38 becomes about 27, still inside the final 34.
    cairo_curve_to(cr, -560, 10 + off, -420, 120 + off * 0.9, -250, 100 + off * 0.8);
    cairo_curve_to(cr, -150, 90 + off * 0.75, -80, 95 + off * 0.7, -40, 96 + off * 0.7);
    set(cr, shade(l.road, 0.8), 0.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }

  // Grass tufts, stones, flowers or snow drifts, denser towards the viewer.
  for (int i = 0; i < 260; ++i) {
    // A power below 1 pushes values up: a draw of 0.5 becomes 0.62 and lands near y 167 instead of
    // 126.
    double y = kHorizon + 4 + std::pow(r.next(), 0.7) * (kBottom - kHorizon);
    double x = kLeft - 30 + r.next() * (W - 20);
    // Size goes from about 0.6 at the horizon to 2.2 at the bottom, for perspective.
    double s = 0.6 + (y - kHorizon) / (kBottom - kHorizon) * 1.6;
    // Each pass takes three numbers from r whichever branch follows, so changing what one kind
    // looks like leaves the other places alone.
    int kind = int(r.next() * 10);
    if (m == Mood::winter) {
      blob(cr, x, y, 7 * s, 2 * s, 0.3, 6, 900 + i);
      set(cr, hex(0xffffff), 0.55);
      cairo_fill(cr);
      if (kind < 2) {
        for (int k = -1; k <= 1; ++k) {
          cairo_move_to(cr, x + k * 1.5 * s, y);
          cairo_line_to(cr, x + k * 3 * s, y - 6 * s);
        }
        set(cr, hex(0x6b5a48), 0.8);
        cairo_set_line_width(cr, 0.7 * s);
        cairo_stroke(cr);
      }
      continue;
    }
    if (kind < 6) {
      Rgb tuft = shade(l.ground_top, m == Mood::night ? 0.7 : 0.78);
      for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, x + k * 0.8 * s, y);
        // The middle blade is 6 units high before scaling, the others 4.
        cairo_line_to(cr, x + k * 1.8 * s, y - (4 + (k == 0) * 2) * s);
      }
      set(cr, tuft);
      cairo_set_line_width(cr, 0.8 * s);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    } else if (kind < 8) {
      blob(cr, x, y, 2.6 * s, 1.7 * s, 0.25, 6, 700 + i);
      fill_stroke(cr, m == Mood::night ? hex(0x4d5250) : hex(0x9a968c), pal::ink, 0.4);
    } else if (m == Mood::summer) {
      // Kinds 8 and 9 are flowers in summer. At dusk kind 9 becomes a hay bale on the nearer
      // ground, and at night neither draws anything.
      ellipse(cr, x, y - 1, 1.2 * s, 1.2 * s);
      set(cr, kind == 8 ? hex(0xf5e06a) : hex(0xf2f2f2));
      cairo_fill(cr);
    } else if (m == Mood::dusk && kind == 9 && y > 0) {
      // Hay bales.
      ellipse(cr, x, y - 4 * s, 6 * s, 4.5 * s);
      fill_stroke(cr, hex(0xd9b46a), pal::ink, 0.6);
      cairo_arc(cr, x + 1.5 * s, y - 4 * s, 2.5 * s, 0, 2 * M_PI);
      set(cr, hex(0xb28a44));
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
  }
  // A fence along the far field.
  if (m != Mood::night) {
    for (int i = 0; i < 26; ++i) {
      double x = -800 + i * 24;
      // Posts stop at -272, the last step before -260, where the rails end.
      if (x > -260) break;
      cairo_rectangle(cr, x, -40, 2, 12);
    }
    set(cr, m == Mood::winter ? hex(0x6b5a48) : hex(0x7a5a3c));
    cairo_fill(cr);
    cairo_rectangle(cr, -800, -37, 540, 1.2);
    cairo_rectangle(cr, -800, -32, 540, 1.2);
    cairo_fill(cr);
  }
}

}  // namespace art::scen
