// The physics world: speeds that impulses ask for, forces over a whole frame step, bounds.
#include "base/physics.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

b2Body* free_box(base::PhysicsWorld& w, b2Vec2 at, float half = 0.3f) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = at;
  b2Body* b = w.create_body(def, stage::DisplayObject::make());
  b2PolygonShape box;
  box.SetAsBox(half, half);
  b->CreateFixture(&box, 1);
  return b;
}

base::PhysicsWorld day_world() {
  return base::PhysicsWorld({-1000, -1000}, {1000, 1000}, {0, 20});
}

TEST(Physics, AThrownBodyReachesTheSpeedItsImpulseAsksFor) {
  struct Case {
    float impulse, spin;
  } cases[] = {{160, 0}, {60, 200}, {-120, -150}};
  for (auto c : cases) {
    auto w = day_world();
    b2Body* b = free_box(w, {0, 0});
    const float m = b->GetMass();  // 0.36
    b->ApplyLinearImpulseToCenter({c.impulse, 0}, true);
    b->SetAngularVelocity(c.spin);
    w.step(1.0 / 15, 5);
    const float v = c.impulse / m;  // up to 444 units/s, far above 2 units a step
    EXPECT_NEAR(b->GetLinearVelocity().x, v, 1e-3 * std::abs(v));
    EXPECT_NEAR(b->GetPosition().x, v / 15, 1e-3 * std::abs(v));
    EXPECT_NEAR(b->GetLinearVelocity().y, 20.0 / 15, 1e-3);  // gravity for one frame step
    EXPECT_NEAR(b->GetAngle(), c.spin / 15, 1e-3 * std::abs(c.spin) + 1e-6);
  }
}

// The step cuts itself only as fine as the fastest body needs, and every body still gets the
// speed it was given or the speed a torque builds up over the whole step.
TEST(Physics, TheSubstepsFollowTheFastestBodyAndSpeedsAreStillReached) {
  struct Case {
    const char* what;
    float impulse, spin, torque;
    int fewest, most;  // substeps the step may take
  } cases[] = {
      {"falling", 0, 0, 0, 4, 4},                // no more than the fewest
      {"thrown", 20, 0, 0, 5, 8},                // 56 units/s: 3.7 units a frame
      {"spinning", 0, 40, 0, 5, 8},              // 2.7 rad a frame
      {"turned by a torque", 0, 0, 60, 12, 16},  // 185 rad/s by the end of the step
      {"thrown hard", 160, 0, 0, 16, 16},        // 444 units/s: every substep near Box2D's cap
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    auto w = day_world();
    b2Body* b = free_box(w, {0, 0});
    const float m = b->GetMass(), inertia = b->GetInertia();
    b->ApplyLinearImpulseToCenter({c.impulse, 0}, true);
    b->SetAngularVelocity(c.spin);
    b->ApplyTorque(c.torque, true);
    w.step(1.0 / 15, 5);
    EXPECT_GE(w.last_substeps(), c.fewest);
    EXPECT_LE(w.last_substeps(), c.most);
    const float v = c.impulse / m;
    const float spin = c.spin + c.torque / inertia / 15;
    EXPECT_NEAR(b->GetLinearVelocity().x, v, 1e-3 * std::abs(v) + 1e-6);
    EXPECT_NEAR(b->GetPosition().x, v / 15, 1e-3 * std::abs(v) + 1e-6);
    EXPECT_NEAR(b->GetAngularVelocity(), spin, 1e-3 * std::abs(spin) + 1e-6);
  }
}

// The step knows the bodies that may move without walking over every static one: however a
// fast body came (made here, on the engine's own, static with a speed of its own) the substeps
// follow it, and once it is gone they no longer do.
TEST(Physics, TheSubstepsFollowEveryBodyThatMayMoveHoweverItCameOrWent) {
  auto box = [](b2Body* b) {
    b2PolygonShape shape;
    shape.SetAsBox(0.3f, 0.3f);
    b->CreateFixture(&shape, 1);
    return b;
  };
  auto engine_body = [&](base::PhysicsWorld& w, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.linearVelocity = {400, 0};
    return box(w.box2d().CreateBody(&def));
  };
  struct Case {
    const char* what;
    void (*make)(base::PhysicsWorld&, std::function<b2Body*(base::PhysicsWorld&, b2BodyType)>);
    int substeps;
  } cases[] = {
      {"thrown, made here",
       [](base::PhysicsWorld& w, auto) {
         free_box(w, {0, 0})->SetLinearVelocity({400, 0});
       },
       16},
      {"thrown, made on the engine's own",
       [](base::PhysicsWorld& w, auto make) { make(w, b2_dynamicBody); }, 16},
      {"static, made here with a speed",
       [](base::PhysicsWorld& w, auto) {
         b2BodyDef def;
         def.linearVelocity = {400, 0};
         w.create_body(def, stage::DisplayObject::make());
       },
       16},
      {"static, made here at rest",
       [](base::PhysicsWorld& w, auto) { w.create_body(b2BodyDef{}, nullptr); }, 4},
      {"thrown, then destroyed here",
       [](base::PhysicsWorld& w, auto) {
         b2Body* b = free_box(w, {0, 0});
         b->SetLinearVelocity({400, 0});
         w.destroy_body(b);
       },
       4},
      {"thrown, made here without a record, then destroyed on the engine's own",
       [](base::PhysicsWorld& w, auto) {
         b2BodyDef def;
         def.type = b2_dynamicBody;
         def.linearVelocity = {400, 0};
         w.box2d().DestroyBody(w.create_body(def, nullptr));
       },
       4},
      {"made on the engine's own, destroyed here",
       [](base::PhysicsWorld& w, auto make) { w.destroy_body(make(w, b2_dynamicBody)); }, 4},
  };
  for (auto c : cases) {
    auto w = day_world();
    for (int i = 0; i < 3; ++i) free_box(w, {float(5 * i), 50});  // falling slowly
    w.step(1.0 / 15, 5);
    EXPECT_EQ(w.last_substeps(), 4) << c.what;
    c.make(w, engine_body);
    for (int i = 0; i < 2; ++i) free_box(w, {float(5 * i), -50});
    w.step(1.0 / 15, 5);
    EXPECT_EQ(w.last_substeps(), c.substeps) << c.what;
  }
}

TEST(Physics, AStepTakesAtLeastTheFewestSubstepsAsked) {
  auto w = day_world();
  free_box(w, {0, 0});
  w.set_min_substeps(6);
  w.step(1.0 / 15, 5);
  EXPECT_EQ(w.last_substeps(), 6);
  w.set_min_substeps(40);  // held to the most a step takes
  w.step(1.0 / 15, 5);
  EXPECT_EQ(w.last_substeps(), base::PhysicsWorld::kMaxSubsteps);
}

TEST(Physics, ATorqueActsForTheWholeFrameStep) {
  auto w = day_world();
  b2Body* b = free_box(w, {0, 0});
  b->ApplyTorque(10, true);
  w.step(1.0 / 15, 5);
  EXPECT_NEAR(b->GetAngularVelocity(), 10 / b->GetInertia() / 15, 1e-4);
  w.step(1.0 / 15, 5);  // cleared after the step it was applied for
  EXPECT_NEAR(b->GetAngularVelocity(), 10 / b->GetInertia() / 15, 1e-4);
}

TEST(Physics, ABodyLeavingTheWorldBoundsIsFrozen) {
  auto w = day_world();
  b2Body* out = free_box(w, {995, 0});
  b2Body* in = free_box(w, {0, 0});
  out->SetLinearVelocity({300, 0});
  w.step(1.0 / 15, 5);
  EXPECT_FALSE(out->IsEnabled());
  EXPECT_TRUE(in->IsEnabled());
  const b2Vec2 p = out->GetPosition();
  w.step(1.0 / 15, 5);
  EXPECT_EQ(out->GetPosition().x, p.x);
}

TEST(Physics, TeleportingAStaticBodyWakesWhatItMovesIntoUnlessItIsASensor) {
  for (bool sensor : {false, true}) {
    auto w = day_world();
    b2BodyDef def;
    def.position.Set(50, 0);
    b2Body* wall = w.create_body(def, nullptr);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    wall->CreateFixture(&box, 0)->SetSensor(sensor);
    b2Body* sleeper = free_box(w, {0, 0});
    sleeper->SetAwake(false);
    w.teleport(wall, {0.5f, 0}, 0);
    EXPECT_EQ(sleeper->IsAwake(), !sensor);
    EXPECT_EQ(wall->GetPosition().x, 0.5f);
  }
}

// A sensor takes no contacts: a box falling through one falls as if it were not there, while
// two solid boxes still meet (and Box2D's own filtering of a group still holds).
TEST(Physics, SensorsMakeNoContactsAndLeaveMotionAsItWas) {
  b2Filter group;
  group.groupIndex = -1;  // never meet one another
  // What falls past: 0 nothing, 1 a sensor block, 2 a solid block, 3 a solid block of the group.
  auto fall = [&group](int with) {
    auto w = day_world();
    b2Body* box = free_box(w, {0, 0});
    box->GetFixtureList()->SetFilterData(group);
    if (with) {
      b2BodyDef def;
      def.position.Set(0, 6);
      b2Body* other = w.create_body(def, nullptr);
      b2PolygonShape plate;
      plate.SetAsBox(2, 5);  // the free box falls 10 units in the second, into it
      b2Fixture* f = other->CreateFixture(&plate, 0);
      f->SetSensor(with == 1);
      if (with == 3) f->SetFilterData(group);
    }
    for (int i = 0; i < 15; ++i) w.step(1.0 / 15, 5);
    return std::pair(box->GetPosition(), w.box2d().GetContactCount());
  };
  const auto [free_at, free_contacts] = fall(0);
  const auto [sensor_at, sensor_contacts] = fall(1);
  EXPECT_EQ(sensor_contacts, 0);
  EXPECT_EQ(sensor_at.x, free_at.x);
  EXPECT_EQ(sensor_at.y, free_at.y);  // the same motion to the last bit
  const auto [solid_at, solid_contacts] = fall(2);
  EXPECT_EQ(solid_contacts, 1);
  EXPECT_LT(solid_at.y, 1.0f);  // it rests on the block
  const auto [group_at, group_contacts] = fall(3);
  EXPECT_EQ(group_contacts, 0);
  EXPECT_EQ(group_at.y, free_at.y);
}

TEST(Physics, TheBodyListRunsNewestFirstAndRecordsFollowTheirBodies) {
  auto w = day_world();
  auto pa = stage::DisplayObject::make("a"), pb = stage::DisplayObject::make("b");
  b2BodyDef def;
  b2Body* a = w.create_body(def, pa);
  b2Body* b = w.create_body(def, pb);
  EXPECT_EQ(w.box2d().GetBodyList(), b);
  EXPECT_EQ(b->GetNext(), a);
  EXPECT_EQ(a->GetNext(), w.ground());
  EXPECT_EQ(base::PhysicsWorld::record(a), pa.get());
  EXPECT_EQ(base::PhysicsWorld::record(w.ground()), nullptr);
  w.destroy_body(a);
  EXPECT_EQ(pa.use_count(), 1);
}

}  // namespace
