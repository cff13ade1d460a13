// The enemy vehicles auto01_obj .. auto04_obj: light car, armoured car, tank, troop lorry.
// Frame 1 drives, frame 2 stands and fires, frame 3 is the moment of destruction.
#include <functional>
#include <vector>

#include "art/library.h"
#include "art/vehicles_paint.h"
#include "stage/clip.h"

namespace art {

using namespace art::world;
using namespace art::veh;

namespace {

using Painter = std::function<void(cairo_t*, int)>;

// The symbol is the library name of a spinning wheel clip, and x and y are its axle in vehicle
// coordinates. The painters draw arches and fenders round nearly the same centres, so move both
// together.
struct WheelAt {
  double x, y;
  const char* symbol;
};
// The name becomes the instance name inside the vehicle clip. The script on frame 3 looks up
// chlap, chlap1 and chlap2, so a figure under another name would not be reset there.
struct CrewAt {
  const char* name;
  double x, y;
};
struct FlashAt {
  double x, y, len, rot;
  bool heavy;
};

// The defaults let an entry leave out what a vehicle lacks. define_vehicle tests only back before
// use; front and gun must be set, since calling an empty std::function throws. The tag goes into
// symbol names and drawing ids, so it has to differ between vehicles.
struct VehicleLook {
  const char* name;
  const char* tag;  // short id for drawing ids
  Rect box = {};    // extent of the hull drawings
  Painter back = {}, front = {}, gun = {};
  Point gun_at = {};
  Rect gun_box = {};
  double recoil = {};
  std::vector<WheelAt> wheels = {};
  std::vector<CrewAt> crew = {};
  FlashAt flashes[3] = {};
  Point exhaust = {}, bar = {};
  Rect ciel = {}, plech = {};
  Point sensor = {};
  Rect quad = {};
};

constexpr double kCrewScale = 0.1183;

// Binds a painter to one wear level, so the same painter serves for both the intact and the
// scorched drawing. The lambda holds its own copy of the painter and does not depend on the
// VehicleLook staying alive.
stage::DrawingPtr layer(const std::string& id, Rect box, const Painter& p, int wear) {
  return stage::make_drawing(id, box, [p, wear](cairo_t* cr) { p(cr, wear); });
}

// The gun with its firing recoil: frame 1 at rest (stopped), 2..5 recoil and return, 6 back to
// rest; frame 7 is the scorched gun of the destroyed vehicle.
void define_gun(stage::Library& lib, const std::string& name, Rect box, const Painter& p,
                double recoil) {
  auto& s = lib.define(name, 7);
  s.starts_stopped = true;
  auto& t = s.add_drawing("", layer("w/" + name, box, p, kNew), 1, 6);
  // The recoil keys below must be the track's whole set, so whatever keys it starts with go first.
  t.keys.clear();
  // Shares of the full recoil along x; negative is backwards because the vehicles face right. With
  // recoil 7 the gun sits at -7 in frame 2, at -4.9 in frame 3 and at 0 again in frame 6.
  const double back[6] = {0, -1, -0.7, -0.4, -0.15, 0};
  for (int f = 1; f <= 6; ++f) t.keys.push_back(at_frame(f, back[f - 1] * recoil, 0));
  s.add_drawing("", layer("w/" + name + "/hit", box, p, kHit), 7, 7);
  // Parks the gun after one shot; without this jump it would run on into the scorched frame 7.
  s.script(6, [](stage::Clip& c) { c.goto_and_stop(1); });
  s.script(7, [](stage::Clip& c) { c.stop(); });
}

void define_vehicle(stage::Library& lib, const VehicleLook& v) {
  const std::string n = v.name, id = std::string("w/") + v.tag;
  const std::string gun = std::string(v.tag) + "_gun_mc";
  const std::string flashes = std::string(v.tag) + "_zablesk_mc";
  define_gun(lib, gun, v.gun_box, v.gun, v.recoil);

  auto& z = lib.define(flashes, 1);
  // Wraps three flashes in one clip as zablesk1 to zablesk3. Each has a symbol of its own, such as
  // auto01_zablesk1_mc, because length and weight can differ.
  for (int i = 0; i < 3; ++i) {
    const FlashAt& f = v.flashes[i];
    std::string fname = std::string(v.tag) + "_zablesk" + std::to_string(i + 1) + "_mc";
    define_muzzle_flash(lib, fname, f.len, f.heavy);
    z.add_symbol("zablesk" + std::to_string(i + 1), fname, 1, 1, place(f.x, f.y, 1, 1, f.rot));
  }

  auto& s = lib.define(n, 3);
  // The armoured car has no back layer. The additions stack upwards: back layer, crew, wheels,
  // front layer, gun.
  if (v.back) {
    s.add_drawing("", layer(id + "/back", v.box, v.back, kNew), 1, 2);
    s.add_drawing("", layer(id + "/back/hit", v.box, v.back, kHit), 3, 3);
  }
  for (auto& c : v.crew)
    s.add_symbol(c.name, "chlap", 1, 3, place(c.x, c.y, kCrewScale, kCrewScale));
  for (size_t i = 0; i < v.wheels.size(); ++i)
    s.add_symbol("kolo" + std::to_string(i + 1), v.wheels[i].symbol, 1, 3,
                 place(v.wheels[i].x, v.wheels[i].y));
  s.add_drawing("", layer(id + "/front", v.box, v.front, kNew), 1, 2);
  s.add_drawing("", layer(id + "/front/hit", v.box, v.front, kHit), 3, 3);
  auto& g = s.add_symbol("mc", gun, 1, 3, place(v.gun_at.x, v.gun_at.y));
  // On frame 3 the gun switches to its own frame 7, the scorched one. The key repeats gun_at so
  // that the gun stays on its mount.
  stage::Key burnt = at_frame(3, v.gun_at.x, v.gun_at.y);
  burnt.child_frame = 7;
  g.keys.push_back(burnt);
  // Exhaust trails behind while driving (mirrored: the smoke drifts back).
  s.add_symbol("", kExhaust, 1, 1, place(v.exhaust.x, v.exhaust.y, -1, 1));
  s.add_symbol("zablesk", flashes, 1, 3);
  s.add_symbol("bar", kBar, 1, 3, place(v.bar.x, v.bar.y));
  add_hit_area(s, "ciel", v.ciel);
  add_hit_area(s, "plech", v.plech);
  add_marker(s, "sensor0", v.sensor);
  add_box_quad(s, 0, v.quad.x, v.quad.y, v.quad.right(), v.quad.bottom());

  s.script(1, [](stage::Clip& c) { c.stop(); });
  s.script(2, [](stage::Clip& c) { c.stop(); });
  s.script(3, [](stage::Clip& c) {
    c.stop();
    // Vehicles carry between none and three figures, so a name that is not found is skipped.
    for (const char* crew : {"chlap", "chlap1", "chlap2"})
      if (stage::Clip* m = c.clip(crew)) m->goto_and_stop(1);
  });
}

}  // namespace

void define_vehicles(stage::Library& lib) {
  define_vehicle_parts(lib);

  // The muzzle lies at gun_at.x plus the gun's reach: -26 + 28.5 = 2.5, which is where the forward
  // flash sits. Changing the gun's length or mount means moving the flashes.
  define_vehicle(
      lib, {.name = "auto01_obj",
            .tag = "auto01",
            .box = {-58, -54, 110, 46},
            .back = paint_jeep_back,
            .front = paint_jeep_front,
            .gun = paint_jeep_gun,
            .gun_at = {-26, -45},
            .gun_box = {-11, -5, 42, 13},
            .recoil = 2.5,
            .wheels = {{-29, -10.5, kWheelJeep}, {29, -10.5, kWheelJeep}},
            .crew = {{"chlap", -36, -14}},
            .flashes = {{2.5, -45, 14, 0, false}, {2, -45, 7, -35, false}, {2, -45, 7, 35, false}},
            .exhaust = {-47, -13},
            .bar = {0, -66},
            .ciel = {-46, -60, 60, 34},
            .plech = {-48, -32, 96, 22},
            .sensor = {0, -20},
            .quad = {-47, -31, 94, 29}});

  define_vehicle(
      lib, {.name = "auto02_obj",
            .tag = "auto02",
            .box = {-64, -68, 128, 56},
            .front = paint_apc,
            .gun = paint_apc_gun,
            .gun_at = {15, -56},
            .gun_box = {-4, -5, 47, 10},
            .recoil = 4,
            .wheels = {{-40, -12, kWheelHeavy}, {-8, -12, kWheelHeavy}, {36, -12, kWheelHeavy}},
            .flashes = {{57, -56, 20, 0, true}, {55, -56, 8, -70, false}, {55, -56, 8, 70, false}},
            .exhaust = {-62, -24},
            .bar = {0, -78},
            .ciel = {26, -49, 16, 12},
            .plech = {-62, -64, 124, 48},
            .sensor = {0, -34},
            .quad = {-61, -50, 122, 44}});

  // Six road wheels stand 19 apart along the ground run; the last two entries are raised to -14 at
  // the ends of the track.
  define_vehicle(
      lib, {.name = "auto03_obj",
            .tag = "auto03",
            .box = {-70, -90, 140, 92},
            .back = paint_tank_tracks,
            .front = paint_tank_hull,
            .gun = paint_tank_gun,
            .gun_at = {29, -51},
            .gun_box = {-5, -7, 70, 14},
            .recoil = 7,
            .wheels = {{-48, -8, kWheelTank},
                       {-29, -8, kWheelTank},
                       {-10, -8, kWheelTank},
                       {9, -8, kWheelTank},
                       {28, -8, kWheelTank},
                       {47, -8, kWheelTank},
                       {59, -14, kWheelTank},
                       {-59, -14, kWheelTank}},
            .flashes = {{93, -51, 30, 0, true}, {88, -51, 14, -75, true}, {88, -51, 14, 75, true}},
            .exhaust = {-66, -36},
            .bar = {0, -92},
            .ciel = {-24, -68, 17, 9},
            .plech = {-68, -64, 136, 64},
            .sensor = {0, -36},
            .quad = {-66, -42, 132, 40}});

  // Only the second flash belongs to the roof gun, whose muzzle is at 40 + 24.5 = 64.5. The other
  // two share their x with the figures chlap and chlap1.
  define_vehicle(
      lib,
      {.name = "auto04_obj",
       .tag = "auto04",
       .box = {-76, -70, 152, 62},
       .back = paint_truck_back,
       .front = paint_truck_front,
       .gun = paint_truck_gun,
       .gun_at = {40, -65},
       .gun_box = {-11, -5, 38, 13},
       .recoil = 2.5,
       .wheels = {{50, -12, kWheelTruck}, {-56, -12, kWheelTruck}, {-31, -12, kWheelTruck}},
       .crew = {{"chlap", -10, -20}, {"chlap1", -32, -20}, {"chlap2", -54, -20}},
       .flashes = {{-10, -47, 10, 0, false}, {65, -65, 12, 0, false}, {-32, -47, 10, 0, false}},
       .exhaust = {-72, -14},
       .bar = {0, -80},
       .ciel = {-68, -66, 92, 32},
       .plech = {-72, -36, 145, 26},
       .sensor = {18, -30},
       .quad = {-72, -61, 144, 57}});

  define_wrecks(lib);
}

}  // namespace art
