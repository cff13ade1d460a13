/*
 * Paints with cairo the pieces that the menu screens share, and builds the main menu's buttons
 * from them. Some pieces take a position, while the icons, the tank and the rays are painted round
 * (0, 0), so the caller moves and scales the context first. The icon functions share one
 * signature, which lets a button take one as a pointer and paint it on both of its faces. Changes
 * of transform, clip and font are undone before a function returns, but colour, line width, cap
 * and join may stay as last set.
 */
#include "art/menu_paint.h"

#include <cmath>

#include "stage/clip.h"

namespace art::menu {

// x, y is the top-left corner, so a caller that centres the panel subtracts half its size: the
// how-to panel, 600 wide round x 80, passes 80 - 300 = -220.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb edge) {
  hud::panel_plate(cr, x, y, w, h, edge, 1);
}

void landscape(cairo_t* cr, scen::Mood m) {
  // The sceneries are drawn for the day's camera: registered at (720, 276), squeezed a little.
  cairo_save(cr);
  // Clipped before the transform, so the limits are in the caller's units. After it, scenery x
  // -765 lands on the left edge, since 720 - 765 * 0.941 is about 0.
  cairo_rectangle(cr, 0, 0, 800, 480);
  cairo_clip(cr);
  cairo_translate(cr, 720, 276);
  cairo_scale(cr, 0.941, 0.887);
  scen::paint_sky_and_hills(cr, m);
  scen::paint_ground(cr, m);
  cairo_restore(cr);
}

// x, y is the middle of the top face. The same shape 4 lower makes the key's side, and the outline
// is 28 + 4 = 32 high to go round both.
void key_cap(cairo_t* cr, double x, double y, double w, const std::string& caption) {
  constexpr double h = 28;
  rounded_rect(cr, x - w / 2, y - h / 2 + 4, w, h, 6);
  set(cr, hex(0x8d8a82));
  cairo_fill(cr);
  rounded_rect(cr, x - w / 2, y - h / 2, w, h, 6);
  fill_vgradient(cr, y - h / 2, hex(0xfbf8f0), y + h / 2, hex(0xd9d4c8));
  rounded_rect(cr, x - w / 2, y - h / 2, w, h + 4, 6);
  set(cr, pal::ink, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // size() counts bytes, so a single letter outside ASCII would also get the smaller lettering.
  hud::words(cr, caption, x, y, caption.size() > 1 ? 10 : 14, pal::hud_dark, true, 0, w);
}

// x, y is the fingertip, the point to line up with a target; the sleeve ends 48 below it. The
// pressed rings have radii 8 and 15 and are painted first, so the hand covers them.
void finger(cairo_t* cr, double x, double y, bool pressed) {
  if (pressed) {
    for (int i = 0; i < 2; ++i) {
      // Without a new sub-path, cairo would draw a line from a point left in the path to the start
      // of the arc.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 8 + i * 7, 0, 2 * M_PI);
      set(cr, pal::hud_accent, 0.8 - i * 0.35);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The index finger up, the fist below it.
  cairo_move_to(cr, -4, 2);
  cairo_curve_to(cr, -4, -3, 4, -3, 4, 2);
  cairo_line_to(cr, 4, 16);
  cairo_line_to(cr, 12, 17);
  cairo_curve_to(cr, 17, 18, 17, 23, 16, 28);
  cairo_line_to(cr, 12, 40);
  cairo_line_to(cr, -7, 40);
  cairo_line_to(cr, -14, 24);
  cairo_curve_to(cr, -15, 19, -10, 17, -8, 21);
  cairo_line_to(cr, -4, 25);
  cairo_close_path(cr);
  fill_stroke(cr, pal::skin, pal::ink, 1.4);
  cairo_move_to(cr, 4, 21);
  cairo_line_to(cr, 12, 22);
  set(cr, pal::ink, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  rounded_rect(cr, -9, 40, 23, 8, 2);
  fill_stroke(cr, pal::olive, pal::ink, 1.2);
  cairo_restore(cr);
}

void crosshair(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set(cr, pal::ink, 0.5);
  cairo_set_line_width(cr, 4);
  // The path is kept so that the 2-wide coloured line runs along the middle of the 4-wide dark
  // one, leaving a dark rim of 1 on both sides.
  cairo_stroke_preserve(cr);
  set(cr, c);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2, ca = std::cos(a), sa = std::sin(a);
    // The ticks cross the ring: with r 13 they run from 8 to 19 from the centre. A drawing's
    // bounds must leave room for r + 6 and the line's width.
    cairo_move_to(cr, x + ca * (r - 5), y + sa * (r - 5));
    cairo_line_to(cr, x + ca * (r + 6), y + sa * (r + 6));
  }
  set(cr, c);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ellipse(cr, x, y, 2, 2);
  set(cr, pal::hud_red);
  cairo_fill(cr);
}

void coin(cairo_t* cr, double x, double y, double r) {
  // The darker disc shows below the face as the coin's edge. Its offset of 1.5 does not grow with
  // r.
  ellipse(cr, x, y + 1.5, r, r);
  set(cr, shade(pal::hud_accent, 0.55));
  cairo_fill(cr);
  ellipse(cr, x, y, r, r);
  fill_vgradient(cr, y - r, shade(pal::hud_accent, 1.35), y + r, shade(pal::hud_accent, 0.85));
  ellipse(cr, x, y, r, r);
  set(cr, pal::ink, 0.8);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  ellipse(cr, x, y, r * 0.68, r * 0.68);
  set(cr, shade(pal::hud_accent, 0.7), 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  hud::words(cr, "$", x, y, r * 1.05, shade(pal::hud_accent, 0.5), true, 0, r * 2);
}

void title(cairo_t* cr, double x, double y, double size) {
  const char* word = "HOLDOUT";
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size * 1.38);
  cairo_text_extents_t te;
  cairo_text_extents(cr, word, &te);
  // Centres the visible ink, not the text's advance. With x 276, width 200 and bearing 3, ox is
  // 173, so the ink runs from 176 to 376.
  double ox = x - te.width / 2 - te.x_bearing, oy = y - te.height / 2 - te.y_bearing;
  // Deep shadow, a dark outline, the gold face and a light band across its top.
  for (int i = 4; i >= 1; --i) {
    // Filling clears the path, so each copy is placed afresh. The half-opaque copies overlap,
    // making the shadow densest near the letters; the farthest lies 2.4 right and 4.4 down.
    cairo_move_to(cr, ox + i * 0.6, oy + i * 1.1);
    cairo_text_path(cr, word);
    set(cr, hex(0x14110d), 0.5);
    cairo_fill(cr);
  }
  cairo_move_to(cr, ox, oy);
  cairo_text_path(cr, word);
  set(cr, hex(0x1d1f24));
  cairo_set_line_width(cr, size * 0.14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The face is filled over the inner half of this stroke. At size 40 the line is 5.6 wide, so 2.8
  // of it stays visible outside the letters.
  cairo_stroke_preserve(cr);
  // y_bearing is negative, so the gradient runs from the top of the letters down to the baseline.
  // The close stops at 0.48 and 0.52 give the band its crisp edge.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, oy + te.y_bearing, 0, oy);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0.48, 0.96, 0.72, 0.22);
  cairo_pattern_add_color_stop_rgb(p, 0.52, 0.86, 0.56, 0.13);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.66, 0.38, 0.1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The colour fades to nothing at r, which hides the wedges' straight outer ends.
void rays(cairo_t* cr, double r, int n, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    // A wedge fills half of its step, leaving an equal gap: 18 rays stand 20 degrees apart and are
    // 10 degrees wide.
    double a0 = 2 * M_PI * i / n, a1 = a0 + M_PI / n;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, r * std::cos(a0), r * std::sin(a0));
    cairo_line_to(cr, r * std::cos(a1), r * std::sin(a1));
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The origin lies on the hull, not at the middle of the whole shape: the tank reaches from x -52
// to 93 and from y -30 to 24, outlines not counted.
void tank(cairo_t* cr, Rgb body) {
  // Tracks, hull, turret and gun, with the ink outline of the day's vehicles.
  rounded_rect(cr, -48, 4, 96, 20, 10);
  fill_stroke(cr, hex(0x3a3d40), pal::ink, 1.4);
  for (int i = 0; i < 6; ++i) {
    ellipse(cr, -38 + i * 15.2, 14, 6, 6);
    fill_stroke(cr, hex(0x6b6f73), pal::ink, 1.1);
    ellipse(cr, -38 + i * 15.2, 14, 2, 2);
    set(cr, pal::ink);
    cairo_fill(cr);
  }
  poly(cr, {{-52, 6}, {-44, -8}, {46, -8}, {54, 6}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fill_vgradient(cr, -8, shade(body, 1.15), 6, shade(body, 0.85));
  poly(cr, {{-52, 6}, {-44, -8}, {46, -8}, {54, 6}});
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Painted before the turret, which then covers the gun's root.
  rounded_rect(cr, 18, -16, 70, 6, 2.5);  // the gun, pointing right
  fill_stroke(cr, shade(body, 0.75), pal::ink, 1.3);
  rounded_rect(cr, 84, -17.5, 9, 9, 2);
  fill_stroke(cr, shade(body, 0.65), pal::ink, 1.2);
  cairo_move_to(cr, -26, -8);
  cairo_curve_to(cr, -24, -28, 24, -28, 28, -8);
  cairo_close_path(cr);
  fill_vgradient(cr, -25, shade(body, 1.25), -8, shade(body, 0.9));
  cairo_move_to(cr, -26, -8);
  cairo_curve_to(cr, -24, -28, 24, -28, 28, -8);
  cairo_close_path(cr);
  set(cr, pal::ink);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  rounded_rect(cr, -8, -30, 12, 6, 2);
  fill_stroke(cr, shade(body, 0.8), pal::ink, 1.1);
  hud::icon_star(cr, 4.5, pal::hud_light);
}

void icon_play(cairo_t* cr, Rgb c) {
  poly(cr, {{-5, -8}, {8, 0}, {-5, 8}});
  set(cr, c);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.5);
  // Stroking the triangle in its own colour rounds its corners and adds 1.25 all round.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void icon_gear(cairo_t* cr, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i < 32; ++i) {  // eight teeth
    // Points go in pairs, two on the outer radius and two on the inner: i 0 and 1 give 9.4, 2 and
    // 3 give 6.8, 4 and 5 give 9.4 again.
    double a = (i + 0.5) * M_PI / 16, r = (i / 2) % 2 ? 6.8 : 9.4;
    if (i == 0)
      cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    else
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Run against the direction of the teeth, so cairo's default winding rule leaves a hole; a plain
  // cairo_arc would be filled in.
  cairo_arc_negative(cr, 0, 0, 3, 2 * M_PI, 0);
  set(cr, c);
  cairo_fill(cr);
}

void icon_help(cairo_t* cr, Rgb c) {
  hud::words(cr, "?", 0, 0.5, 17, c, true, 0, 20);
}

void icon_more(cairo_t* cr, Rgb c) {
  set(cr, c);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row, with a gap of 3 between the squares.
    rounded_rect(cr, (i % 2 ? 1.5 : -8.5), (i / 2 ? 1.5 : -8.5), 7, 7, 1.8);
    cairo_fill(cr);
  }
}

void icon_new(cairo_t* cr, Rgb c) {
  hud::icon_restart(cr, c);
}

void icon_thumb(cairo_t* cr, Rgb c) {
  set(cr, c);
  rounded_rect(cr, -9, -1, 4.5, 10, 1);
  cairo_fill(cr);
  cairo_move_to(cr, -3, -1);
  cairo_line_to(cr, 0, -5);
  cairo_curve_to(cr, 1, -7, 1, -9, 2, -10);
  cairo_curve_to(cr, 5, -10, 5, -6, 4, -3);
  cairo_line_to(cr, 8, -3);
  cairo_curve_to(cr, 10, -3, 10.5, -1, 9.5, 0.5);
  cairo_line_to(cr, 7.5, 8);
  cairo_curve_to(cr, 7, 9, 6, 9.5, 5, 9.5);
  cairo_line_to(cr, -3, 9.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

namespace {

// Paints one face centred on (0, 0). The caption's room is w - 1.4 * h - 12, which must stay above
// zero, and h must be above 10 for the icon's seat to have a size.
void button_face(cairo_t* cr, double w, double h, const std::string& caption,
                 void (*icon)(cairo_t*, Rgb), bool lit) {
  const double r = h / 2;
  rounded_rect(cr, -w / 2 + 2, -h / 2 + 4, w, h, r);
  set(cr, pal::ink, 0.4);
  cairo_fill(cr);
  rounded_rect(cr, -w / 2, -h / 2, w, h, r);
  if (lit)
    fill_vgradient(cr, -h / 2, shade(pal::hud_accent, 1.25), h / 2, shade(pal::hud_accent, 0.82));
  else
    fill_vgradient(cr, -h / 2, hex(0x343a41), h / 2, hex(0x1c1f23), 0.94);
  rounded_rect(cr, -w / 2 + 1, -h / 2 + 1, w - 2, h - 2, r - 1);
  set(cr, lit ? Rgb{1, 1, 1} : pal::hud_accent, lit ? 0.45 : 0.85);
  cairo_set_line_width(cr, lit ? 1.2 : 1.8);
  cairo_stroke(cr);
  // The icon in a round seat at the left end.
  const double cx = -w / 2 + r, ir = r - 5;
  ellipse(cr, cx, 0, ir, ir);
  set(cr, lit ? pal::hud_dark : pal::hud_accent, lit ? 0.9 : 1);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, 0);
  // Icons are drawn for a seat of radius 12.5. A button 54 high has a seat of 22, so its icon
  // grows by 1.76.
  double k = ir / 12.5;
  cairo_scale(cr, k, k);
  icon(cr, lit ? pal::hud_accent : pal::hud_dark);
  cairo_restore(cr);
  Rgb ink = lit ? pal::hud_dark : pal::hud_light;
  // The caption sits between the icon's seat and the place of the lit face's chevron, in
  // both faces, made smaller where it would not fit there.
  const double chevron_x = w / 2 - r * 0.8;
  // For 172 by 40 the caption may run from -46 to 58, a room of 104.
  const double left = -w / 2 + 2 * r, right = chevron_x - 12;
  double size = h * 0.4;
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, caption.c_str(), &te);
  cairo_restore(cr);
  // A caption measuring 130 in a room of 104 drops from size 16 to 12.8; one that fits keeps its
  // size.
  if (te.x_advance > right - left) size *= (right - left) / te.x_advance;
  hud::words(cr, caption, (left + right) / 2, 0.5, size, ink, true, 0, right - left);
  if (lit) {  // a chevron at the right end says "go"
    double x = chevron_x;
    poly(cr, {{x - 4, -6}, {x + 3, 0}, {x - 4, 6}}, false);
    set(cr, pal::hud_dark);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

// The button is a clip of 13 frames: rest on 1, growth from 2 to 7, where it holds lit, and the
// way back from 8, labelled "naspat", to 13.
void define_menu_button(stage::Library& lib, const std::string& name, const std::string& caption,
                        double w, double h, void (*icon)(cairo_t*, Rgb)) {
  constexpr int kLit = 7, kBack = 8, kEnd = 13;
  auto& s = lib.define(name, kEnd);
  // The shadow lies 2 right and 4 down, so the extra 6 and 8 leave a margin of 2 on every side.
  stage::Rect bounds{-w / 2 - 2, -h / 2 - 2, w + 6, h + 8};
  auto face = [&](bool lit) {
    // The painter captures by value, so it keeps its own caption and sizes and does not depend on
    // this call's arguments still existing.
    return hud::drawing(name + (lit ? "/lit" : "/rest"), bounds,
                        [=](cairo_t* cr) { button_face(cr, w, h, caption, icon, lit); });
  };
  // Both faces grow a little while lit; the lit face fades in over the resting one.
  auto keyed = [](stage::Track& t, double a_rest, double a_lit) {
    t.keys.clear();
    // tween belongs to the key that begins a span: frame 2 moves towards 7, and 8 towards 13.
    // Frames 7 and 8 hold equal values, so the way back starts without a jump.
    auto key = [](int f, double scale, double alpha, bool tween) {
      stage::Key k = stage::place(0, 0, scale, scale);
      k.frame = f, k.alpha = alpha, k.tween = tween;
      return k;
    };
    t.keys.push_back(key(1, 1, a_rest, false));
    t.keys.push_back(key(2, 1, a_rest, true));
    t.keys.push_back(key(kLit, 1.06, a_lit, false));
    t.keys.push_back(key(kBack, 1.06, a_lit, true));
    t.keys.push_back(key(kEnd, 1, a_rest, false));
  };
  // The resting face stays opaque throughout. If it faded out while the lit one faded in, the
  // background would show through both halfway.
  keyed(s.add_drawing("", face(false), 1, kEnd), 1, 1);
  keyed(s.add_drawing("", face(true), 1, kEnd), 0, 1);
  s.label(kBack, "naspat");
  s.script(1, hud::on_stop);
  s.script(kLit, hud::on_stop);
  // Frame 13 looks the same as frame 1, so this jump cannot be seen.
  s.script(kEnd, [](stage::Clip& c) { c.goto_and_stop(1); });
  s.script(1, hud::on_pointer_off);  // the invisible button over it takes the pointer
}

// The area is centred like the button's face, so giving both the same size and place makes them
// coincide. It does not follow the lit face's growth to 1.06.
std::string define_menu_hit(stage::Library& lib, const std::string& name, double w, double h) {
  return hud::invisible_button(lib, name, {-w / 2, -h / 2, w, h});
}

}  // namespace art::menu
