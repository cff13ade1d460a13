#pragma once
// Painters of the enemy vehicles, shared by the running vehicles and their wrecks.
// Every vehicle faces right (towards the house) and stands on y = 0 with its registration
// point at the middle of its ground contact.
#include "art/world_paint.h"

namespace art::veh {

// How worn a painter draws: 0 in service, 1 just destroyed (scorched), 2 burnt-out wreck.
enum Wear { kNew = 0, kHit = 1, kWreck = 2 };

// Paint of each vehicle type.
constexpr Rgb kJeep = hex(0x5f6b3b);
constexpr Rgb kApc = hex(0x7c7a4e);
constexpr Rgb kTank = hex(0x66706f);
constexpr Rgb kTruck = hex(0x58613c);

Rgb hull_colour(Rgb base, int wear);
// A road wheel centred on (0, 0): tyre, rim and bolts (so that its turning shows).
void paint_wheel(cairo_t* cr, double r, Rgb rim, int wear, bool military);
// A small tank road wheel.
void paint_road_wheel(cairo_t* cr, double r, int wear);

// Hull layers. "back" is drawn below the crew figures, "front" above them.
void paint_jeep_back(cairo_t* cr, int wear);
void paint_jeep_front(cairo_t* cr, int wear);
void paint_jeep_gun(cairo_t* cr, int wear);  // pintle machine gun, pivot at (0, 0)
void paint_apc(cairo_t* cr, int wear);
void paint_apc_gun(cairo_t* cr, int wear);  // autocannon barrel from the mantlet at (0, 0)
void paint_tank_tracks(cairo_t* cr, int wear);
void paint_tank_hull(cairo_t* cr, int wear);
void paint_tank_gun(cairo_t* cr, int wear);  // main gun from the mantlet at (0, 0)
void paint_truck_back(cairo_t* cr, int wear);
void paint_truck_front(cairo_t* cr, int wear);
void paint_truck_gun(cairo_t* cr, int wear);  // cab-roof machine gun, pivot at (0, 0)

// Scorch marks, holes and rust over a wreck's outline, inside the rectangle.
void paint_scorch(cairo_t* cr, world::Rect r, uint32_t seed);

// Symbol names of the wheels (spinning clips) and the shared pieces.
constexpr const char* kWheelJeep = "auto_kolo01_mc";
constexpr const char* kWheelHeavy = "auto_kolo02_mc";
constexpr const char* kWheelTank = "auto_kolo03_mc";
constexpr const char* kWheelTruck = "auto_kolo04_mc";
constexpr const char* kBar = "auto_bar_mc";
constexpr const char* kExhaust = "auto_dym_mc";

void define_vehicle_parts(stage::Library& lib);
void define_wrecks(stage::Library& lib);

}  // namespace art::veh
