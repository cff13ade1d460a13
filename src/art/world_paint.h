#pragma once
// Helpers shared by the world pictures (scenery, vehicles, props, effects): shape markers,
// invisible hit areas, a small deterministic random source, organic paths and a few clips
// that several families reuse (muzzle fire, spinning wheels, fire, smoke).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/paint.h"
#include "art/random.h"
#include "stage/symbol.h"

namespace art::world {

using stage::Point;
using stage::Rect;

using stage::place;
stage::Key at_frame(int frame, double x, double y, double sx = 1, double sy = 1, double rot = 0,
                    double alpha = 1);

// A drawing that paints nothing: markers and hit areas only need a position and bounds.
stage::DrawingPtr empty_drawing(const std::string& id, Rect bounds);

// A point marker (bbbbN, sensorN, klb_..., lines) at p.
void add_marker(stage::Symbol& s, const std::string& name, Point p, int first = 1, int last = -1);
// Collision quad k (0..3) from four corners listed clockwise on screen (top-left, top-right,
// bottom-right, bottom-left for a box); writes the markers bbbb(4k+1)..bbbb(4k+4) so that the
// shape's vertices 0..3 are the corners in the given order.
void add_quad(stage::Symbol& s, int k, std::array<Point, 4> corners, int first = 1, int last = -1);
void add_box_quad(stage::Symbol& s, int k, double x0, double y0, double x1, double y1,
                  int first = 1, int last = -1);
// An invisible hit zone (ciel, hlava, plech, hlina-like areas) covering r.
void add_hit_area(stage::Symbol& s, const std::string& name, Rect r, int first = 1, int last = -1);

// A smooth closed path through the points (Catmull-Rom turned into Bezier curves).
void smooth_closed(cairo_t* cr, const std::vector<Point>& pts);
// A smooth open path through the points.
void smooth_open(cairo_t* cr, const std::vector<Point>& pts);
// A wobbly round blob (clouds, smoke, bushes, dirt clods).
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n,
          uint32_t seed);
// A cloud from overlapping circles along a base line; fills with top/bottom colours.
void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb top, Rgb bottom, double alpha,
           uint32_t seed);
// Fill the current path with a radial gradient.
void fill_radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double a_inner, Rgb outer,
                 double a_outer);
// A flame tongue rising from (cx, base) with the given width and height, leaning by `lean`.
void flame(cairo_t* cr, double cx, double base, double w, double h, double lean);
// A fire patch: several flame tongues, hot core; `t` 0..1 animates the flicker.
void paint_fire(cairo_t* cr, double w, double h, double t, uint32_t seed);
// A 5-pointed (or n-pointed) star path.
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points,
          double rot = -M_PI / 2);

// --- clips shared by several families
// Muzzle fire pointing to +x: frame 1 empty and stopped; played, it shows a flash for three
// frames and goes back to frame 1. `len` is the flame length in authored pixels.
void define_muzzle_flash(stage::Library& lib, const std::string& name, double len, bool heavy);
// A drawing turning once round its registration point over `frames` frames, looping.
void define_spinner(stage::Library& lib, const std::string& name, stage::DrawingPtr d, int frames);
// A looping fire (12 frames) of the given size, base at y = 0, centred on x = 0.
void define_fire_loop(stage::Library& lib, const std::string& name, double w, double h,
                      uint32_t seed);
// A looping column of smoke puffs rising from (0, 0), `frames` long.
void define_smoke_loop(stage::Library& lib, const std::string& name, double size, int frames,
                       Rgb colour, double alpha, uint32_t seed);

}  // namespace art::world
