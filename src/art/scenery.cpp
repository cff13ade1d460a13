// The four sceneries: green summer hills (days 1-9), farmland at dusk (10-19), winter (20-29)
// and a stormy night (30-40). Each holds the house, its ruins, the defences, the ground and
// the two lines that steer the enemies.
#include <string>

#include "art/library.h"
#include "art/scenery_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;
using namespace art::scen;

namespace {

void define_scene(stage::Library& lib, const std::string& name, Mood m) {
  const std::string tag = mood_tag(m);
  define_house(lib, m);
  auto& s = lib.define(name, 1);
  const Rect sky{kLeft - 40, kTop - 10, kRight - kLeft + 80, kHorizon - kTop + 60};
  s.add_drawing("", stage::make_drawing("w/kopce/" + tag + "/sky", sky,
                                        [m](cairo_t* cr) { paint_sky_and_hills(cr, m); }));
  if (m == Mood::night) s.add_symbol("", "blesk_mc");
  s.add_drawing("hlina", stage::make_drawing(
                             "w/kopce/" + tag + "/hlina",
                             {kLeft - 40, kHorizon, kRight - kLeft + 80, kBottom - kHorizon + 20},
                             [m](cairo_t* cr) { paint_ground(cr, m); }));
  stage::Key ruins = place(kHouseX, kHouseY);
  ruins.visible = false;  // faded in after a defeat
  s.add_symbol("ruiny", "ruiny_" + tag, 1, 1, ruins);
  s.add_symbol("dom", "dom_" + tag, 1, 1, place(kHouseX, kHouseY));
  s.add_symbol("vreca", "vreca_mc", 1, 1, place(-128, 98));
  s.add_symbol("obrana", "obrana_mc");
  if (m == Mood::winter) s.add_symbol("", "sneh_mc");
  if (m == Mood::night) s.add_symbol("", "dazd_mc");
  // The enemy lines: vertical markers across the ground (their x is what counts).
  s.add_drawing("aktivator", empty_drawing("w/kopce/line", {-1, kHorizon, 2, kBottom - kHorizon}),
                1, 1, place(kAktivator, 0));
  s.add_drawing("stopka", empty_drawing("w/kopce/line", {-1, kHorizon, 2, kBottom - kHorizon}), 1,
                1, place(kStopka, 0));
  s.script(1, [](stage::Clip& c) {
    c.pointer_off();
    c.stop();
  });
}

}  // namespace

void define_scenery(stage::Library& lib) {
  define_defence(lib);
  define_weather(lib);
  define_decoration(lib);
  define_scene(lib, "kopce_mc", Mood::summer);
  define_scene(lib, "kopce13_mc", Mood::dusk);
  define_scene(lib, "kopce8_mc", Mood::winter);
  define_scene(lib, "kopce12_mc", Mood::night);
}

}  // namespace art
