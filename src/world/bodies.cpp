/*
 * Builds Box2D bodies and fixtures from double-precision inputs, narrowing them to float at the
 * library boundary. A body comes from make_body first; the box, circle and polygon helpers then
 * each build a local shape and hand it to add_shape, which applies the material. Polygons must
 * first pass polygon_problem, so bad corners are reported and yield null instead of reaching
 * Box2D.
 */
#include "world/bodies.h"

#include <cmath>

namespace world {

void set_record(const stage::ObjectPtr& pic, const std::string& tag, double initwidth,
                double initheight) {
  pic->props().set("meno", tag);
  pic->props().set("initwidth", initwidth);
  pic->props().set("initheight", initheight);
}

b2Body* make_body(base::game_state& gs, const stage::ObjectPtr& pic, double x, double y,
                  double angle, bool dynamic) {
  b2BodyDef def;
  def.type = dynamic ? b2_dynamicBody : b2_staticBody;
  def.position.Set(float(x), float(y));
  def.angle = float(angle);
  return gs.the_world->create_body(def, pic);
}

// Callers may pass a shape on the stack, because CreateFixture clones it.
b2Fixture* add_shape(b2Body* body, const b2Shape& shape, const ShapeMaterial& m) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = float(m.density);
  fd.friction = float(m.friction);
  fd.restitution = float(m.restitution);
  fd.isSensor = m.sensor;
  fd.filter.groupIndex = int16_t(m.group);
  return body->CreateFixture(&fd);
}

// hw and hh are half extents, so 0.5 and 0.5 give a unit square.
b2Fixture* add_box(b2Body* body, double hw, double hh, const ShapeMaterial& m) {
  b2PolygonShape box;
  // Box2D needs some extent; a flat placeholder still gets a sliver of a box.
  box.SetAsBox(float(std::max(hw, 0.01)), float(std::max(hh, 0.01)));
  return add_shape(body, box, m);
}

b2Fixture* add_circle(b2Body* body, double r, const ShapeMaterial& m) {
  b2CircleShape c;
  c.m_radius = float(std::max(r, 0.01));
  return add_shape(body, c, m);
}

std::string polygon_problem(const std::vector<b2Vec2>& p) {
  const size_t n = p.size();
  if (n < 3 || n > b2_maxPolygonVertices) return "needs 3 to 8 corners";
  const float min_edge = 2 * b2_linearSlop;
  double area2 = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if ((b - a).Length() < min_edge) return "two corners coincide";
    // Shoelace sum, twice the signed area: a counter-clockwise unit square gives 2, a clockwise
    // one -2, hence the abs below.
    area2 += double(a.x) * b.y - double(b.x) * a.y;
    const double cross = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
    if (std::abs(cross) < 1e-9) continue;  // a straight corner: the hull drops it
    const int s = cross > 0 ? 1 : -1;
    // The first real corner fixes the winding, so either direction is accepted but a mix is not.
    if (sign != 0 && s != sign) return "not convex";
    sign = s;
  }
  if (std::abs(area2) / 2 < 1e-4) return "has no area";
  // Wound one way at every corner, but could still wind around twice (a star): the turning
  // adds up to one full turn only for a simple convex polygon.
  double turn = 0;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const double e1 = std::atan2(b.y - a.y, b.x - a.x), e2 = std::atan2(c.y - b.y, c.x - b.x);
    // Angles jump at pi, so the difference is wrapped: a square's step from 180 to -90 degrees
    // gives -270, which becomes 90.
    double d = e2 - e1;
    while (d > M_PI) d -= 2 * M_PI;
    while (d < -M_PI) d += 2 * M_PI;
    turn += d;
  }
  // A square turns 4 x 90 = 360 degrees and passes; a five-pointed star turns 5 x 144 = 720 and
  // fails.
  if (std::abs(std::abs(turn) - 2 * M_PI) > 1e-3) return "not convex";
  return {};
}

b2Fixture* add_polygon(base::game_state& gs, b2Body* body, const std::vector<b2Vec2>& corners,
                       const ShapeMaterial& m, const std::string& what) {
  if (std::string why = polygon_problem(corners); !why.empty()) {
    base::report(gs, what + ": shape " + why);
    return nullptr;
  }
  b2PolygonShape poly;
  poly.Set(corners.data(), int32(corners.size()));
  return add_shape(body, poly, m);
}

}  // namespace world
