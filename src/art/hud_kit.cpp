/*
 * Supplies the pieces from which the HUD symbols are built: frame scripts, shorthands for drawings
 * and text, button symbols, plates, icons, and the gun and extras pictures. The symbol helpers
 * register a named symbol in the library and give it a painter, while the painters draw straight
 * into a cairo context in local coordinates, so the caller positions and scales them beforehand.
 * Layers go on from back to front, usually shadow, body, then edge or highlight. The guns take
 * their colours and muzzle position from one table, which gun_muzzle also reads, so the picture
 * and the reported point agree.
 */
#include "art/hud_kit.h"

#include <algorithm>
#include <cmath>

#include "stage/text_field.h"

namespace art::hud {

// This and the next three match the signature of a frame script, so they can be handed to
// Symbol::script by name.
void on_stop(stage::Clip& c) {
  c.stop();
}
void on_hide(stage::Clip& c) {
  c.set_visible(false);
}
void on_pointer_off(stage::Clip& c) {
  c.pointer_off();
}
void on_button_mode(stage::Clip& c) {
  c.set_button_mode(true);
}

stage::DrawingPtr drawing(const std::string& id, stage::Rect bounds,
                          std::function<void(cairo_t*)> paint) {
  return stage::make_drawing(id, bounds, std::move(paint));
}

// Paints nothing but still carries bounds, which is what invisible_button needs for its hit area.
stage::DrawingPtr empty(const std::string& id, stage::Rect bounds) {
  return stage::make_drawing(id, bounds, [](cairo_t*) {});
}

// Calls make once for each frame while the symbol is being defined, with both ends included, and
// gives each drawing a span of exactly one frame. A range of 1 to 100 thus builds 100 drawings,
// and a first above last adds none.
void per_frame(stage::Symbol& s, const std::string& track, int first, int last,
               const std::function<stage::DrawingPtr(int)>& make) {
  for (int f = first; f <= last; ++f) s.add_drawing(track, make(f), f, f);
}

// Only describes a text for a symbol to hold, with the colour as 0xRRGGBB. To paint text at once
// inside a drawing, use words(), which takes an Rgb.
stage::Content text(const std::string& t, double size, uint32_t color, bool bold, double box_w,
                    double box_h, int align) {
  stage::TextStyle style;
  style.text = t;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.align = align;
  style.box_w = box_w;
  style.box_h = box_h;
  stage::Content c;
  c.text = style;
  return c;
}

// Clamping comes first because a component above 1 would otherwise carry into the neighbouring
// channel. For example, 1.2 becomes 255 and 0.5 becomes 128.
static uint32_t rgb24(Rgb c) {
  auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

void words(cairo_t* cr, const std::string& t, double x, double y, double size, Rgb color, bool bold,
           int align, double box_w) {
  stage::TextStyle style;
  style.text = t;
  style.size = size;
  style.color = rgb24(color);
  style.bold = bold;
  style.align = align;
  style.box_w = box_w;
  // The box height follows the type size, so size 22 gets a box 30.8 high.
  style.box_h = size * 1.4;
  // The save and restore keep the translation from shifting whatever the caller paints next.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  stage::paint_text(cr, style);
  cairo_restore(cr);
}

// The name is handed back unchanged, so the call can stand where a symbol name is wanted.
std::string invisible_button(stage::Library& lib, const std::string& name, stage::Rect bounds) {
  auto& s = lib.define(name, 1);
  s.drawing = empty(name + "/hit", bounds);
  s.script(1, on_button_mode);
  return name;
}

// The button is centred on its origin. With outline_only the fill colour moves to the border and
// the caption, over a dark body, and st.text is not used.
void labelled_button(stage::Library& lib, const std::string& name, const std::string& caption,
                     double w, double h, ButtonStyle st) {
  auto& s = lib.define(name, 1);
  // The bounds leave 2 units at the top and sides and 4 at the bottom, because the shadow reaches
  // 2.5 below the plate. The painter captures by value, so it does not depend on the arguments
  // outliving this call.
  s.drawing = drawing(name + "/plate", {-w / 2 - 2, -h / 2 - 2, w + 4, h + 6}, [=](cairo_t* cr) {
    // Drop shadow, plate, a light top edge, then the caption.
    rounded_rect(cr, -w / 2, -h / 2 + 2.5, w, h, h * 0.3);
    set(cr, pal::ink, 0.35);
    cairo_fill(cr);
    rounded_rect(cr, -w / 2, -h / 2, w, h, h * 0.3);
    if (st.outline_only) {
      set(cr, pal::hud_dark, 0.85);
      // Keeps the path so that the border stroke below can use it again.
      cairo_fill_preserve(cr);
      set(cr, st.fill);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else {
      fill_vgradient(cr, -h / 2, shade(st.fill, 1.12), h / 2, shade(st.fill, 0.86));
      // Both the inset and the corner radius shrink by 1, which keeps the highlight parallel to
      // the plate's edge round the corners.
      rounded_rect(cr, -w / 2 + 1, -h / 2 + 1, w - 2, h - 2, h * 0.3 - 1);
      set(cr, {1, 1, 1}, 0.18);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    words(cr, caption, 0, 0.5, h * 0.42, st.outline_only ? st.fill : st.text, true, 0, w);
  });
  s.script(1, on_button_mode);
}

// The alpha reaches only the gradient body; shadow, edge and top sheen have fixed opacities. The
// shadow extends 3 past the right and 6 past the bottom, so a drawing's bounds must allow for
// that.
void panel_plate(cairo_t* cr, double x, double y, double w, double h, Rgb edge, double alpha) {
  rounded_rect(cr, x + 3, y + 6, w, h, 16);
  set(cr, pal::ink, 0.35);
  cairo_fill(cr);
  rounded_rect(cr, x, y, w, h, 16);
  fill_vgradient(cr, y, hex(0x2c3238), y + h, hex(0x1a1d21), alpha);
  // The 2-wide edge is centred 1.5 inside, so it covers the band from 0.5 to 2.5 within the plate.
  rounded_rect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 15);
  set(cr, edge, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  rounded_rect(cr, x + 6, y + 6, w - 12, 3, 1.5);
  set(cr, {1, 1, 1}, 0.08);
  cairo_fill(cr);
}

// Unlike panel_plate, the alpha also thins the shadow: 0.72 gives the shadow 0.252. Only the light
// edge is fixed. The shadow needs 2 more units below y + h.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  rounded_rect(cr, x, y + 2, w, h, r);
  set(cr, pal::ink, alpha * 0.35);
  cairo_fill(cr);
  rounded_rect(cr, x, y, w, h, r);
  fill_vgradient(cr, y, shade(pal::hud_dark, 1.15), y + h, pal::hud_dark, alpha);
  // Half a unit of inset puts the 1-wide line just inside the plate's edge.
  rounded_rect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  set(cr, {1, 1, 1}, 0.12);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Centred on the origin, with the shadow reaching 1.5 below the disc, so bounds need extra room at
// the bottom.
void round_plate(cairo_t* cr, double radius, Rgb fill, double alpha) {
  ellipse(cr, 0, 1.5, radius, radius);
  set(cr, pal::ink, 0.3);
  cairo_fill(cr);
  ellipse(cr, 0, 0, radius, radius);
  fill_vgradient(cr, -radius, shade(fill, 1.2), radius, fill, alpha);
  ellipse(cr, 0, 0, radius - 0.75, radius - 0.75);
  set(cr, {1, 1, 1}, 0.16);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Strokes one segment with round caps, which add w / 2 at each end. The colour, width and cap stay
// set in the context afterwards, so later strokes inherit them unless they set their own or the
// caller restores the state.
static void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c,
                 double a = 1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  set(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void icon_speaker(cairo_t* cr, bool on, Rgb c) {
  poly(cr, {{-9, -3.5}, {-5, -3.5}, {1, -8.5}, {1, 8.5}, {-5, 3.5}, {-9, 3.5}});
  set(cr, c);
  cairo_fill(cr);
  if (on) {
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {4.5, 8.5}) {
      // cairo_arc links an existing current point to the arc with a straight line; a new sub-path
      // rules that out. The arcs span about 46 degrees either side of the x axis, so the waves
      // open to the right.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 1, 0, r, -0.8, 0.8);
      set(cr, c);
      cairo_stroke(cr);
    }
  } else {
    line(cr, 4, -4, 10, 4, 2, pal::hud_red);
    line(cr, 10, -4, 4, 4, 2, pal::hud_red);
  }
}

void icon_note(cairo_t* cr, bool on, Rgb c) {
  set(cr, c);
  ellipse(cr, -5, 6, 3.6, 2.8);
  cairo_fill(cr);
  ellipse(cr, 5, 4, 3.6, 2.8);
  cairo_fill(cr);
  // One outline makes both stems and the slanted beam, with stems 1.6 wide standing on the right
  // side of each note head.
  poly(cr,
       {{-2, 6}, {-2, -7}, {8.4, -9.5}, {8.4, 4}, {6.8, 4}, {6.8, -6.6}, {-0.4, -4.9}, {-0.4, 6}});
  cairo_fill(cr);
  if (!on) line(cr, -9, 9, 9, -9, 2.2, pal::hud_red);
}

void icon_restart(cairo_t* cr, Rgb c) {
  cairo_new_sub_path(cr);
  // Runs from -63 to 261 degrees, leaving a gap of 36 degrees at the top.
  cairo_arc(cr, 0, 0, 7, -M_PI * 0.35, M_PI * 1.45);
  set(cr, c);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Has to equal the arc's start angle above, since the arrowhead is placed around that end, at
  // about (3.2, -6.2).
  double a = -M_PI * 0.35;
  double x = 7 * std::cos(a), y = 7 * std::sin(a);
  poly(cr, {{x + 4.5, y - 1.5}, {x - 1.5, y - 4.5}, {x - 0.5, y + 3.5}});
  cairo_fill(cr);
}

void icon_pause(cairo_t* cr, Rgb c) {
  set(cr, c);
  rounded_rect(cr, -6, -7, 4, 14, 1.2);
  cairo_fill(cr);
  rounded_rect(cr, 2, -7, 4, 14, 1.2);
  cairo_fill(cr);
}

void icon_close(cairo_t* cr, Rgb c) {
  line(cr, -5.5, -5.5, 5.5, 5.5, 2.6, c);
  line(cr, 5.5, -5.5, -5.5, 5.5, 2.6, c);
}

void icon_house(cairo_t* cr, Rgb c) {
  // The outline goes round the doorway instead of painting it, so whatever lies behind shows
  // through.
  poly(cr, {{-9, -1},
            {0, -9},
            {9, -1},
            {7, -1},
            {7, 8},
            {2, 8},
            {2, 3},
            {-2, 3},
            {-2, 8},
            {-7, 8},
            {-7, -1}});
  set(cr, c);
  cairo_fill(cr);
}

// Stands upright from y -10 to 8.5 around the origin. At the magazine bar's scale of 0.62 that is
// about 11.5 high on a plate of 20.
void icon_bullet(cairo_t* cr, Rgb c) {
  cairo_move_to(cr, -3, 8);
  cairo_line_to(cr, -3, -3);
  cairo_curve_to(cr, -3, -7, -1, -9, 0, -10);
  cairo_curve_to(cr, 1, -9, 3, -7, 3, -3);
  cairo_line_to(cr, 3, 8);
  cairo_close_path(cr);
  set(cr, c);
  cairo_fill(cr);
  rounded_rect(cr, -3.6, 5, 7.2, 3.5, 0.8);
  set(cr, shade(c, 0.7));
  cairo_fill(cr);
}

void icon_star(cairo_t* cr, double r, Rgb fill) {
  // Drops any leftover path, which would otherwise be filled along with the star.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up, alternate between the full radius and
    // 0.45 of it. With r 10 the tips lie at 10 and the notches at 4.5.
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2) ? r * 0.45 : r;
    if (i == 0)
      cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
    else
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  fill_stroke(cr, fill, shade(fill, 0.55), 1.2);
}

// --- the guns

namespace {

// Measured in the space paint_gun draws in: the gun points left, so muzzle positions are negative,
// and y grows downwards.
struct GunLook {
  double muzzle;  // x of the muzzle (negative: left)
  double bore;    // y of the bore line
  Rgb body, furniture, metal;
};

// Every value other than 1 to 4 gets the launcher's figures, whereas paint_gun draws the
// launcher's shape only for exactly 5. Callers should therefore stay within 1 to 5.
GunLook look(int w) {
  switch (w) {
    case 1:
      return {-86, -17, hex(0x2c3035), hex(0x3b4046), hex(0x1c1f22)};
    case 2:
      return {-132, -17, hex(0x30353a), hex(0xa88a5c), hex(0x1e2124)};
    case 3:
      return {-166, -17, hex(0x4a5233), hex(0x5e6841), hex(0x25292c)};
    case 4:
      return {-170, -18, hex(0x33383d), hex(0x454b51), hex(0x202326)};
    default:
      return {-190, -24, hex(0x556039), hex(0x6b7748), hex(0x2a2e31)};
  }
}

// Lighter at top and darker at bottom. Passing the shape's own upper and lower y lets it show the
// whole range of the gradient.
void part(cairo_t* cr, Rgb c, double top, double bottom) {
  fill_vgradient(cr, top, shade(c, 1.25), bottom, shade(c, 0.85));
}

// Takes the path as a function because it is laid down twice, once for the fill and once for the
// ink line. The line goes on last so that the fill does not cover its inner half.
void outline_last(cairo_t* cr, const std::function<void()>& path, Rgb c, double top,
                  double bottom) {
  path();
  part(cr, c, top, bottom);
  path();
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void grip(cairo_t* cr, Rgb c) {
  outline_last(
      cr,
      [&] {
        poly(cr, {{-7, -10}, {5, -10}, {9, 14}, {-2, 15}});
      },
      c, -10, 15);
  // trigger guard and trigger
  cairo_new_sub_path(cr);
  // With y pointing down, the sweep from 0 to pi passes below the centre, so the guard hangs under
  // the gun from x -19 to -7.
  cairo_arc(cr, -13, -8, 6, 0, M_PI);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  line(cr, -12, -9, -13.5, -4, 1.6, pal::ink);
}

}  // namespace

// The point is in paint_gun's unscaled coordinates, so a caller must apply the same transform as
// for the gun. The weapon tiles use its x as the gun's left extent, so moving a muzzle also
// changes the scale there.
stage::Point gun_muzzle(int weapon) {
  auto g = look(weapon);
  return {g.muzzle, g.bore};
}

// Parts are painted so that later ones hide the joints of earlier ones: stock, magazine, grip,
// handguard, barrel, receiver, then sights. The launcher shares none of these shapes and returns
// early.
void paint_gun(cairo_t* cr, int w) {
  GunLook g = look(w);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (w == 5) {
    // Shoulder-fired launcher: a long tube with a warhead, a sight and a grip under it.
    outline_last(
        cr,
        [&] {
          poly(cr, {{-6, -14}, {6, -14}, {9, 14}, {-2, 15}});
        },
        g.metal, -14, 15);
    outline_last(
        cr,
        [&] {
          poly(cr, {{-40, -14}, {-30, -14}, {-28, 6}, {-37, 6}});
        },
        g.metal, -14, 6);
    // The tube's lower edge at -12 overlaps the tops of both handles at -14, so it has to follow
    // them.
    outline_last(
        cr, [&] { rounded_rect(cr, -150, -36, 250, 24, 6); }, g.body, -36, -12);
    // bands
    for (double x : {-120.0, -10.0, 70.0}) {
      // Each band stands 1.5 proud of the tube above and below.
      rounded_rect(cr, x, -37.5, 9, 27, 2);
      set(cr, g.furniture);
      cairo_fill_preserve(cr);
      set(cr, pal::ink);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    // warhead
    outline_last(
        cr,
        [&] {
          // Starts where the tube ends, at x -150, and is 32 high against the tube's 24.
          cairo_move_to(cr, -150, -40);
          cairo_line_to(cr, -166, -40);
          cairo_curve_to(cr, -182, -38, -192, -30, -194, -24);
          cairo_curve_to(cr, -192, -18, -182, -10, -166, -8);
          cairo_line_to(cr, -150, -8);
          cairo_close_path(cr);
        },
        hex(0x6d7a4a), -40, -8);
    rounded_rect(cr, -168, -41, 6, 34, 1.5);
    set(cr, hex(0xc9a23f));
    cairo_fill(cr);
    // sight
    outline_last(
        cr, [&] { rounded_rect(cr, -70, -50, 26, 12, 2); }, g.metal, -50, -38);
    ellipse(cr, -48, -44, 3, 3);
    set(cr, hex(0x7fd0ff), 0.9);
    cairo_fill(cr);
    // highlight along the tube
    line(cr, -144, -31, 92, -31, 2, {1, 1, 1}, 0.16);
    // The early return needs its own restore to balance the save at the top.
    cairo_restore(cr);
    return;
  }
  // Receiver ends and top edge. The stock hangs on recv_r, the handguard runs to recv_l and the
  // sights sit on top, so changing one of these moves the parts attached to it.
  double recv_l = w == 1 ? -52 : w == 2 ? -62 : w == 3 ? -68 : -74;
  double recv_r = w == 1 ? 14 : 18;
  double top = w == 4 ? -30 : -26;
  // stock
  if (w == 1) {
    outline_last(
        cr,
        [&] {
          poly(cr, {{recv_r, -24}, {52, -22}, {52, -10}, {48, -10}, {48, -18}, {recv_r, -16}});
        },
        g.metal, -24, -10);
    outline_last(
        cr, [&] { rounded_rect(cr, 46, -24, 8, 18, 2); }, g.furniture, -24, -6);
  } else {
    // The butt's position. The right-hand extents 70 and 80 in define_weapon_button match it, and
    // 54 there matches the end of weapon 1's stock.
    double len = w == 2 ? 70 : 80;
    outline_last(
        cr,
        [&] {
          // Begins 2 units inside the receiver, which is painted later and hides the join.
          poly(cr, {{recv_r - 2, -25},
                    {len - 6, -23},
                    {len, -20},
                    {len, -2},
                    {len - 8, 0},
                    {recv_r + 14, -10},
                    {recv_r - 2, -12}});
        },
        g.furniture, -25, 0);
    rounded_rect(cr, len - 4, -22, 5, 21, 1.5);
    set(cr, pal::ink);
    cairo_fill(cr);
  }
  // magazine
  switch (w) {
    case 1:
      // Every magazine starts at y -12, slightly inside the receiver, so its top edge disappears
      // when the receiver is painted over it.
      outline_last(
          cr,
          [&] {
            poly(cr, {{-38, -12}, {-28, -12}, {-27, 26}, {-37, 26}});
          },
          g.metal, -12, 26);
      break;
    case 2:
      outline_last(
          cr,
          [&] {
            cairo_move_to(cr, -44, -12);
            cairo_line_to(cr, -30, -12);
            cairo_curve_to(cr, -30, 4, -28, 16, -22, 28);
            cairo_line_to(cr, -34, 32);
            cairo_curve_to(cr, -40, 18, -44, 4, -44, -12);
            cairo_close_path(cr);
          },
          g.metal, -12, 32);
      break;
    case 3:
      outline_last(
          cr,
          [&] {
            poly(cr, {{-44, -12}, {-28, -12}, {-28, 8}, {-44, 8}});
          },
          g.metal, -12, 8);
      break;
    // Only weapon 4 gets here with valid input, as 5 has already returned.
    default:
      outline_last(
          cr, [&] { rounded_rect(cr, -52, -12, 30, 26, 4); }, hex(0x4f5a36), -12, 14);
      break;
  }
  grip(cr, g.furniture);
  // handguard / barrel
  double hg_l = w == 1 ? -64 : w == 2 ? -104 : w == 3 ? -112 : -132;
  if (w == 4) {
    outline_last(
        cr, [&] { rounded_rect(cr, hg_l, -25, recv_l - hg_l + 4, 14, 3); }, g.furniture, -25, -11);
    for (int i = 0; i < 7; ++i) {
      ellipse(cr, hg_l + 7 + i * 8.5, -18, 2, 2);
      set(cr, pal::ink);
      cairo_fill(cr);
    }
    // folded bipod
    line(cr, hg_l + 6, -11, hg_l + 46, -4, 2.2, g.metal);
    line(cr, hg_l + 6, -11, hg_l + 46, -8, 2.2, g.metal);
  } else {
    outline_last(
        cr, [&] { rounded_rect(cr, hg_l, -24, recv_l - hg_l + 4, 12, 3); },
        w == 3 ? g.furniture : (w == 2 ? g.furniture : g.body), -24, -12);
    // Rounding down keeps the last rib at least 3 units short of the receiver. Weapon 2 has 42
    // units of handguard, which gives four ribs, the last at 33.
    for (int i = 0; i < int((recv_l - hg_l) / 9); ++i)
      line(cr, hg_l + 6 + i * 9, -21, hg_l + 6 + i * 9, -15, 1.2, pal::ink, 0.5);
  }
  // The barrel runs from 8 past the muzzle to 2 inside the handguard; for weapon 1 that is -78 to
  // -62. The muzzle device is 12 wide and painted afterwards, so it covers the first 4 units.
  double bw = w == 4 ? 6 : 4.5;
  outline_last(
      cr, [&] { cairo_rectangle(cr, g.muzzle + 8, g.bore - bw / 2, hg_l - g.muzzle - 6, bw); },
      g.metal, g.bore - bw / 2, g.bore + bw / 2);
  // muzzle device
  outline_last(
      cr, [&] { rounded_rect(cr, g.muzzle, g.bore - bw / 2 - 1.5, 12, bw + 3, 1.5); }, g.metal,
      g.bore - 4, g.bore + 4);
  // receiver
  outline_last(
      cr,
      [&] {
        // Painted after the handguard and stock, so it covers the 4 and 2 units by which they
        // reach under it.
        poly(cr, {{recv_l, top + 2},
                  {recv_l + 4, top},
                  {recv_r, top},
                  {recv_r + 2, -12},
                  {recv_l, -10}});
      },
      g.body, top, -10);
  line(cr, recv_l + 6, top + 3, recv_r - 2, top + 3, 1.6, {1, 1, 1}, 0.2);
  // ejection port and bolt handle
  rounded_rect(cr, recv_l + 18, top + 6, 16, 5, 1.5);
  set(cr, pal::ink, 0.8);
  cairo_fill(cr);
  // sights / optics
  if (w == 3) {
    // The scope floats 4 above the receiver, and the two short lines at the end of this branch are
    // its mounts. The front bell reaches top - 16, or -42, which is the upper extent the weapon
    // tile uses for this gun.
    outline_last(
        cr, [&] { rounded_rect(cr, -56, top - 14, 56, 10, 4); }, g.metal, top - 14, top - 4);
    outline_last(
        cr, [&] { rounded_rect(cr, -62, top - 16, 10, 14, 3); }, g.metal, top - 16, top - 2);
    outline_last(
        cr, [&] { rounded_rect(cr, -4, top - 15, 8, 12, 3); }, g.metal, top - 15, top - 3);
    ellipse(cr, -60, top - 9, 2.4, 4);
    set(cr, hex(0x7fd0ff), 0.9);
    cairo_fill(cr);
    line(cr, -40, top - 4, -40, top, 3, g.metal);
    line(cr, -16, top - 4, -16, top, 3, g.metal);
  } else if (w == 4) {
    // carry handle
    cairo_move_to(cr, -50, top);
    cairo_curve_to(cr, -46, top - 12, -14, top - 12, -10, top);
    set(cr, g.metal);
    cairo_set_line_width(cr, 4);
    // Keeps the curve so that a thin ink line can run along the middle of the thick metal one.
    cairo_stroke_preserve(cr);
    set(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else {
    // The front sight is tied to the handguard's left end and stands on its top edge at -24; the
    // rear one sits on the receiver.
    outline_last(
        cr,
        [&] {
          poly(cr, {{hg_l + 4, -24}, {hg_l + 8, -31}, {hg_l + 11, -31}, {hg_l + 12, -24}});
        },
        g.metal, -31, -24);
    outline_last(
        cr, [&] { rounded_rect(cr, recv_r - 18, top - 6, 14, 6, 1.5); }, g.metal, top - 6, top);
  }
  cairo_restore(cr);
}

// Icons are drawn around the origin, and any number other than 1 to 3 gives the aircraft. Each
// case leaves through break, so the one restore at the end undoes the widths and caps set along
// the way.
void paint_extra_icon(cairo_t* cr, int e) {
  cairo_save(cr);
  switch (e) {
    case 1: {  // hand grenade
      ellipse(cr, 0, 4, 11, 13);
      fill_vgradient(cr, -9, hex(0x7d8a4e), 17, hex(0x4d5830));
      ellipse(cr, 0, 4, 11, 13);
      set(cr, pal::ink);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      // At y 11 the body is about 9.3 wide on either side, so grooves ending at 9 stop close to
      // its outline.
      for (double y : {-1.0, 5.0, 11.0}) line(cr, -9, y, 9, y, 1, pal::ink, 0.45);
      line(cr, 0, -9, 0, 17, 1, pal::ink, 0.45);
      rounded_rect(cr, -5, -15, 10, 7, 1.5);
      fill_stroke(cr, hex(0x9aa0a6), pal::ink, 1.2);
      cairo_move_to(cr, 5, -13);
      cairo_curve_to(cr, 14, -14, 15, -4, 9, 0);
      set(cr, hex(0xb9bec4));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      ellipse(cr, -8, -15, 4, 4);
      set(cr, hex(0xd8c06a));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    }
    case 2: {  // anti-tank mine
      // Built from the ground up: base, side wall, lid, pressure plate. The wall is 34 wide to
      // meet the ellipses of radius 17 above and below it.
      ellipse(cr, 0, 6, 17, 8);
      fill_stroke(cr, hex(0x4f5a36), pal::ink, 1.4);
      rounded_rect(cr, -17, -2, 34, 8, 2);
      fill_vgradient(cr, -2, hex(0x7d8a4e), 6, hex(0x56623a));
      ellipse(cr, 0, -2, 17, 7);
      fill_stroke(cr, hex(0x6d7a44), pal::ink, 1.4);
      ellipse(cr, 0, -4, 6, 3);
      fill_stroke(cr, hex(0xa4ab6c), pal::ink, 1.2);
      ellipse(cr, 0, -5, 2, 1);
      set(cr, pal::hud_red);
      cairo_fill(cr);
      break;
    }
    case 3: {  // mortar shell, nose down
      cairo_move_to(cr, -7, -8);
      cairo_line_to(cr, 7, -8);
      cairo_curve_to(cr, 8, 4, 5, 12, 0, 17);
      cairo_curve_to(cr, -5, 12, -8, 4, -7, -8);
      cairo_close_path(cr);
      fill_stroke(cr, hex(0x5c6470), pal::ink, 1.4);
      rounded_rect(cr, -4, -16, 8, 9, 1);
      fill_stroke(cr, hex(0x41474f), pal::ink, 1.2);
      // The two fins mirror each other and join the tail tube at x -4 and 4.
      poly(cr, {{-4, -16}, {-9, -19}, {-9, -13}, {-4, -12}});
      fill_stroke(cr, hex(0x41474f), pal::ink, 1);
      poly(cr, {{4, -16}, {9, -19}, {9, -13}, {4, -12}});
      fill_stroke(cr, hex(0x41474f), pal::ink, 1);
      line(cr, -6.5, 0, 6.5, 0, 2, hex(0xd8c06a));
      break;
    }
    default: {  // strike aircraft with a target mark
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
      set(cr, pal::hud_red, 0.9);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      // The nose points left. Painted after the ring, the aircraft lies over it, and its nose and
      // tail reach beyond the radius of 16.
      poly(cr, {{-18, 0},
                {-6, -2.5},
                {-2, -14},
                {3, -14},
                {3, -2.5},
                {12, -2},
                {16, -8},
                {19, -8},
                {17, 0},
                {19, 8},
                {16, 8},
                {12, 2},
                {3, 2.5},
                {3, 14},
                {-2, 14},
                {-6, 2.5}});
      fill_stroke(cr, hex(0x6c7680), pal::ink, 1.2);
      break;
    }
  }
  cairo_restore(cr);
}

}  // namespace art::hud
