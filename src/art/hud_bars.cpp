// The HUD bars: magazine and reload indicators, the weapon and extras bars, the health bar.
#include <algorithm>
#include <cmath>

#include "art/hud_kit.h"
#include "art/hud_parts.h"

namespace art::hud {

namespace {

// Both kinds of button and their hit area share this size. The plate and the hit area are inset by
// 4 at each side and 1 at the top, leaving 52 by 42, so the 2-unit shadow that plate() adds below
// still fits in the 46.
constexpr double kTileW = 60, kTileH = 46;  // a bar button's bounds; the plate sits inside

void paint_tile(cairo_t* cr, bool chosen) {
  double x = 4, y = 1, w = kTileW - 8, h = kTileH - 4;
  plate(cr, x, y, w, h, 7, chosen ? 0.92 : 0.72);
  if (chosen) {
    rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, 6);
    set(cr, pal::hud_accent);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The underline runs from x 16 to 44 and ends at y 43, flush with the plate's bottom edge.
    rounded_rect(cr, x + 12, y + h - 4, w - 24, 3, 1.5);
    set(cr, pal::hud_accent);
    cairo_fill(cr);
  }
}

// Frame 1 carries the plain tile and frame 2 the chosen one, so sending the clip to a frame is
// what changes its look. The tile ids are the same ones define_extra_button uses with the same
// painter, so a change to one belongs in both.
void define_weapon_button(stage::Library& lib, int w) {
  std::string name = "weapon0" + std::to_string(w) + "_mccopy";
  auto& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f)
    s.add_drawing("",
                  drawing("tile/" + std::to_string(f), {0, 0, kTileW, kTileH},
                          [f](cairo_t* cr) { paint_tile(cr, f == 2); }),
                  f, f);
  s.add_drawing(
      "", drawing("tile/gun" + std::to_string(w), {0, 0, kTileW, kTileH}, [w](cairo_t* cr) {
        // The gun's extent in paint_gun's own coordinates. The left side comes from gun_muzzle,
        // but the other three are set by hand to the stock, sight and magazine ends painted there,
        // so reshaping a gun means updating them here.
        double left = gun_muzzle(w).x, right = w == 1 ? 54 : w == 2 ? 70 : w == 5 ? 100 : 80;
        double top = w == 5 ? -50 : w == 3 ? -42 : -32, bottom = w == 2 ? 32 : 26;
        // The tighter axis decides the scale. Weapon 1 is 140 wide and 58 high, so min(0.314,
        // 0.517) gives 0.314.
        double sc = std::min(44.0 / (right - left), 30.0 / (bottom - top));
        // Puts the middle of the gun's extent at (30, 24). The translation comes before the
        // scaling, so it is in tile units and the gun's own offset has to be multiplied by sc.
        cairo_translate(cr, 30 - (left + right) / 2 * sc, 24 - (top + bottom) / 2 * sc);
        cairo_scale(cr, sc, sc);
        // a flat light silhouette reads better than the full-colour gun at this size
        cairo_push_group(cr);
        paint_gun(cr, w);
        // The pop also restores the state saved by the push, so the light colour is set after it.
        // The returned pattern belongs to this code and is destroyed after use.
        cairo_pattern_t* shape = cairo_pop_group(cr);
        set(cr, pal::hud_light, 0.92);
        // Only the group's alpha counts here, which drops the gun's own colours.
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
      }));
  s.add_drawing("", drawing("tile/digit" + std::to_string(w), {6, 2, 14, 14}, [w](cairo_t* cr) {
                  words(cr, std::to_string(w), 13, 9.5, 9, pal::hud_light, true, 0, 14);
                }));
  s.add_symbol("btn", "hud_btn_tile");
  // Stopping on frame 1 keeps the plain tile until something sends the clip to frame 2.
  s.script(1, [w](stage::Clip& c) {
    c.stop();
    c.set_button_mode(w != 5);
  });
  s.script(2, on_stop);
}

void define_extra_button(stage::Library& lib, int e) {
  std::string name = "extra0" + std::to_string(e) + "_mccopy";
  auto& s = lib.define(name, 2);
  for (int f = 1; f <= 2; ++f)
    s.add_drawing("",
                  drawing("tile/" + std::to_string(f), {0, 0, kTileW, kTileH},
                          [f](cairo_t* cr) { paint_tile(cr, f == 2); }),
                  f, f);
  s.add_drawing("",
                drawing("tile/extra" + std::to_string(e), {0, 0, kTileW, kTileH}, [e](cairo_t* cr) {
                  cairo_translate(cr, 24, 22);
                  cairo_scale(cr, 0.78, 0.78);
                  paint_extra_icon(cr, e);
                }));
  s.add_drawing("", drawing("tile/count_pill", {0, 0, kTileW, kTileH}, [](cairo_t* cr) {
                  rounded_rect(cr, 34, 27, 20, 14, 7);
                  set(cr, pal::hud_accent);
                  cairo_fill(cr);
                }));
  // The centre of the count pill, which spans x 34 to 54 and y 27 to 41; the text box has the same
  // 20 by 14 size.
  stage::Key k;
  k.x = 44, k.y = 34;
  s.add("kusy", text("0", 10, 0x202428, true, 20, 14), 1, 2, k);
  s.add_symbol("btn", "hud_btn_tile");
  s.script(1, [](stage::Clip& c) {
    c.stop();
    c.set_button_mode(true);
  });
  s.script(2, on_stop);
}

// Magazine: twenty cells that empty from the right, amber, red when low.
void paint_magazine(cairo_t* cr, int f) {
  // The frame number f is the percentage left, 1 to 100.
  plate(cr, 0, 0, 150, 20, 10);
  cairo_save(cr);
  cairo_translate(cr, 13, 10);
  cairo_scale(cr, 0.62, 0.62);
  icon_bullet(cr, pal::hud_accent);
  cairo_restore(cr);
  // Cells sit 5.9 apart and are 4.4 wide, leaving gaps of 1.5.
  double x0 = 26, w = 118;
  Rgb c = f <= 25 ? pal::hud_red : pal::hud_accent;
  // The dim cells are painted at full length first, so they show wherever the clip below cuts the
  // lit ones off.
  for (int i = 0; i < 20; ++i) {
    double cx = x0 + i * (w / 20);
    rounded_rect(cr, cx, 6, w / 20 - 1.5, 8, 1.2);
    set(cr, pal::hud_light, 0.12);
    cairo_fill(cr);
  }
  // At f 52 the fill is 61.36 wide: ten whole cells and 2.36 units of the eleventh.
  double fill = w * f / 100.0;
  cairo_save(cr);
  cairo_rectangle(cr, x0, 0, fill, 20);
  cairo_clip(cr);
  for (int i = 0; i < 20; ++i) {
    double cx = x0 + i * (w / 20);
    rounded_rect(cr, cx, 6, w / 20 - 1.5, 8, 1.2);
    fill_vgradient(cr, 6, shade(c, 1.2), 14, c);
  }
  cairo_restore(cr);
}

void paint_reload(cairo_t* cr, int f) {
  // Frame 1 paints nothing, so it serves as the hidden state.
  if (f <= 1) return;
  double t = (f - 1) / 99.0;
  plate(cr, 0, 0, 150, 14, 7, 0.7);
  words(cr, "RELOAD", 28, 7, 7.5, pal::hud_light, true, 0, 50);
  rounded_rect(cr, 54, 5, 88, 4, 2);
  set(cr, pal::hud_light, 0.15);
  cairo_fill(cr);
  // The minimum width of 4 leaves room for two corners of radius 2. It applies to frames 2 to 5;
  // frame 6 already gives 4.44.
  rounded_rect(cr, 54, 5, std::max(4.0, 88 * t), 4, 2);
  set(cr, mix(pal::hud_red, pal::hud_green, t));
  cairo_fill(cr);
}

}  // namespace

void define_bars(stage::Library& lib) {
  invisible_button(lib, "hud_btn_tile", {4, 1, kTileW - 8, kTileH - 4});
  for (int w = 1; w <= 5; ++w) define_weapon_button(lib, w);
  for (int e = 1; e <= 4; ++e) define_extra_button(lib, e);

  {
    auto& s = lib.define("zbrane01_mc", 1);
    // the day label's plate, left of the bar (the label itself is the scene's text_level)
    s.drawing = drawing("zbrane/day_plate", {6, 1, 88, 42},
                        [](cairo_t* cr) { plate(cr, 8, 4, 84, 38, 8, 0.72); });
    // Only weapon 1 starts beside the day plate; the others are parked far to the left.
    for (int w = 1; w <= 5; ++w) {
      stage::Key k;
      k.x = w == 1 ? 100 : -400;
      s.add_symbol("w" + std::to_string(w), "weapon0" + std::to_string(w) + "_mccopy", 1, 1, k);
    }
    s.script(1, [](stage::Clip& c) {
      for (int w = 1; w <= 5; ++w)
        if (auto b = c.child("w" + std::to_string(w))) b->set_button_mode(true);
    });
  }
  {
    auto& s = lib.define("granaty_mc", 1);
    for (int e = 1; e <= 4; ++e) {
      stage::Key k;
      k.x = -500;
      s.add_symbol("e" + std::to_string(e), "extra0" + std::to_string(e) + "_mccopy", 1, 1, k);
    }
    s.script(1, [](stage::Clip& c) {
      for (int e = 1; e <= 4; ++e)
        if (auto b = c.child("e" + std::to_string(e))) b->set_button_mode(true);
    });
  }
  {
    auto& s = lib.define("naboje_mc", 100);
    // The clip stays on the frame it is sent to, so that frame acts as a level rather than an
    // animation step.
    s.starts_stopped = true;
    per_frame(s, "", 1, 100, [](int f) {
      return drawing("naboje/" + std::to_string(f), {0, 0, 150, 23},
                     [f](cairo_t* cr) { paint_magazine(cr, f); });
    });
  }
  {
    auto& s = lib.define("nabijanie_mc", 100);
    s.starts_stopped = true;
    per_frame(s, "", 1, 100, [](int f) {
      return drawing("nabijanie/" + std::to_string(f), {0, 0, 150, 16},
                     [f](cairo_t* cr) { paint_reload(cr, f); });
    });
  }
  {
    auto& s = lib.define("zdravie_bar_mc", 1);
    s.drawing = drawing("zdravie/plate", {0, 0, 200, 23}, [](cairo_t* cr) {
      plate(cr, 0, 0, 200, 20, 10);
      cairo_save(cr);
      cairo_translate(cr, 14, 10);
      cairo_scale(cr, 0.62, 0.62);
      icon_house(cr, pal::hud_light);
      cairo_restore(cr);
      rounded_rect(cr, 27, 5, 166, 10, 3);
      set(cr, pal::hud_red, 0.35);
      cairo_fill(cr);
    });
    // The green fill is drawn from its own origin, and this key puts that origin at the trough's
    // left end. A horizontal scale of 0.5 therefore leaves it 83 wide with its left edge still at
    // x 27.
    stage::Key k;
    k.x = 27, k.y = 5;
    s.add_drawing("maska",
                  drawing("zdravie/maska", {0, 0, 166, 10},
                          [](cairo_t* cr) {
                            rounded_rect(cr, 0, 0, 166, 10, 2);
                            fill_vgradient(cr, 0, shade(pal::hud_green, 1.25), 10,
                                           shade(pal::hud_green, 0.85));
                            rounded_rect(cr, 1, 1, 164, 3, 1.5);
                            set(cr, {1, 1, 1}, 0.25);
                            cairo_fill(cr);
                          }),
                  1, 1, k);
    s.add_drawing("", drawing("zdravie/ticks", {27, 5, 166, 10}, [](cairo_t* cr) {
                    // Nine ticks split the 166-wide trough into tenths, with none at its ends.
                    for (int i = 1; i < 10; ++i) {
                      double x = 27 + i * 16.6;
                      cairo_move_to(cr, x, 5);
                      cairo_line_to(cr, x, 15);
                    }
                    set(cr, pal::hud_dark, 0.45);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                  }));
  }
}

}  // namespace art::hud
