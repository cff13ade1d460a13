#pragma once
// The sceneries' shared measures and painters. A scenery is registered at stage (720, 276)
// and drawn at 0.941 x 0.887, so its local space runs from about x -820 to 150 and
// y -360 to 290 to cover the 800 x 480 stage with a margin for shakes.
#include <string>

#include "art/world_paint.h"

namespace art::scen {

constexpr double kLeft = -830, kRight = 150, kTop = -372, kBottom = 300;
constexpr double kHorizon = -55;  // top of the ground `hlina`
// The house stands with its base centre here; enemies stop at `stopka`, start at `aktivator`.
constexpr double kHouseX = 0, kHouseY = 80;
constexpr double kStopka = -234;     // stage x 500
constexpr double kAktivator = -723;  // stage x 40

enum class Mood { summer, dusk, winter, night };

struct Look {
  Rgb sky_top, sky_bottom;
  Rgb far_hills, near_hills;
  Rgb ground_top, ground_bottom;
  Rgb road;
  Rgb wall, roof, trim, window;
  bool snow = false, lit = false;
};
Look look_of(Mood m);
std::string mood_tag(Mood m);

void paint_sky_and_hills(cairo_t* cr, Mood m);
void paint_ground(cairo_t* cr, Mood m);

// House pieces in house space (base centre at (0, 0)).
void paint_house_walls(cairo_t* cr, const Look& l, int side);  // side 0 left half, 1 right half
void paint_house_roof(cairo_t* cr, const Look& l, int side);
void paint_house_chimney(cairo_t* cr, const Look& l);
void paint_ruins(cairo_t* cr, const Look& l);

void define_house(stage::Library& lib, Mood m);  // dom_<tag>, ruiny_<tag>
void define_defence(stage::Library& lib);        // obrana_mc, vreca_mc
void define_weather(stage::Library& lib);        // sneh_mc, dazd_mc, blesk_mc
void define_decoration(stage::Library& lib);     // kopce15_mc

}  // namespace art::scen
