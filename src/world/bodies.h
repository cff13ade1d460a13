#pragma once
// Shared steps of every factory: a body with its record, shapes with their materials.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "base/game_state.h"

namespace world {

struct ShapeMaterial {
  double density = 0, friction = 0.2, restitution = 0;
  bool sensor = false;
  int group = 0;
};

// Gives the picture its tag and size factors: the first picture sync scales it.
void set_record(const stage::ObjectPtr& pic, const std::string& tag, double initwidth,
                double initheight);

// A body at (x, y) with the angle, carrying the picture as its record; static when `dynamic`
// is false.
b2Body* make_body(base::game_state& gs, const stage::ObjectPtr& pic, double x, double y,
                  double angle, bool dynamic);

b2Fixture* add_shape(b2Body* body, const b2Shape& shape, const ShapeMaterial& m);
b2Fixture* add_box(b2Body* body, double hw, double hh, const ShapeMaterial& m);
b2Fixture* add_circle(b2Body* body, double r, const ShapeMaterial& m);

// A convex polygon, checked first: its corners must be distinct, wound one way without a
// reflex corner, and enclose some area. Returns null (and reports `what`) when they do not.
b2Fixture* add_polygon(base::game_state& gs, b2Body* body, const std::vector<b2Vec2>& corners,
                       const ShapeMaterial& m, const std::string& what);

// Why the corners do not make a usable convex polygon, or "" when they do.
std::string polygon_problem(const std::vector<b2Vec2>& corners);

}  // namespace world
