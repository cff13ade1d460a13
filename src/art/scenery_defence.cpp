// The house's defences: the sandbag wall `vreca` (frame 1 none, 2..7 the six levels) and the
// defender slots `o1`..`o3` of `obrana` (frames 1..3 by kind).
#include <cmath>
#include <string>

#include "art/scenery_paint.h"
#include "stage/clip.h"

namespace art::scen {

using namespace art::world;

namespace {

constexpr Rgb kBag = hex(0xc2ad7c);

// Centred on (cx, cy). The seed fixes the shade, so the same bag looks the same whenever it is
// painted.
void bag(cairo_t* cr, double cx, double cy, double w, double h, uint32_t seed) {
  Random r(seed);
  Rgb c = shade(kBag, r.range(0.88, 1.06));
  rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.45);
  fill_stroke(cr, c, pal::ink, 0.9);
  // Tied ends and a seam.
  cairo_move_to(cr, cx - w / 2 + 2.5, cy - h * 0.3);
  cairo_line_to(cr, cx - w / 2 + 2.5, cy + h * 0.3);
  cairo_move_to(cr, cx + w / 2 - 2.5, cy - h * 0.3);
  cairo_line_to(cr, cx + w / 2 - 2.5, cy + h * 0.3);
  set(cr, shade(c, 0.7));
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  ellipse(cr, cx - w * 0.12, cy - h * 0.2, w * 0.25, h * 0.14);
  set(cr, hex(0xffffff), 0.22);
  cairo_fill(cr);
}

// Rows of bags, bottom row first, staggered, centred on x = 0, standing on y = 0.
void bag_wall(cairo_t* cr, int rows, int per_row, double w, double h, double base) {
  // Rows are painted upwards, each overlapping the one below by 1.5. Odd rows have one bag fewer,
  // which centres them over the joints: with 4 bags of width 16 the bottom row sits at x = -22.5,
  // -7.5, 7.5 and 22.5, the next at -15, 0 and 15.
  for (int row = 0; row < rows; ++row) {
    int n = per_row - (row % 2);
    double y = base - h / 2 - row * (h - 1.5);
    for (int i = 0; i < n; ++i)
      bag(cr, -(n - 1) * (w - 1) / 2 + i * (w - 1), y, w, h, row * 31 + i);
  }
}

void posts_and_wire(cairo_t* cr, double x0, double x1, double top) {
  // Three steps give four posts, and the 0.1 keeps rounding from losing the last one. x1 must be
  // greater than x0: with equal ends the step is zero and the loop would not finish.
  for (double x = x0; x <= x1 + 0.1; x += (x1 - x0) / 3) {
    // `top` is negative, as up is minus y. A top of -42 gives a post 44 tall, ending 2 below the
    // ground line.
    cairo_rectangle(cr, x - 1.3, top, 2.6, -top + 2);
    fill_stroke(cr, pal::wood, pal::ink, 0.6);
  }
  for (int k = 0; k < 2; ++k) {
    cairo_move_to(cr, x0, top + 3 + k * 5);
    // The points alternate 2 above and 2 below the wire's height, which makes the barbed zigzag.
    for (int i = 1; i <= 24; ++i) {
      double x = x0 + (x1 - x0) * i / 24;
      cairo_line_to(cr, x, top + 3 + k * 5 + (i % 2 ? -2 : 2));
    }
    set(cr, hex(0x4a4d50));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

void concrete(cairo_t* cr, double x0, double x1, double h) {
  // Rounding down makes the blocks at least 18 wide: a span of 92 gives 5 blocks of 18.4. A span
  // under 18 gives none, and the width is worked out inside the loop, so nothing is divided by
  // zero.
  int n = int((x1 - x0) / 18);
  for (int i = 0; i < n; ++i) {
    double w = (x1 - x0) / n;
    rounded_rect(cr, x0 + i * w + 0.5, -h, w - 1, h, 1.5);
    fill_stroke(cr, i % 2 ? hex(0xa7a69f) : hex(0x9b9a93), pal::ink, 0.9);
  }
}

// Each level paints from back to front, so posts come before bags. Level 6 is the default case, as
// is any value outside 1 to 5.
void paint_wall_level(cairo_t* cr, int level) {
  switch (level) {
    case 1:
      bag_wall(cr, 2, 4, 16, 8, 0);
      break;
    case 2:
      bag_wall(cr, 3, 4, 16, 8, 0);
      break;
    case 3:
      bag_wall(cr, 3, 5, 16, 8, 0);
      break;
    case 4:
      posts_and_wire(cr, -40, 40, -42);
      bag_wall(cr, 4, 5, 16, 8, 0);
      break;
    case 5:
      posts_and_wire(cr, -44, 44, -48);
      bag_wall(cr, 5, 5, 17, 8.5, 0);
      break;
    default:
      posts_and_wire(cr, -48, 48, -58);
      concrete(cr, -46, 46, 16);
      // The base of -16 stands the bags on top of the concrete, which is 16 high; change the two
      // together.
      bag_wall(cr, 4, 5, 17, 8.5, -16);
      break;
  }
}

// The defender's cover, drawn over his legs.
void paint_cover(cairo_t* cr, int kind) {
  if (kind == 1) {
    bag_wall(cr, 2, 2, 18, 9, 0);
  } else {
    // Three rows of bags 9 high, overlapping by 1.5, end at y = -24, where the gun's support
    // begins.
    bag_wall(cr, 3, 3, 18, 9, 0);
    // A machine gun on its bipod on the bags, facing the enemy.
    cairo_move_to(cr, -10, -24);
    cairo_line_to(cr, -14, -30);
    cairo_move_to(cr, -10, -24);
    cairo_line_to(cr, -6, -30);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    rounded_rect(cr, -4, -36, 16, 6, 1.5);
    fill_stroke(cr, hex(0x3b4045), pal::ink, 0.9);
    // The barrel ends at x = -30 with its middle at y = -33. The flash on frame 2 of the slot is
    // placed at (-31, -33), so moving one means moving the other.
    cairo_rectangle(cr, -30, -34.3, 27, 2.6);
    fill_stroke(cr, hex(0x4b5055), pal::ink, 0.7);
  }
}

// Kind 3: a gun turret in a concrete emplacement, no man needed.
void paint_emplacement(cairo_t* cr) {
  poly(cr, {{-34, 0}, {-28, -22}, {30, -22}, {36, 0}});
  fill_stroke(cr, hex(0x9b9a93), pal::ink, kLine);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, -34 + i * 17, -22);
    cairo_line_to(cr, -34 + i * 17 - 1, 0);
  }
  set(cr, hex(0x6f6e68));
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // Turret with shield and a long barrel to the left.
  cairo_move_to(cr, -16, -22);
  cairo_curve_to(cr, -16, -46, 20, -46, 20, -22);
  cairo_close_path(cr);
  fill_stroke(cr, hex(0x5c6657), pal::ink, kLine);
  cairo_rectangle(cr, -58, -36, 44, 4.5);
  fill_stroke(cr, hex(0x454c44), pal::ink, 0.9);
  rounded_rect(cr, -62, -37.5, 7, 7.5, 1.2);
  fill_stroke(cr, hex(0x3a4039), pal::ink, 0.9);
  // Painted after the barrel, so the barrel seems to come out from behind the shield.
  poly(cr, {{-20, -20}, {-22, -44}, {-14, -48}, {-12, -22}});
  fill_stroke(cr, hex(0x6b7565), pal::ink, 1);
  ellipse(cr, 4, -34, 3, 3);
  set(cr, hex(0x2d332b));
  cairo_fill(cr);
}

}  // namespace

void define_defence(stage::Library& lib) {
  // Sandbag wall.
  {
    auto& s = lib.define("vreca_mc", 7);
    s.starts_stopped = true;
    s.add_drawing("", empty_drawing("w/vreca/0", {-1, -1, 2, 2}), 1, 1);
    // Level lv is on frame lv + 1, because frame 1 holds the empty drawing that stands for no
    // wall.
    for (int lv = 1; lv <= 6; ++lv)
      s.add_drawing("",
                    stage::make_drawing("w/vreca/" + std::to_string(lv), {-52, -62, 104, 64},
                                        [lv](cairo_t* cr) { paint_wall_level(cr, lv); }),
                    lv + 1, lv + 1);
  }

  // Defender muzzle fire, pointing left.
  define_muzzle_flash(lib, "obrana_zablesk_mc", 12, false);
  define_muzzle_flash(lib, "obrana_zablesk2_mc", 22, true);

  auto& gun = lib.define("obrana_kanon_mc", 1);
  gun.add_drawing("",
                  stage::make_drawing("w/obrana/kanon", {-66, -52, 106, 54}, paint_emplacement));

  // One slot: frame 1 rifleman, 2 machine gunner, 3 gun emplacement.
  {
    auto& s = lib.define("obrana_slot_mc", 3);
    s.starts_stopped = true;
    // The negative x scale mirrors the man. The name `mc` is used again for the cannon on frame 3,
    // so one name reaches whichever figure the slot shows.
    s.add_symbol("mc", "chlap", 1, 2, place(0, 0, -0.2125, 0.2255));
    s.add_symbol("mc", "obrana_kanon_mc", 3, 3);
    for (int kind = 1; kind <= 2; ++kind)
      s.add_drawing("",
                    stage::make_drawing("w/obrana/kryt" + std::to_string(kind), {-34, -40, 68, 42},
                                        [kind](cairo_t* cr) { paint_cover(cr, kind); }),
                    kind, kind);
    // Rifle at the man's shoulder; the machine gunner also has the gun on the bags.
    s.add_symbol("zablesk", "obrana_zablesk_mc", 1, 1, place(-40, -50, 1, 1, 180));
    s.add_symbol("zablesk", "obrana_zablesk_mc", 2, 2, place(-31, -33, 1, 1, 180));
    s.add_symbol("zablesk2", "obrana_zablesk_mc", 2, 2, place(-40, -50, 0.8, 0.8, 180));
    // Three flashes share the muzzle point and fan out 30 degrees to either side of straight left.
    // `zablesk3` exists on this frame only, and `zablesk2` is absent from frame 1.
    s.add_symbol("zablesk", "obrana_zablesk2_mc", 3, 3, place(-63, -34, 1, 1, 180));
    s.add_symbol("zablesk2", "obrana_zablesk_mc", 3, 3, place(-63, -34, 1, 1, 150));
    s.add_symbol("zablesk3", "obrana_zablesk_mc", 3, 3, place(-63, -34, 1, 1, 210));
  }
  {
    auto& s = lib.define("obrana_mc", 1);
    // The slots are added from the highest on screen to the lowest, y = 62, 114 and 170.
    s.add_symbol("o1", "obrana_slot_mc", 1, 1, place(-112, 62));
    s.add_symbol("o2", "obrana_slot_mc", 1, 1, place(-178, 114));
    s.add_symbol("o3", "obrana_slot_mc", 1, 1, place(-120, 170));
  }
}

}  // namespace art::scen
