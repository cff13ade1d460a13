// The house `dom` (its collapse runs from frame 2 to 30; it hides at 31) and the ruins `ruiny`.
#include <cmath>
#include <string>

#include "art/scenery_paint.h"
#include "stage/clip.h"

namespace art::scen {

using namespace art::world;

namespace {

// Paints the house in pieces, and the ruins left after it, then registers both as symbols for one
// mood. define_house takes the mood's colours from look_of and wraps the painters in drawings for
// the chimney, two wall halves and two roof halves. Each piece gets its own 31-key track, so the
// pieces can fall at different times. Fire, dust and a moving explosion spot share that timeline,
// and scripts stop the clip on frames 1 and 31. House space has y growing downwards from the base,
// so heights are negative.
constexpr double kHalfW = 95, kWallH = 110, kEave = 105, kPeak = 178;
constexpr double kOverlap = 1;  // how far the right half reaches under the left one

// The rectangle given is the glass alone. Shutters reach 7 units past it on both sides and the
// sill 3 below, so callers must leave that much wall free.
void window(cairo_t* cr, const Look& l, double x, double y, double w, double h) {
  // Shutters, frame, panes.
  cairo_rectangle(cr, x - 7, y, 6, h);
  cairo_rectangle(cr, x + w + 1, y, 6, h);
  fill_stroke(cr, l.trim, pal::ink, 0.8);
  cairo_rectangle(cr, x, y, w, h);
  fill_stroke(cr, l.lit ? l.window : l.window, pal::ink, 1.2);
  // A lit window gets a glow that fades into the window colour at radius w; an unlit one gets a
  // pale triangular reflection instead.
  if (l.lit) {
    cairo_rectangle(cr, x, y, w, h);
    fill_radial(cr, x + w / 2, y + h / 2, w, hex(0xfff3c4), 0.8, l.window, 0);
  } else {
    poly(cr, {{x + 2, y + 2}, {x + w * 0.45, y + 2}, {x + 2, y + h * 0.5}});
    set(cr, hex(0xffffff), 0.4);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  set(cr, l.trim);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - 3, y + h, w + 6, 3);
  fill_stroke(cr, shade(l.wall, 0.8), pal::ink, 0.6);
}

}  // namespace

void paint_house_walls(cairo_t* cr, const Look& l, int side) {
  double x0 = side == 0 ? -kHalfW : 0, x1 = side == 0 ? 0 : kHalfW;
  // The right half reaches a unit under the left one's edge: two soft edges meeting at the
  // middle would let the sky show through as a thin seam.
  const double under = side == 0 ? 0 : kOverlap;
  // For the right half this gives x from -1 and width 96, so the overlap widens the wall to the
  // left while its outer edge stays at 95.
  cairo_rectangle(cr, x0 - under, -kWallH, x1 - x0 + under, kWallH);
  fill_vgradient(cr, -kWallH, l.wall, 0, shade(l.wall, 0.9));
  // Plaster cracks and stones showing through.
  Random r(side + 3);
  for (int i = 0; i < 5; ++i) {
    // Patches start between y -100 and -20 and are at most 5 high, so they end above the footing,
    // whose top is at -14.
    double x = x0 + 8 + r.next() * (x1 - x0 - 16), y = -kWallH + 10 + r.next() * 80;
    rounded_rect(cr, x, y, r.range(6, 10), r.range(3, 5), 1.2);
    set(cr, shade(l.wall, 0.82));
    cairo_fill(cr);
  }
  // Stone footing.
  for (int i = 0; i < 7; ++i) {
    double w = (x1 - x0) / 7;
    // Seven stones share 95 units, about 13.6 each; taking 1 off the width leaves half a unit of
    // gap at either end.
    rounded_rect(cr, x0 + i * w + 0.5, -14, w - 1, 13.5, 2);
    fill_stroke(cr, i % 2 ? pal::stone : shade(pal::stone, 1.1), pal::ink, 0.6);
  }
  if (side == 0) {
    // Door and a window.
    cairo_rectangle(cr, -74, -64, 26, 64);
    fill_stroke(cr, l.trim, pal::ink, 1.2);
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, -71 + i * 7.5, -60, 5.5, 56);
      set(cr, shade(l.trim, 1.15));
      cairo_fill(cr);
    }
    ellipse(cr, -52, -32, 1.4, 1.4);
    set(cr, hex(0xd9b44a));
    cairo_fill(cr);
    window(cr, l, -32, -84, 22, 30);
  } else {
    // With shutters the two windows cover x 7 to 43 and 51 to 87, which keeps them apart and
    // inside the half wall of 95.
    window(cr, l, 14, -84, 22, 30);
    window(cr, l, 58, -84, 22, 30);
  }
  // Outline the outer edges only: the two halves meet without a seam.
  double outer = side == 0 ? x0 : x1, inner = side == 0 ? x1 : x0;
  // The path starts and ends at the middle and is left open, so no stroke runs down the join.
  cairo_move_to(cr, inner, -kWallH);
  cairo_line_to(cr, outer, -kWallH);
  cairo_line_to(cr, outer, 0);
  cairo_line_to(cr, inner, 0);
  set(cr, pal::ink);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
}

void paint_house_roof(cairo_t* cr, const Look& l, int side) {
  double s = side == 0 ? -1 : 1;
  const double inner = side == 0 ? 0 : -kOverlap;  // as the walls, no seam at the ridge
  poly(cr, {{inner, -kPeak}, {s * kEave, -kWallH}, {inner, -kWallH}});
  // The outline is needed again as the clip for tiles and snow. The copy belongs to this function
  // and has to be released with cairo_path_destroy below.
  cairo_path_t* p = cairo_copy_path(cr);
  fill_vgradient(cr, -kPeak, shade(l.roof, 1.12), -kWallH, shade(l.roof, 0.85));
  // A clip can only be narrowed, so this save and its restore are what lift it again. The outline
  // and barge board come after the restore because their strokes reach outside the triangle.
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  // Rows of tiles.
  for (int row = 0; row < 9; ++row) {
    double y = -kPeak + 8 + row * 7.6;
    for (int k = 0; k < 16; ++k) {
      // Odd rows shift by 3.5, half a tile, for a staggered bond. The last column, k = 15, lands
      // on the eave at 105, and s mirrors the pattern for the left half.
      double x = s * (k * 7 + (row % 2) * 3.5);
      cairo_arc(cr, x, y, 3.8, 0, M_PI);
      set(cr, shade(l.roof, 0.72), 0.8);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  if (l.snow) {
    // A thick cap of snow along the slope (half of the stroke falls inside the clip).
    cairo_move_to(cr, 0, -kPeak);
    cairo_line_to(cr, s * kEave, -kWallH);
    set(cr, hex(0xf6f9fc));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
      // Lumps sit 7.5 below the slope line and reach 9.7 to 11.7 below it. The cap's own lower
      // edge is about 9.5 below, so they make it uneven.
      double t = (i + 0.5) / 12, x = s * kEave * t, y = -kPeak + (kPeak - kWallH) * t;
      ellipse(cr, x, y + 7.5, 4, 2.2 + (i % 3));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  cairo_path_destroy(p);
  cairo_move_to(cr, 0, -kPeak);
  cairo_line_to(cr, s * kEave, -kWallH);
  cairo_line_to(cr, 0, -kWallH);
  set(cr, pal::ink);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // Barge board along the roof's edge, and the beam under the eaves.
  cairo_move_to(cr, 0, -kPeak);
  cairo_line_to(cr, s * (kEave + 2), -kWallH + 1);
  set(cr, l.trim);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  // The left beam runs from -95 to 0. The right one starts at -1 and is 96 wide, overlapping like
  // the walls.
  cairo_rectangle(cr, side == 0 ? -kHalfW : inner, -kWallH, kHalfW - inner, 4);
  fill_stroke(cr, l.trim, pal::ink, 0.6);
  if (side == 0) {
    // A round attic vent.
    ellipse(cr, -36, -132, 6, 6);
    fill_stroke(cr, l.lit ? l.window : shade(l.trim, 0.6), pal::ink, 1);
  }
}

void paint_house_chimney(cairo_t* cr, const Look& l) {
  // The foot at -130 lies lower than the roof slope, which is at about -152 to -142 here, so the
  // roof has to be painted over it to hide the end.
  cairo_rectangle(cr, 40, -172, 15, 42);
  fill_stroke(cr, hex(0x9a5a46), pal::ink, kLine);
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(cr, 40, -172 + i * 7);
    cairo_line_to(cr, 55, -172 + i * 7);
  }
  set(cr, hex(0x6e3f31), 0.8);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, 38, -176, 19, 5);
  fill_stroke(cr, shade(pal::stone, 0.9), pal::ink, 0.8);
  if (l.snow) {
    rounded_rect(cr, 37, -180, 21, 5, 2.5);
    set(cr, hex(0xf6f9fc));
    cairo_fill(cr);
  }
}

void paint_ruins(cairo_t* cr, const Look& l) {
  // Broken wall stub with a window hole.
  poly(
      cr,
      {{-96, 0}, {-96, -78}, {-86, -84}, {-80, -70}, {-70, -76}, {-62, -52}, {-50, -40}, {-44, 0}});
  fill_stroke(cr, shade(l.wall, 0.7), pal::ink, kLine);
  // The hole is a dark patch over the wall, not a real opening, so nothing behind the ruins shows
  // through.
  cairo_rectangle(cr, -84, -60, 14, 18);
  set(cr, hex(0x1e1a18));
  cairo_fill(cr);
  // Charred beams.
  const double beams[][4] = {{-40, -10, 40, -55}, {10, -6, 70, -46}, {-10, -8, -60, -48}};
  for (auto& b : beams) {
    cairo_move_to(cr, b[0], b[1]);
    cairo_line_to(cr, b[2], b[3]);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, narrower stroke: 4.5 over 6.5 leaves an ink rim 1 unit wide
    // on each side.
    cairo_stroke_preserve(cr);
    set(cr, hex(0x3a2a20));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }
  // Rubble mound of stones, bricks and tiles.
  cairo_move_to(cr, -112, 2);
  cairo_curve_to(cr, -90, -30, -40, -46, 0, -40);
  cairo_curve_to(cr, 40, -36, 90, -22, 114, 2);
  cairo_close_path(cr);
  fill_vgradient(cr, -46, shade(l.wall, 0.75), 2, shade(l.wall, 0.5));
  // One generator feeds the whole loop, so adding or removing a draw for one piece moves the
  // pieces after it.
  Random r(77);
  for (int i = 0; i < 70; ++i) {
    double x = r.range(-105, 105);
    // A parabola follows the mound: -40 in the middle and about -4.8 at x = 105. With x kept
    // within 105, top + 2 stays below zero and the range for y is never reversed.
    double top = -40 * (1 - std::pow(x / 112, 2));
    double y = r.range(top + 2, 0);
    int kind = int(r.next() * 3);
    Rgb c = kind == 0 ? pal::stone : kind == 1 ? hex(0x9a5a46) : l.roof;
    c = shade(c, r.range(0.7, 1.05));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, r.range(-0.6, 0.6));
    if (kind == 0)
      blob(cr, 0, 0, r.range(3, 6), r.range(2.5, 4), 0.25, 6, 1000 + i);
    else
      rounded_rect(cr, -4, -2, 8, 4, 0.8);
    fill_stroke(cr, c, pal::ink, 0.6);
    cairo_restore(cr);
  }
  if (l.snow) {
    cairo_move_to(cr, -90, -26);
    cairo_curve_to(cr, -50, -44, 10, -46, 60, -30);
    cairo_curve_to(cr, 20, -38, -40, -36, -90, -26);
    set(cr, hex(0xf6f9fc), 0.8);
    cairo_fill(cr);
  }
}

void define_house(stage::Library& lib, Mood m) {
  const Look l = look_of(m);
  const std::string tag = mood_tag(m);
  const std::string id = "w/dom/" + tag;
  // One box serves the five falling pieces: x -111 to 111 and y -184 to 2. It has to hold the
  // chimney's snow at -180 and the barge boards at 107 plus half their stroke.
  const Rect box{-kEave - 6, -kPeak - 6, 2 * kEave + 12, kPeak + 8};

  auto& s = lib.define("dom_" + tag, 31);
  // Each piece: its drawing in house space and its fall (pivot, turn, drop, fade, squash).
  struct Fall {
    Point pivot;
    int start, end;
    double turn, drop_x, drop_y;
    // Opaque before fade0, invisible from fade1 on, and linear in between.
    int fade0, fade1;
    double squash;  // scale y at the end (walls sink into their rubble)
  };
  auto add_piece = [&](stage::DrawingPtr d, const Fall& f, uint32_t seed) {
    auto& t = s.add_drawing("", d, 1, 31);
    t.keys.clear();
    Random r(seed);
    for (int fr = 1; fr <= 31; ++fr) {
      // Progress is held at 0 up to start and at 1 from end, so equal values give a jump and never
      // a division by zero. For the left roof (7 to 20), frame 13 gives 6/13, or 0.21 once
      // squared, which is a turn of about 6 degrees.
      double u = fr <= f.start ? 0 : fr >= f.end ? 1 : double(fr - f.start) / (f.end - f.start);
      u = u * u;  // falling things speed up
      double th = f.turn * u * M_PI / 180;
      double sy = 1 + (f.squash - 1) * u;
      // The sideways shake shrinks from about 2.4 units on frame 2 to 0.5 on frame 24. Frame 1 has
      // none and no piece starts before frame 3, so the resting house is undisturbed.
      double shake = fr >= 2 && fr <= 24 ? (r.next() * 2 - 1) * 2.6 * (1 - fr / 30.0) : 0;
      // Turn round the pivot: the piece's origin moves so that the pivot stays put.
      double px = f.pivot.x, py = f.pivot.y * sy;
      // The point is scaled, then turned, and the origin takes up the difference. At its end the
      // chimney's origin is near (-100, -149) before the drop; its pivot (47, -140) has not moved,
      // and the drop then takes it to (77, 10).
      double ox = px - (std::cos(th) * px - std::sin(th) * py);
      double oy = f.pivot.y - (std::sin(th) * px + std::cos(th) * py);
      double a = fr < f.fade0    ? 1
                 : fr >= f.fade1 ? 0
                                 : 1 - double(fr - f.fade0) / (f.fade1 - f.fade0);
      t.keys.push_back(
          at_frame(fr, ox + f.drop_x * u + shake, oy + f.drop_y * u, 1, sy, f.turn * u, a));
    }
  };
  auto piece = [&](const std::string& part, std::function<void(cairo_t*)> p) {
    return stage::make_drawing(id + "/" + part, box, std::move(p));
  };
  add_piece(piece("chimney", [l](cairo_t* cr) { paint_house_chimney(cr, l); }),
            {{47, -140}, 3, 12, 75, 30, 150, 11, 14, 1}, 1);
  // The walls turn on their outer bottom corners and lean outwards while sinking to about a third
  // of their height.
  add_piece(piece("wall0", [l](cairo_t* cr) { paint_house_walls(cr, l, 0); }),
            {{-kHalfW, 0}, 13, 30, -6, -8, 0, 24, 31, 0.3}, 2);
  add_piece(piece("wall1", [l](cairo_t* cr) { paint_house_walls(cr, l, 1); }),
            {{kHalfW, 0}, 15, 30, 5, 10, 0, 25, 31, 0.25}, 3);
  // The roof halves turn on their eaves in opposite directions, so the ridge swings down between
  // the walls. They start at frames 7 and 9, before the walls give way at 13 and 15.
  add_piece(piece("roof0", [l](cairo_t* cr) { paint_house_roof(cr, l, 0); }),
            {{-kEave, -kWallH}, 7, 20, 30, 10, 70, 19, 26, 1}, 4);
  add_piece(piece("roof1", [l](cairo_t* cr) { paint_house_roof(cr, l, 1); }),
            {{kEave, -kWallH}, 9, 22, -26, -10, 80, 21, 28, 1}, 5);

  // Fire breaking out and dust rolling from the base.
  {
    auto& t = s.add_symbol("", "vrak_ohen02_mc", 4, 30);
    t.keys.clear();
    for (int fr = 4; fr <= 30; ++fr) {
      double u = (fr - 4) / 26.0;
      // Grows from 0.5 to 1.8 along a quarter sine, reaching full size at u = 1/1.4, about frame
      // 23, and then holds.
      double sc = 0.5 + 1.3 * std::sin(std::min(1.0, u * 1.4) * M_PI / 2);
      t.keys.push_back(at_frame(fr, -10, -40 + u * 30, sc, sc, 0, fr > 26 ? (30 - fr) / 4.0 : 1));
    }
  }
  Random r(11);
  for (int i = 0; i < 6; ++i) {
    double x = -90 + i * 36 + r.range(-8, 8);
    auto d =
        stage::make_drawing(id + "/dust" + std::to_string(i), {-40, -40, 80, 80}, [i](cairo_t* cr) {
          blob(cr, 0, 0, 32, 26, 0.2, 9, 600 + i);
          fill_radial(cr, -8, -8, 40, hex(0xb9ab95), 0.95, hex(0x8c8070), 0.85);
        });
    auto& t = s.add_drawing("", d, 8 + i, 31);
    t.keys.clear();
    for (int fr = 8 + i; fr <= 31; ++fr) {
      // Puff i starts on frame 8 + i, and the divisor shrinks by the same i, so the puffs all
      // reach u = 1 on frame 31.
      double u = (fr - 8 - i) / double(23 - i);
      t.keys.push_back(at_frame(fr, x, -10 - u * 40, 0.4 + u * 1.2, 0.4 + u * 1.0, 0,
                                u < 0.6 ? 1 : 1 - (u - 0.6) / 0.4));
    }
  }

  // The explosion spot moves round the house on the frames the game sets it off (every 5th).
  {
    // The keys are not cleared here: the moves on frames 5, 10 and so on to 30 are added after the
    // starting place given in this call.
    auto& t = s.add_symbol("miesto_vybuchu", "miesto_vybuchu", 1, 31, place(0, -60));
    const Point spots[] = {{-50, -60}, {45, -145}, {-25, -120}, {60, -70}, {-70, -35}, {10, -30}};
    for (int k = 0; k < 6; ++k) t.keys.push_back(at_frame(5 + 5 * k, spots[k].x, spots[k].y));
  }

  s.script(1, [](stage::Clip& c) { c.stop(); });
  // Hiding alone would leave the clip playing; the stop holds it on this frame.
  s.script(31, [](stage::Clip& c) {
    c.set_visible(false);
    c.stop();
  });

  auto& ru = lib.define("ruiny_" + tag, 1);
  ru.add_drawing("", stage::make_drawing("w/ruiny/" + tag, {-116, -90, 232, 94},
                                         [l](cairo_t* cr) { paint_ruins(cr, l); }));
  ru.add_symbol("", "vrak_ohen01_mc", 1, 1, place(20, -30, 0.6, 0.6));
  ru.add_symbol("", "vrak_dym_mc", 1, 1, place(-30, -50, 1.6, 1.6));
}

}  // namespace art::scen
