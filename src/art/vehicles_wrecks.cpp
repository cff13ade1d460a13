// Wrecks vrak01_obj .. vrak04_obj: the burnt-out vehicles, with their fire `mc` and, for the
// heavy ones, five explosion spots that a hidden fuse sets off one after another.
#include <functional>
#include <string>
#include <vector>

#include "art/vehicles_paint.h"
#include "stage/clip.h"

namespace art::veh {

using namespace art::world;

namespace {

using Painter = std::function<void(cairo_t*)>;

// Moves the origin to the hub, because the wheel painters take no position of their own. The save
// and restore pair keeps that shift from the parts painted afterwards.
void burnt_wheel(cairo_t* cr, double x, double y, double r, bool road) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (road)
    paint_road_wheel(cr, r, kWreck);
  else
    paint_wheel(cr, r, kTank, kWreck, true);
  cairo_restore(cr);
}

// The order matters: translating first and rotating second turns the gun about its own origin,
// which then sits at (x, y). Swapped, the rotation would also swing the mounting point round the
// wreck's origin. Positive degrees turn clockwise on screen.
void gun_at(cairo_t* cr, double x, double y, double rot_deg,
            const std::function<void(cairo_t*, int)>& gun) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot_deg * M_PI / 180);
  gun(cr, kWreck);
  cairo_restore(cr);
}

// `plech` and `quad` are x, y, width and height in the wreck's own coordinates. `spots` may be
// left out, and the wreck then gets no fuse. Designated initialisers must follow the order of
// these fields, so moving one means moving it in the calls below too.
struct WreckLook {
  const char* name;
  Rect box;
  Painter paint;
  const char* fire;
  Point fire_at;
  Rect plech;
  Rect quad;
  std::vector<Point> spots = {};  // heavy wrecks: five explosion spots
};

// Frame of the fuse at which spot k (1..5) starts to play; it goes off 3k - 2 frames later
// (on its frame 3k - 1), so the blasts come about 0.6 s apart.
constexpr int kFuse[5] = {13, 26, 37, 48, 63};

// With `stops` the clip has a single frame and halts there. Otherwise it has two frames and keeps
// playing, so the script on frame 1 comes round again and follows a rotation that changes.
void define_wreck(stage::Library& lib, const WreckLook& w, bool stops) {
  auto& s = lib.define(w.name, stops ? 1 : 2);
  s.add_drawing("", stage::make_drawing(std::string("w/") + w.name, w.box, w.paint), 1, -1);
  s.add_symbol("mc", w.fire, 1, -1, place(w.fire_at.x, w.fire_at.y));
  add_hit_area(s, "plech", w.plech);
  // The quad helper wants two opposite corners, not a size: {-47, -31, 94, 29} becomes (-47, -31)
  // to (47, -2).
  add_box_quad(s, 0, w.quad.x, w.quad.y, w.quad.right(), w.quad.bottom());
  if (!w.spots.empty()) {
    // Spots are named from 1, miesto_vybuchu1 onwards, and the fuse finds them by exactly these
    // names, so both sides must change together.
    for (size_t k = 0; k < w.spots.size(); ++k)
      s.add_symbol("miesto_vybuchu" + std::to_string(k + 1), "miesto_vybuchu", 1, -1,
                   place(w.spots[k].x, w.spots[k].y));
    // The fuse has to be a direct child of the wreck, since it looks for the spots on its parent.
    s.add_symbol("", "vrak_zapalnik_mc");
  }
  s.script(1, [stops](stage::Clip& c) {
    // Cancels the wreck's own turn: a wreck tilted by 10 degrees gives its fire -10, so the flames
    // stay upright.
    if (auto m = c.child("mc")) m->set_rotation(-c.rotation());
    if (stops) c.stop();
  });
}

}  // namespace

void define_wrecks(stage::Library& lib) {
  define_smoke_loop(lib, "vrak_dym_mc", 12, 40, hex(0x3c3a3b), 0.55, 91);
  const struct {
    const char* name;
    double w, h;
  } fires[] = {{"vrak_ohen01_mc", 34, 50}, {"vrak_ohen02_mc", 50, 74}};
  for (auto& f : fires) {
    std::string flames = std::string(f.name) + "_plamene";
    define_fire_loop(lib, flames, f.w, f.h, 5);
    auto& s = lib.define(f.name, 12);
    // The smoke starts at 70% of the flame height and scales with the fire's width: 34 wide gives
    // 0.85 at y = -35, 50 wide gives 1.25 at about y = -52.
    s.add_symbol("", "vrak_dym_mc", 1, -1, place(0, -f.h * 0.7, f.w / 40, f.w / 40));
    s.add_symbol("", flames);
  }

  // The fuse: plays the spots one after another, then rests.
  auto& fuse = lib.define("vrak_zapalnik_mc", 70);
  // `k` is captured by value because the scripts run after this loop has ended. A parent without
  // the named spot is passed over.
  for (int k = 1; k <= 5; ++k)
    fuse.script(kFuse[k - 1], [k](stage::Clip& c) {
      if (!c.parent()) return;
      if (stage::Clip* spot = c.parent()->clip("miesto_vybuchu" + std::to_string(k))) spot->play();
    });
  // Without this stop the fuse would start again from frame 1 and replay the spots. The last start
  // is on frame 63, so all five come before it.
  fuse.script(70, [](stage::Clip& c) { c.stop(); });

  define_wreck(lib,
               {.name = "vrak01_obj",
                .box = {-58, -54, 110, 46},
                .paint =
                    [](cairo_t* cr) {
                      // Paint order gives the depth: the wheels cover the back part and are
                      // covered by the front part, and the gun lies on top.
                      paint_jeep_back(cr, kWreck);
                      burnt_wheel(cr, -29, -9.5, 10.5, false);
                      burnt_wheel(cr, 29, -9, 10.5, false);
                      paint_jeep_front(cr, kWreck);
                      gun_at(cr, -26, -44, 28, paint_jeep_gun);
                    },
                .fire = "vrak_ohen01_mc",
                .fire_at = {26, -30},
                .plech = {-48, -32, 96, 22},
                .quad = {-47, -31, 94, 29}},
               false);

  define_wreck(lib,
               {.name = "vrak02_obj",
                .box = {-64, -68, 128, 58},
                .paint =
                    [](cairo_t* cr) {
                      for (double x : {-40.0, -8.0, 36.0}) burnt_wheel(cr, x, -11, 12, false);
                      paint_apc(cr, kWreck);
                      gun_at(cr, 15, -56, 14, paint_apc_gun);
                    },
                .fire = "vrak_ohen02_mc",
                .fire_at = {-4, -60},
                .plech = {-62, -64, 124, 48},
                .quad = {-61, -50, 122, 44},
                .spots = {{-36, -34}, {22, -42}, {-6, -58}, {46, -28}, {-52, -44}}},
               true);

  define_wreck(lib,
               {.name = "vrak03_obj",
                .box = {-70, -90, 140, 92},
                .paint =
                    [](cairo_t* cr) {
                      paint_tank_tracks(cr, kWreck);
                      // Six road wheels 19 apart, then one at each end set 6 higher. The hull
                      // comes after them and hides whatever it overlaps.
                      for (double x : {-48.0, -29.0, -10.0, 9.0, 28.0, 47.0})
                        burnt_wheel(cr, x, -8, 7, true);
                      burnt_wheel(cr, 59, -14, 7, true);
                      burnt_wheel(cr, -59, -14, 7, true);
                      paint_tank_hull(cr, kWreck);
                      gun_at(cr, 29, -51, 9, paint_tank_gun);
                    },
                .fire = "vrak_ohen02_mc",
                .fire_at = {-15, -64},
                .plech = {-68, -64, 136, 64},
                .quad = {-66, -42, 132, 40},
                .spots = {{-40, -30}, {20, -48}, {-14, -56}, {50, -30}, {-58, -38}}},
               true);

  define_wreck(lib,
               {.name = "vrak04_obj",
                .box = {-76, -70, 152, 62},
                .paint =
                    [](cairo_t* cr) {
                      paint_truck_back(cr, kWreck);
                      for (double x : {50.0, -56.0, -31.0}) burnt_wheel(cr, x, -11, 12, false);
                      paint_truck_front(cr, kWreck);
                      gun_at(cr, 40, -64, 35, paint_truck_gun);
                    },
                .fire = "vrak_ohen02_mc",
                .fire_at = {44, -44},
                .plech = {-72, -36, 145, 26},
                .quad = {-72, -61, 144, 57},
                .spots = {{-50, -28}, {40, -50}, {-20, -30}, {60, -30}, {6, -26}}},
               false);
}

}  // namespace art::veh
