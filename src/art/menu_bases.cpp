// The base intro `bases`: four cards, one per scenery, each with its rays `ziara`. A card is
// drawn 75 to the left of its registration point, so that the shown base, moved to (400, 0)
// inside `bases` at x 97 and grown to 1.3, stands in the middle of the stage.
#include <cmath>

#include "art/library.h"
#include "art/menu_paint.h"

namespace art::menu {

namespace {

using namespace hud;
using stage::place;

constexpr double kOff = -75;          // the card's centre from its registration point
constexpr double kW = 170, kH = 214;  // card size
constexpr double kSceneK = 0.36;      // scenery units to card pixels

struct Base {
  scen::Mood mood;
  const char* title;
  const char* days;
};

const Base kBases[] = {
    {scen::Mood::summer, "THE FARM", "DAYS 1 \xE2\x80\x93 9"},
    {scen::Mood::dusk, "DUSK FIELDS", "DAYS 10 \xE2\x80\x93 19"},
    {scen::Mood::winter, "WINTER HOLD", "DAYS 20 \xE2\x80\x93 29"},
    {scen::Mood::night, "STORM NIGHT", "DAYS 30 \xE2\x80\x93 40"},
};

// Where the scenery's house point lands on the card.
constexpr double kHouseX = kOff + 28, kHouseY = 30;

void paint_card(cairo_t* cr, int i) {
  const Base& b = kBases[i];
  const double x = kOff - kW / 2, y = -kH / 2;
  rounded_rect(cr, x + 4, y + 8, kW, kH, 16);
  set(cr, pal::ink, 0.45);
  cairo_fill(cr);
  rounded_rect(cr, x, y, kW, kH, 16);
  fill_vgradient(cr, y, shade(pal::hud_accent, 1.2), y + kH, shade(pal::hud_accent, 0.7));
  // The scenery seen through the card's window.
  cairo_save(cr);
  rounded_rect(cr, x + 7, y + 7, kW - 14, kH - 58, 11);
  cairo_clip(cr);
  cairo_translate(cr, kHouseX, kHouseY);
  cairo_scale(cr, kSceneK, kSceneK);
  cairo_translate(cr, -scen::kHouseX, -scen::kHouseY);
  scen::paint_sky_and_hills(cr, b.mood);
  scen::paint_ground(cr, b.mood);
  cairo_restore(cr);
  rounded_rect(cr, x + 7, y + 7, kW - 14, kH - 58, 11);
  set(cr, pal::ink, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The number in a medal and the name and days on the plate below.
  ellipse(cr, x + 24, y + 24, 15, 15);
  fill_stroke(cr, hex(0x1a1d21), pal::hud_accent, 2);
  words(cr, std::to_string(i + 1), x + 24, y + 24.5, 16, pal::hud_accent, true, 0, 30);
  words(cr, b.title, kOff, y + kH - 36, 15, pal::hud_dark, true, 0, kW - 10);
  words(cr, b.days, kOff, y + kH - 17, 11, hex(0x5a3f14), true, 0, kW - 10);
  rounded_rect(cr, x + 1, y + 1, kW - 2, kH - 2, 15);
  set(cr, {1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace

void define_bases(stage::Library& lib) {
  {
    auto& s = lib.define("ziara_mc", 1);
    s.drawing = drawing("bases/ziara", {-260, -260, 520, 520}, [](cairo_t* cr) {
      rays(cr, 260, 18, hex(0xffe39a), 0.55);
      cairo_arc(cr, 0, 0, 120, 0, 2 * M_PI);
      world::fill_radial(cr, 0, 0, 120, hex(0xfff3c8), 0.55, hex(0xffd36a), 0);
    });
    s.script(1, on_pointer_off);
  }
  static const char* kTags[] = {"leto", "vecer", "zima", "noc"};
  for (int i = 0; i < 4; ++i) {
    std::string name = "base0" + std::to_string(i + 1) + "_mc";
    auto& s = lib.define(name, 1);
    // The rays rest small behind their card; the base intro turns and grows them to 1.2.
    s.add_symbol("ziara", "ziara_mc", 1, 1, place(kOff, -8, 0.5, 0.5));
    s.add_drawing("", drawing("bases/card" + std::to_string(i + 1),
                              {kOff - kW / 2 - 2, -kH / 2 - 2, kW + 10, kH + 14},
                              [i](cairo_t* cr) { paint_card(cr, i); }));
    // The house of that scenery, standing where the painted scenery keeps it.
    s.add_symbol("", std::string("dom_") + kTags[i], 1, 1,
                 place(kHouseX, kHouseY, kSceneK, kSceneK));
    s.script(1, on_pointer_off);
  }
  auto& s = lib.define("bases_mc", 1);
  for (int i = 0; i < 4; ++i) {
    std::string n = "base0" + std::to_string(i + 1);
    s.add_symbol(n, n + "_mc", 1, 1, place(93 + 190 * i, 0));
  }
  s.script(1, on_pointer_off);
}

}  // namespace art::menu
