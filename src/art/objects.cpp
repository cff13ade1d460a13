// World objects: the anchor tractor and its wreck, the two trees with their damage stages,
// grenades and the crate. The lesser layout pieces are in pieces.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/world_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;

void define_pieces(stage::Library& lib);  // pieces.cpp

namespace {

constexpr Rgb kTractor = hex(0xc2452f);
constexpr Rgb kBark = hex(0x6b4a32);
constexpr Rgb kLeaf = hex(0x4f8a3a);
constexpr Rgb kLeafDark = hex(0x3b6c2d);
constexpr Rgb kPine = hex(0x2f6b45);

// A burnt wheel loses its lugs and takes charred colours. The twelve lugs of a whole wheel are one
// shape turned 30 degrees at a time round the hub, inside save and restore so that the turns don't
// add up. They reach 1.02 r, a little past the tyre's edge, and go on before the hub.
void tractor_wheel(cairo_t* cr, double x, double y, double r, bool burnt) {
  ellipse(cr, x, y, r, r);
  fill_stroke(cr, burnt ? hex(0x1a1715) : hex(0x2a2b2f), pal::ink, kLine);
  if (!burnt)
    for (int i = 0; i < 12; ++i) {
      double a = 2 * M_PI * i / 12;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a);
      poly(cr,
           {{r * 0.8, -r * 0.12}, {r * 1.02, -r * 0.2}, {r * 1.02, r * 0.02}, {r * 0.8, r * 0.1}});
      set(cr, hex(0x17181b));
      cairo_fill(cr);
      cairo_restore(cr);
    }
  ellipse(cr, x, y, r * 0.55, r * 0.55);
  fill_stroke(cr, burnt ? hex(0x3a302a) : hex(0xe8c34a), pal::ink, 0.8);
  ellipse(cr, x, y, r * 0.18, r * 0.18);
  fill_stroke(cr, burnt ? hex(0x2a2420) : hex(0xb08d2c), pal::ink, 0.6);
}

// Paints from back to front, so the wheels come last and cover the lower body and the mudguard's
// ends. The wreck is the same tractor with its body colour moved 80% of the way to a charred brown
// and a darker outline.
void paint_tractor(cairo_t* cr, bool burnt) {
  Rgb body = burnt ? mix(kTractor, hex(0x2d2724), 0.8) : kTractor;
  Rgb ln = burnt ? hex(0x141210) : pal::ink;
  // Cab frame (roll bar) and seat.
  cairo_move_to(cr, -24, -22);
  cairo_line_to(cr, -24, -50);
  cairo_line_to(cr, -4, -50);
  cairo_line_to(cr, -2, -30);
  set(cr, ln);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  rounded_rect(cr, -26, -52, 26, 3.5, 1.5);
  fill_stroke(cr, body, ln, 0.8);
  rounded_rect(cr, -20, -32, 8, 4, 1.5);
  fill_stroke(cr, hex(0x2f2f33), ln, 0.7);
  // Bonnet and body.
  poly(cr,
       {{-28, -16}, {-28, -28}, {-6, -28}, {-4, -34}, {30, -32}, {33, -24}, {33, -14}, {-28, -14}});
  fill_stroke(cr, body, ln, kLine);
  // Four thin grille lines at x 27, 28.5, 30 and 31.5, near the bonnet's front end.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 27 + i * 1.5, -29);
    cairo_line_to(cr, 27 + i * 1.5, -17);
    set(cr, ln, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  // Exhaust pipe.
  rounded_rect(cr, 12, -46, 3, 14, 1);
  fill_stroke(cr, hex(0x3b3d40), ln, 0.7);
  // Mudguard over the big wheel.
  cairo_arc(cr, -16, -15, 17, M_PI * 1.05, M_PI * 1.95);
  set(cr, body);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Each wheel's centre lies as far above y 0 as its radius, -15 with 15 and -9 with 9, so both
  // stand on the ground line through the origin. Change a radius and its y together.
  tractor_wheel(cr, -16, -15, 15, burnt);
  tractor_wheel(cr, 22, -9, 9, burnt);
}

// --- trees: seven damage stages, from full to stump

struct LeafCluster {
  double x, y, r;
};

// The order of the list matters: paint_oak draws only the first clusters, so damage takes the five
// inner ones from the end first, then the ring, and the centre one lasts longest. There are 1 + 9
// + 5 = 15. The fixed seed keeps the crown's shape; an extra draw from r would shift the values
// after it.
std::vector<LeafCluster> oak_clusters() {
  // A rounded crown: a ring of clusters round a full middle, biggest at the centre.
  std::vector<LeafCluster> c;
  Random r(404);
  c.push_back({0, -82, 22});
  // The ring's clusters stand 40 degrees apart and the jitter is at most 0.15 radians, about 9
  // degrees, so neighbours can't change places.
  for (int i = 0; i < 9; ++i) {
    double a = -M_PI + 2 * M_PI * i / 9 + r.range(-0.15, 0.15);
    c.push_back({std::cos(a) * 26, -80 + std::sin(a) * 20, r.range(13, 16)});
  }
  for (int i = 0; i < 5; ++i) {
    double a = 2 * M_PI * i / 5 + 0.4;
    c.push_back({std::cos(a) * 12, -84 + std::sin(a) * 10, r.range(12, 15)});
  }
  return c;
}

// `top` is a y, negative upwards, while `broken` is a height above the ground; a `broken` over 0
// wins and `top` is then ignored. With broken 38 the break lies at y -38 and its longest splinter
// ends at -45. The foot is at y 2, a little under the ground line.
void trunk(cairo_t* cr, double top, double broken, Rgb bark) {
  // The trunk narrows upwards; a broken trunk ends in a jagged top.
  double y1 = broken > 0 ? -broken : top;
  cairo_move_to(cr, -6.5, 2);
  cairo_curve_to(cr, -4.5, -6, -4, y1 * 0.5, -3, y1);
  if (broken > 0) {
    cairo_line_to(cr, -1.5, y1 - 5);
    cairo_line_to(cr, 0, y1 - 1);
    cairo_line_to(cr, 1.5, y1 - 7);
    cairo_line_to(cr, 3, y1);
  } else {
    cairo_line_to(cr, 3, y1);
  }
  cairo_curve_to(cr, 4, y1 * 0.5, 4.5, -6, 6.5, 2);
  cairo_close_path(cr);
  fill_stroke(cr, bark, pal::ink, kLine);
  cairo_move_to(cr, -1, -6);
  cairo_line_to(cr, -1.5, y1 * 0.6);
  set(cr, shade(bark, 0.7));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The pale ellipse is the bare wood of the break, painted last so that it lies over the bark and
  // its outline.
  if (broken > 0) {
    ellipse(cr, 0, y1 - 1, 2.5, 1.2);
    set(cr, hex(0xe6c996));
    cairo_fill(cr);
  }
}

// One curve is stroked twice, first in ink and 1.2 wider, then in bark, which leaves an outline
// 0.6 wide along both sides. The first stroke has to preserve the path, or the second would have
// nothing to draw.
void branch(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb bark) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 - 4, x1 - (x1 - x0) * 0.3, y1 + 2, x1, y1);
  set(cr, pal::ink);
  cairo_set_line_width(cr, w + 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  set(cr, bark);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void paint_oak(cairo_t* cr, int stage) {
  // stage 1..7: leaves thin out, branches break, the trunk snaps, then only a stump is left.
  static const std::vector<LeafCluster> clusters = oak_clusters();
  // A snapped or felled oak has no crown, so it returns before the leaves: stage 6 breaks at
  // height 38 with one branch left, stage 7 at 14.
  if (stage >= 6) {
    trunk(cr, -60, stage == 6 ? 38 : 14, kBark);
    if (stage == 6) branch(cr, 2, -30, 12, -36, 2, kBark);
    return;
  }
  trunk(cr, -62, 0, kBark);
  branch(cr, 0, -50, -20, -70, 3, kBark);
  branch(cr, 1, -56, 22, -74, 3, kBark);
  if (stage < 4)
    branch(cr, 0, -60, -4, -92, 2.6, kBark);
  else
    branch(cr, 0, -60, -6, -78, 2.6, kBark);
  // Integer division over the 15 clusters: stage 2 keeps 15 * 3 / 4 + 1 = 12, stage 3 keeps 8,
  // stage 4 keeps 4 and stage 5 only the centre one. The added 1 is what saves that last cluster,
  // as the division gives 0 there.
  int keep = int(clusters.size()) * (5 - stage) / 4 + (stage == 1 ? 0 : 1);
  if (stage == 1) keep = int(clusters.size());
  Random r(9);
  // Dark under-layer, then the lit leaves.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < keep && i < int(clusters.size()); ++i) {
      auto& c = clusters[i];
      double rr = c.r * (stage >= 4 ? 0.7 : 1);
      // The lit blob is smaller and shifted up and to the left of the dark one, so the dark layer
      // shows as a shadow at the lower right.
      blob(cr, c.x + (pass ? -1.5 : 1), c.y + (pass ? -2 : 1.5), rr * (pass ? 0.85 : 1),
           rr * (pass ? 0.8 : 0.95), 0.18, 9, 500 + i);
      if (pass == 0)
        fill_stroke(cr, kLeafDark, pal::ink, kLine);
      else {
        set(cr, stage >= 3 ? mix(kLeaf, pal::dry_grass, 0.35) : kLeaf);
        cairo_fill(cr);
      }
    }
  }
  // Highlights.
  for (int i = 0; i < keep / 2; ++i) {
    // Half of the kept clusters get a highlight, rounded down: 7, 6, 4, 2 and 0 for stages 1 to 5.
    auto& c = clusters[i];
    ellipse(cr, c.x - c.r * 0.3, c.y - c.r * 0.35, c.r * 0.35, c.r * 0.22);
    set(cr, hex(0x8cc062), 0.55);
    cairo_fill(cr);
  }
}

void paint_pine(cairo_t* cr, int stage) {
  if (stage >= 6) {
    trunk(cr, -70, stage == 6 ? 44 : 14, hex(0x5a3d2a));
    return;
  }
  trunk(cr, -70, 0, hex(0x5a3d2a));
  // Tiers from the bottom; damage strips the tiers away from the top and the sides.
  const int tiers = 5;
  int lost = stage - 1;
  // Each tier is narrower and starts 19 higher than the one below. The lowest has its base at -18
  // and its tip at -52, above the next base at -37, so painting upwards lets each tier overlap the
  // one under it.
  for (int i = 0; i < tiers; ++i) {
    double base = -18 - i * 19, h = 34 - i * 2, w = 34 - i * 6;
    // The tiers go from the top. For stages 1 to 5 `lost` is 0 to 4, which leaves 5, 5, 4, 3 and 2
    // tiers; at stage 4, for example, 5 - 1 - 1 = 3.
    bool gone = i >= tiers - lost / 2 - (lost >= 3 ? 1 : 0);
    if (gone) continue;
    double ww = w * (stage >= 3 ? 0.8 : 1);
    cairo_move_to(cr, -ww, base);
    cairo_curve_to(cr, -ww * 0.5, base - h * 0.35, -ww * 0.2, base - h * 0.7, 0, base - h);
    cairo_curve_to(cr, ww * 0.2, base - h * 0.7, ww * 0.5, base - h * 0.35, ww, base);
    cairo_curve_to(cr, ww * 0.5, base + 4, -ww * 0.5, base + 4, -ww, base);
    cairo_close_path(cr);
    fill_stroke(cr, stage >= 4 ? mix(kPine, pal::dry_grass, 0.3) : kPine, pal::ink, kLine);
    cairo_move_to(cr, -ww * 0.1, base - h * 0.8);
    cairo_curve_to(cr, -ww * 0.3, base - h * 0.4, -ww * 0.6, base - h * 0.1, -ww * 0.85, base);
    set(cr, hex(0x4f9a63), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Builds a tree from two clips: `anim`, whose frame number is the damage stage given to the
// painter, and `name`, which holds it as `mc` and carries the body quad. The quad is the same for
// all stages, so a stump keeps the body of the full trunk.
void define_tree(stage::Library& lib, const std::string& name, const std::string& anim,
                 void (*painter)(cairo_t*, int), Rect box) {
  auto& a = lib.define(anim, 7);
  for (int f = 1; f <= 7; ++f)
    a.add_drawing("",
                  stage::make_drawing("w/" + anim + "/" + std::to_string(f), box,
                                      [painter, f](cairo_t* cr) { painter(cr, f); }),
                  f, f);
  a.script(1, [](stage::Clip& c) { c.stop(); });
  // The last frame marks the parent, the clip that holds `mc`, and not the animation itself. An
  // animation without a parent only stops.
  a.script(7, [](stage::Clip& c) {
    c.stop();
    if (c.parent()) c.parent()->props().set("meno", std::string("znicit_zab"));
  });
  auto& s = lib.define(name, 1);
  s.add_symbol("mc", anim);
  // The trunk is the body: from just under the foot to well above the ground line.
  add_quad(s, 0, {Point{-5, -70}, Point{5, -70}, Point{6.5, 3}, Point{-6.5, 3}});
}

}  // namespace

void define_objects(stage::Library& lib) {
  // The anchor: a farm tractor; its exhaust smoke `komin` is hidden by the game at creation.
  define_smoke_loop(lib, "komin_mc", 3.5, 30, hex(0x77777c), 0.6, 55);
  {
    auto& s = lib.define("truck01_mc", 1);
    s.add_drawing("", stage::make_drawing("w/truck01", {-36, -56, 72, 57},
                                          [](cairo_t* cr) { paint_tractor(cr, false); }));
    // The smoke starts at the mouth of the exhaust pipe, which is painted from x 12 with a width
    // of 3 and its top at y -46: 12 + 3 / 2 = 13.5.
    s.add_symbol("komin", "komin_mc", 1, 1, place(13.5, -46));
    add_box_quad(s, 0, -30, -34, 33, 2);  // reaches below the origin, where the ground pin sits
  }
  {
    auto& s = lib.define("vrak_truck_obj", 1);
    s.add_drawing("", stage::make_drawing("w/vrak_truck", {-36, -56, 72, 57},
                                          [](cairo_t* cr) { paint_tractor(cr, true); }));
    s.add_symbol("", "vrak_ohen01_mc", 1, 1, place(10, -30, 0.5, 0.5));
    add_box_quad(s, 0, -30, -34, 33, -1);
  }

  // One box serves all seven stages, so it is sized for the full tree. The pine's tip is at -94 -
  // 26 = -120 and its widest tier reaches 34 to each side, inside -132 and 38.
  define_tree(lib, "strom01_obj", "strom_anim", paint_oak, {-50, -118, 100, 122});
  define_tree(lib, "strom02_obj", "strom_anim2", paint_pine, {-38, -132, 76, 136});

  // Grenades: mc frame 1 the stick grenade, frame 2 the round one.
  {
    auto& m = lib.define("granat_mc", 2);
    // The frames are two kinds of grenade and not an animation, so the clip must not run on from
    // one to the other.
    m.starts_stopped = true;
    m.add_drawing("",
                  stage::make_drawing("w/granat/1", {-6, -3, 12, 6},
                                      [](cairo_t* cr) {
                                        rounded_rect(cr, -5.5, -0.9, 7, 1.8, 0.6);
                                        fill_stroke(cr, hex(0xb88a55), pal::ink, 0.6);
                                        rounded_rect(cr, 1, -2.2, 4.5, 4.4, 1);
                                        fill_stroke(cr, hex(0x5d6450), pal::ink, 0.7);
                                      }),
                  1, 1);
    m.add_drawing("",
                  stage::make_drawing("w/granat/2", {-4, -4, 8, 8},
                                      [](cairo_t* cr) {
                                        ellipse(cr, 0, 0.4, 2.8, 3.2);
                                        fill_stroke(cr, hex(0x56613a), pal::ink, 0.7);
                                        // Three grooves at y -0.8, 0.4 and 1.6, gathered into one
                                        // path for a single stroke. The body is still about 2.6
                                        // wide to each side at the outer two, so the lines end
                                        // near its rim.
                                        for (int i = -1; i <= 1; ++i) {
                                          cairo_move_to(cr, -2.6, 0.4 + i * 1.2);
                                          cairo_line_to(cr, 2.6, 0.4 + i * 1.2);
                                        }
                                        set(cr, pal::ink, 0.5);
                                        cairo_set_line_width(cr, 0.35);
                                        cairo_stroke(cr);
                                        rounded_rect(cr, -1.2, -3.6, 2.4, 1.4, 0.4);
                                        fill_stroke(cr, hex(0x8a8d90), pal::ink, 0.5);
                                      }),
                  2, 2);
    auto& s = lib.define("granat01_obj", 1);
    s.add_symbol("mc", "granat_mc");
    add_box_quad(s, 0, -4, -2.5, 4, 2.5);
  }

  // Crate.
  {
    auto& s = lib.define("bedna01_obj", 1);
    s.add_drawing("", stage::make_drawing("w/bedna", {-10, -10, 20, 20}, [](cairo_t* cr) {
                    rounded_rect(cr, -9, -9, 18, 18, 1);
                    fill_stroke(cr, hex(0xb07f4a), pal::ink, kLine);
                    // Lines at y -3 and 3 divide the 18 high crate into three planks of 6.
                    for (int i = 1; i < 3; ++i) {
                      cairo_move_to(cr, -9, -9 + i * 6);
                      cairo_line_to(cr, 9, -9 + i * 6);
                    }
                    set(cr, shade(hex(0xb07f4a), 0.65));
                    cairo_set_line_width(cr, 0.6);
                    cairo_stroke(cr);
                    poly(cr, {{-8, -6.5}, {-6.5, -8}, {8, 6.5}, {6.5, 8}});
                    fill_stroke(cr, hex(0x8d6236), pal::ink, 0.6);
                    // The two rails go on after the diagonal brace and hide its ends: the brace
                    // runs from y -8 to 8, the rails cover -9 to -6.4 and 6.4 to 9.
                    cairo_rectangle(cr, -9, -9, 18, 2.6);
                    cairo_rectangle(cr, -9, 6.4, 18, 2.6);
                    fill_stroke(cr, hex(0x946838), pal::ink, 0.6);
                  }));
    add_box_quad(s, 0, -9, -9, 9, 9);
  }

  define_pieces(lib);
}

}  // namespace art
