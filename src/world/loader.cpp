/*
 * Turns the named pictures placed on the day scene into game objects, bodies and joints. parseSVG
 * runs in passes whose order matters: it settles the stacking, lets main_rules create objects by
 * name, then pins and hinges the bodies found under joint markers, and finally removes helper
 * pictures. Joints need the fixtures of the main pass, and ground pins also need the gs.poloha_a
 * that the tractor sets there. Names carry the parameters, read by position through name_number.
 */
#include "world/loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

#include "base/world_object.h"
#include "world/catalogue.h"
#include "world/pictures.h"
#include "world/pieces.h"

namespace world {

using base::contains;
using base::starts_with;

// Reads at most k characters from i, and the whole slice must be a number or the result is 0. With
// i 3 and k 2, k1_05 gives 5, but k1_5_a gives 0 because the slice is 5_. The plus is stepped over
// since from_chars refuses it.
double name_number(const std::string& name, size_t i, size_t k) {
  if (i >= name.size()) return 0;
  const std::string s = name.substr(i, k);
  double v = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  if (begin != end && *begin == '+') ++begin;
  auto [p, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return 0;
  return v;
}

namespace {

struct PlacedValues {
  double x, y, hw, hh, angle;
};

// Position, half sizes (unrotated, in the day scene) and angle of a placed picture.
PlacedValues measure(stage::DisplayObject& p) {
  const double rot = p.rotation();
  const bool scripted = p.scripted();
  // Width and height are taken unrotated, as the bounds of a turned picture would be larger. The
  // rotation and then the scripted flag are put back, so measuring leaves both as they were.
  p.set_rotation(0);
  const double w = p.width(), h = p.height();
  p.set_rotation(rot);
  p.set_scripted(scripted);
  return {layout_x(p.x()), layout_y(p.y()), layout_half(w), layout_half(h), rot * M_PI / 180};
}

// Fixtures whose own bounds meet the box, in the order the world reports them, at most `cap`.
std::vector<b2Fixture*> query(b2World& world, b2Vec2 lo, b2Vec2 hi, size_t cap) {
  struct collect : b2QueryCallback {
    b2AABB box;
    size_t cap;
    std::vector<b2Fixture*> out;
    bool ReportFixture(b2Fixture* f) override {
      for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
        // Box2D's broad phase works with enlarged boxes and can report near misses, so the
        // fixture's own box is tested. A chain has one child per edge; the break lists it once.
        if (b2TestOverlap(f->GetAABB(c), box)) {
          out.push_back(f);
          break;
        }
      }
      // Returning false ends the query, here once cap fixtures are held.
      return out.size() < cap;
    }
  } cb;
  cb.box.lowerBound = lo;
  cb.box.upperBound = hi;
  cb.cap = cap;
  world.QueryAABB(&cb, cb.box);
  return cb.out;
}

void joint_options(b2RevoluteJointDef& jd, const std::string& name, double max_torque) {
  if (contains(name, "moto")) {
    jd.enableMotor = true;
    // The speed is read from fixed positions: klb1_motol050 has l at 9 and 050 at 10 to 12, so the
    // speed is 5, turned to -5 by the l.
    double speed = name_number(name, 10, 3) / 10;
    if (name.size() > 9 && name[9] == 'l') speed = -speed;
    jd.motorSpeed = float(speed);
    jd.maxMotorTorque = float(max_torque);
  }
  if (auto at = name.find("limit"); at != name.npos) {
    // The three characters after limit are degrees to either side: limit045 allows about -0.785 to
    // 0.785 radians.
    const double n = name_number(name, at + 5, 3) * M_PI / 180;
    jd.enableLimit = true;
    jd.lowerAngle = float(-n);
    jd.upperAngle = float(n);
  }
}

void joint_marker(base::game_state& gs, const stage::DisplayObject& placed) {
  auto mk = make_picture(gs, "joint_mc");
  mk->set_position(placed.x(), placed.y());
  mk->props().set("initwidth", gs.mierka * 0.4);
  mk->props().set("initheight", gs.mierka * 0.4);
  gs.scene->add_child(mk);
}

// A closed static edge chain on the ground body.
void make_chain(base::game_state& gs, std::vector<b2Vec2> v) {
  // Box2D refuses corners that (nearly) coincide: drop repeats, the closing one included.
  std::vector<b2Vec2> pts;
  for (const b2Vec2& p : v)
    if (pts.empty() || (p - pts.back()).Length() > 2 * b2_linearSlop) pts.push_back(p);
  while (pts.size() > 1 && (pts.front() - pts.back()).Length() <= 2 * b2_linearSlop) pts.pop_back();
  b2FixtureDef fd;
  fd.friction = 5;
  fd.restitution = 0.2f;
  b2Body* ground = gs.the_world->ground();
  // Two distinct corners make a single edge, and fewer make nothing. CreateFixture clones the
  // shape, so the local one may go out of scope.
  if (pts.size() >= 3) {
    b2ChainShape chain;
    chain.CreateLoop(pts.data(), int32(pts.size()));
    fd.shape = &chain;
    ground->CreateFixture(&fd);
  } else if (pts.size() == 2) {
    b2EdgeShape edge;
    edge.SetTwoSided(pts[0], pts[1]);
    fd.shape = &edge;
    ground->CreateFixture(&fd);
  }
}

// The rules are separate tests, not an else chain, so a name that matches several creates an
// object for each. A matched picture is hidden, since it just marks the place.
void main_rules(base::game_state& gs, stage::DisplayObject& pic, std::vector<b2Vec2>& chain) {
  const std::string& n = pic.name();
  if (n.empty()) return;
  // Measured on the first use and then kept, so pictures that match no rule are not measured at
  // all.
  std::optional<PlacedValues> cached;
  auto val = [&]() -> const PlacedValues& {
    if (!cached) cached = measure(pic);
    return *cached;
  };
  auto matched = [&] { pic.set_visible(false); };

  if (contains(n, "kopce1")) matched(), kopce(gs, val().x, val().y, val().hw, val().hh);
  if (contains(n, "k1_")) {
    matched();
    kocka(gs, val().x, val().y, val().hw, val().hh, val().angle, int(name_number(n, 3, 2)));
  }
  if (contains(n, "ach_")) {
    matched();
    achievement(gs, val().x, val().y, val().hw, val().hh, val().angle,
                n.size() > 4 ? n.substr(4) : "");
  }
  if (contains(n, "obj_"))
    matched(), objekt(gs, val().x, val().y, val().angle, n.size() > 4 ? n.substr(4) : "");
  if (contains(n, "sp_")) {
    matched();
    spotrebic(gs, val().x, val().y, val().hw, val().hh, val().angle, int(name_number(n, 3, 2)));
  }
  if (contains(n, "ciel1_")) {
    matched();
    ciel(gs, val().x, val().y, val().hw, val().hh, int(name_number(n, 6, 1)), val().angle);
  }
  if (contains(n, "zabrana1_"))
    matched(), zabrana(gs, val().x, val().y, val().hw, val().hh, val().angle);
  if (n == "v1") matched(), voda(gs, val().x, val().y, val().hw, val().hh, val().angle);
  if (starts_with(n, "t1") && !contains(n, "rest1")) {
    matched();
    tycka(gs, val().x, val().y, val().hw, val().hh, val().angle, !contains(n, "x"));
  }
  if (contains(n, "tr1_")) {
    matched();
    trojuholnik(gs, val().x, val().y, val().hw, val().hh, val().angle, int(name_number(n, 4, 1)));
  }
  if (contains(n, "trl1_")) {
    matched();
    trojuholnik_lavy(gs, val().x, val().y, val().hw, val().hh, val().angle,
                     int(name_number(n, 5, 1)));
  }
  if (n == "mina1") matched(), mina(gs, val().x, val().y, val().hw, val().hh, val().angle);
  if (starts_with(n, "kr1")) {
    matched();
    kruh(gs, val().x, val().y, val().hw, int(name_number(n, 4, 2)), contains(n, "otoc") ? 2 : 1);
  }
  if (contains(n, "ko1"))
    matched(), kolo(gs, val().x, val().y, val().hw, int(name_number(n, 4, 2)));
  if (contains(n, "hv1"))
    matched(), hviezda(gs, val().x, val().y, val().hw, val().angle, name_number(n, 4, 3));
  // Corners gather across calls in stacking order: each bod1 adds one, and bodk adds the last,
  // builds the chain and clears the list for the next outline.
  if (n == "bod1" || n == "bodk") {
    matched();
    chain.emplace_back(float(val().x), float(val().y));
    if (n == "bodk") {
      make_chain(gs, chain);
      chain.clear();
    }
  }
}

}  // namespace

void parseSVG(base::game_state& gs) {
  if (!gs.scene || !gs.the_world) return;
  stage::DisplayObject& scene = *gs.scene;
  b2World& world = gs.the_world->box2d();
  // This copy keeps the pictures alive, so the raw pointers in is_placed stay valid after
  // removals. Pictures that the passes add to the scene are not in the set, and later passes skip
  // them.
  const std::vector<stage::ObjectPtr> placed = scene.children();
  std::unordered_set<const stage::DisplayObject*> is_placed;
  for (auto& c : placed) is_placed.insert(c.get());
  // The placed pictures in the scene's current stacking order, bottom first.
  auto in_stack_order = [&] {
    std::vector<stage::ObjectPtr> out;
    for (auto& c : scene.children())
      if (is_placed.count(c.get())) out.push_back(c);
    return out;
  };

  // 1. Soldiers, trees and vehicles stacked by their height on screen.
  std::vector<stage::ObjectPtr> depth;
  for (auto& c : in_stack_order())
    if (contains(c->name(), "vojak") || contains(c->name(), "strom") || contains(c->name(), "auto"))
      depth.push_back(c);
  // A larger y is lower on screen and ends up in front. Moving each picture to the top in this
  // order leaves them sorted, and equal heights keep their former order.
  std::stable_sort(depth.begin(), depth.end(), [](auto& a, auto& b) { return a->y() < b->y(); });
  for (auto& c : depth) scene.set_child_index(c.get(), scene.num_children() - 1);

  // 2. Joint markers to the back.
  for (auto& c : in_stack_order())
    if (contains(c->name(), "klb")) scene.set_child_index(c.get(), 0);

  // 3. The main pass, bottom to top.
  std::vector<b2Vec2> chain;
  for (auto& c : in_stack_order()) main_rules(gs, *c, chain);

  // 4. Ground pins on the ground line.
  for (auto& c : in_stack_order()) {
    const std::string& n = c->name();
    if (!contains(n, "klb1")) continue;
    c->set_visible(false);
    // The marker gives just the x; the height is the ground line, whatever the marker's own y.
    const float X = float(layout_x(c->x())), Y = float(gs.poloha_a);
    for (b2Fixture* f : query(world, {X - 0.01f, Y - 0.01f}, {X + 0.01f, Y + 0.01f}, 10)) {
      // The ground's own edge chains cannot be pinned to the ground (Box2D aborts on a joint
      // of a body with itself).
      if (f->GetBody() == gs.the_world->ground()) continue;
      b2RevoluteJointDef jd;
      jd.Initialize(gs.the_world->ground(), f->GetBody(), b2Vec2(X, Y));
      jd.collideConnected = true;
      joint_options(jd, n, 100000);
      world.CreateJoint(&jd);
      if (!contains(n, "x")) joint_marker(gs, *c);
    }
  }

  // 5. Hinges between bodies.
  for (auto& c : in_stack_order()) {
    const std::string& n = c->name();
    if (!contains(n, "klb2")) continue;
    c->set_visible(false);
    const b2Vec2 P(float(layout_x(c->x())), float(layout_y(c->y())));
    // The box query is a coarse filter, and TestPoint then keeps the fixtures that really cover
    // the point. Box2D answers false there for edges and chains, so the ground outline is not
    // hinged.
    std::vector<b2Fixture*> kept;
    for (b2Fixture* f : query(world, P - b2Vec2(0.1f, 0.1f), P + b2Vec2(0.1f, 0.1f), 10))
      if (f->TestPoint(P)) kept.push_back(f);
    // Neighbours in the list are joined: three fixtures A, B, C give A-B and B-C. Writing i + 1
    // avoids the wrap of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
      b2Body* a = kept[i]->GetBody();
      b2Body* b = kept[i + 1]->GetBody();
      if (a == b) continue;
      b2RevoluteJointDef jd;
      jd.Initialize(a, b, P);
      jd.collideConnected = false;
      joint_options(jd, n, 1000000);
      world.CreateJoint(&jd);
      if (!contains(n, "x") && !(base::meno(a) == "tycka" && base::meno(b) == "tycka"))
        joint_marker(gs, *c);
    }
  }

  // 6. Clean-up.
  for (auto& c : in_stack_order()) {
    const std::string& n = c->name();
    // The scenery placeholder stays in the scene, emptied, while the helpers named below are taken
    // out. Removing during the loop works because in_stack_order returned its own list.
    if (contains(n, "kopce1")) c->remove_all_children();
    if (contains(n, "bod") || contains(n, "k1") || contains(n, "klbik") || contains(n, "kr1") ||
        contains(n, "v1"))
      scene.remove_child(c.get());
  }
}

}  // namespace world
