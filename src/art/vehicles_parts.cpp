// Pieces shared by the vehicles: spinning wheels, the life bar and the exhaust.
#include <cmath>

#include "art/vehicles_paint.h"

namespace art::veh {

using namespace art::world;

namespace {

// Frames for one turn at the driving pace (about 1.3 authored pixels of road per frame).
int turn_frames(double r) {
  return std::max(12, int(std::lround(2 * M_PI * r / 1.3)));
}

void wheel(stage::Library& lib, const char* name, double r, Rgb rim, bool tank) {
  auto d = stage::make_drawing(std::string("w/") + name, {-r - 1, -r - 1, 2 * r + 2, 2 * r + 2},
                               [r, rim, tank](cairo_t* cr) {
                                 if (tank)
                                   paint_road_wheel(cr, r, kNew);
                                 else
                                   paint_wheel(cr, r, rim, kNew, true);
                               });
  define_spinner(lib, name, d, turn_frames(r));
}

}  // namespace

void define_vehicle_parts(stage::Library& lib) {
  wheel(lib, kWheelJeep, 10.5, kJeep, false);
  wheel(lib, kWheelHeavy, 12, kApc, false);
  wheel(lib, kWheelTank, 7, kTank, true);
  wheel(lib, kWheelTruck, 12, kTruck, false);

  // Life bar: a dark frame and the fill `maska`, anchored at its left end so that a
  // horizontal scale shortens it towards the left.
  auto& bar = lib.define(kBar, 1);
  bar.add_drawing("", stage::make_drawing("w/bar/frame", {-22, -3.5, 44, 7}, [](cairo_t* cr) {
                    rounded_rect(cr, -21.5, -3, 43, 6, 2);
                    fill_stroke(cr, hex(0x1c1e20), pal::ink, 0.8, 0.85);
                  }));
  bar.add_drawing("maska",
                  stage::make_drawing("w/bar/fill", {0, -2, 40, 4},
                                      [](cairo_t* cr) {
                                        cairo_rectangle(cr, 0, -2, 40, 4);
                                        fill_vgradient(cr, -2, hex(0xf0664a), 2, hex(0xb3261b));
                                        cairo_rectangle(cr, 0, -2, 40, 1.2);
                                        set(cr, hex(0xffffff), 0.3);
                                        cairo_fill(cr);
                                      }),
                  1, 1, place(-20, 0));

  define_smoke_loop(lib, kExhaust, 3.2, 24, hex(0x6a6a70), 0.55, 77);
}

}  // namespace art::veh
