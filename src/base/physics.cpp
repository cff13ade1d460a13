#include "base/physics.h"

#include <vector>

namespace base {

namespace {

stage::ObjectPtr* handle(const b2Body* body) {
  return reinterpret_cast<stage::ObjectPtr*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

}  // namespace

PhysicsWorld::PhysicsWorld(b2Vec2 lower, b2Vec2 upper, b2Vec2 gravity, bool allow_sleep)
    : world_(gravity), lower_(lower), upper_(upper) {
  world_.SetAllowSleeping(allow_sleep);
  // Forces are cleared once per frame step, after all its substeps.
  world_.SetAutoClearForces(false);
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    delete handle(b);
    b->GetUserData().pointer = 0;
  }
}

b2Body* PhysicsWorld::create_body(const b2BodyDef& def, stage::ObjectPtr record) {
  b2BodyDef d = def;
  d.userData.pointer =
      record ? reinterpret_cast<uintptr_t>(new stage::ObjectPtr(std::move(record))) : 0;
  return world_.CreateBody(&d);
}

void PhysicsWorld::destroy_body(b2Body* body) {
  if (!body || body == ground_) return;
  delete handle(body);
  body->GetUserData().pointer = 0;
  world_.DestroyBody(body);  // Box2D destroys the attached joints with it
}

stage::DisplayObject* PhysicsWorld::record(const b2Body* body) {
  auto* h = body ? handle(body) : nullptr;
  return h ? h->get() : nullptr;
}

stage::ObjectPtr PhysicsWorld::record_ptr(const b2Body* body) {
  auto* h = body ? handle(body) : nullptr;
  return h ? *h : nullptr;
}

void PhysicsWorld::step(double dt, int iterations) {
  const float sub = float(dt / kSubsteps);
  for (int i = 0; i < kSubsteps; ++i) world_.Step(sub, iterations, iterations);
  world_.ClearForces();
  // Bounds: a body that has left the world stops taking part in it.
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    if (b->IsEnabled() && b->GetType() != b2_staticBody && !inside_bounds(b->GetPosition()))
      b->SetEnabled(false);
  }
}

void PhysicsWorld::teleport(b2Body* body, b2Vec2 position, float angle) {
  body->SetTransform(position, angle);
  body->SetAwake(true);
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = body;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), c);
      world_.QueryAABB(&waker, box);
    }
  }
}

}  // namespace base
