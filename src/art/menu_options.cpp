// The menu scene's options panel `options_menu_mc1`. The menu opens it at (440, 300) and grows
// it from a tenth of its size, so the panel is drawn round (-40, -60): centred on the stage.
#include "art/library.h"
#include "art/menu_paint.h"

namespace art::menu {

namespace {

using namespace hud;
using stage::place;

constexpr double kCx = -40, kCy = -60;  // the panel's centre in its own space
constexpr double kW = 400, kH = 330;
constexpr double kTop = kCy - kH / 2, kLeft = kCx - kW / 2;

void paint_options(cairo_t* cr) {
  panel(cr, kLeft, kTop, kW, kH);
  cairo_save(cr);
  cairo_translate(cr, kCx - 68, kTop + 34);
  icon_gear(cr, pal::hud_accent);
  cairo_restore(cr);
  words(cr, "OPTIONS", kCx + 10, kTop + 34, 24, pal::hud_accent, true, 0, 240);
  cairo_rectangle(cr, kLeft + 24, kTop + 62, kW - 48, 1);
  set(cr, {1, 1, 1}, 0.12);
  cairo_fill(cr);
  const double lx = kLeft + 34 + 100;  // left-aligned in a 200-wide box
  words(cr, "SOUND EFFECTS", lx, kTop + 94, 14, pal::hud_light, true, -1, 200);
  words(cr, "MUSIC", lx, kTop + 140, 14, pal::hud_light, true, -1, 200);
  words(cr, "QUALITY", lx, kTop + 186, 14, pal::hud_light, true, -1, 200);
  cairo_rectangle(cr, kLeft + 24, kTop + 214, kW - 48, 1);
  set(cr, {1, 1, 1}, 0.12);
  cairo_fill(cr);
}

}  // namespace

void define_menu_options(stage::Library& lib) {
  labelled_button(lib, "options_done", "DONE", 190, 46);
  ButtonStyle alt;
  alt.outline_only = true;
  labelled_button(lib, "options_shop_menu", "SHOP", 130, 46, alt);
  auto& s = lib.define("options_menu_mc1", 1);
  s.drawing =
      drawing("options_menu_mc1/plate", {kLeft - 4, kTop - 4, kW + 12, kH + 14}, paint_options);
  s.add_symbol("close1", "close_mc", 1, 1, place(kLeft + kW - 26, kTop + 32));
  s.add_symbol("sound_effects", "prepinatko_mccopy4", 1, 1, place(kLeft + kW - 70, kTop + 94));
  s.add_symbol("music", "prepinatko_mccopy4", 1, 1, place(kLeft + kW - 70, kTop + 140));
  s.add_symbol("low", "kvalita_low_mc", 1, 1, place(kLeft + 162, kTop + 186));
  s.add_symbol("middle", "kvalita_middle_mc", 1, 1, place(kLeft + 248, kTop + 186));
  s.add_symbol("high", "kvalita_high_mc", 1, 1, place(kLeft + 334, kTop + 186));
  s.add_symbol("resume1", "options_done", 1, 1, place(kCx - 62, kTop + 270));
  s.add_symbol("shop", "options_shop_menu", 1, 1, place(kCx + 110, kTop + 270));
}

}  // namespace art::menu
