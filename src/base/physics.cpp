#include "base/physics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace base {

namespace {

PhysicsWorld::Carried* handle(const b2Body* body) {
  return reinterpret_cast<PhysicsWorld::Carried*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// A body's linear speed (x) and angular speed (y).
b2Vec2 speed_of(const b2Body* b) {
  return {b->GetLinearVelocity().Length(), std::abs(b->GetAngularVelocity())};
}

}  // namespace

bool PhysicsWorld::NoSensorContacts::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (a->IsSensor() || b->IsSensor()) return false;
  return b2ContactFilter::ShouldCollide(a, b);
}

PhysicsWorld::PhysicsWorld(b2Vec2 lower, b2Vec2 upper, b2Vec2 gravity, bool allow_sleep)
    : world_(gravity), lower_(lower), upper_(upper) {
  world_.SetContactFilter(&filter_);
  world_.SetAllowSleeping(allow_sleep);
  // Forces are cleared once per frame step, after all its substeps.
  world_.SetAutoClearForces(false);
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
  made_ = 1;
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
      record ? reinterpret_cast<uintptr_t>(new Carried{std::move(record), nullptr}) : 0;
  b2Body* b = world_.CreateBody(&d);
  ++made_;
  if (may_move(b)) movable_.push_back(b);
  return b;
}

bool PhysicsWorld::may_move(const b2Body* b) {
  const b2Vec2 speed = speed_of(b);
  return !(b->GetType() == b2_staticBody && speed.x == 0 && speed.y == 0);
}

void PhysicsWorld::destroy_body(b2Body* body) {
  if (!body || body == ground_) return;
  delete handle(body);
  body->GetUserData().pointer = 0;
  if (may_move(body)) {
    auto at = std::find(movable_.rbegin(), movable_.rend(), body);
    if (at != movable_.rend()) movable_.erase(std::next(at).base());
  }
  --made_;
  world_.DestroyBody(body);  // Box2D destroys the attached joints with it
}

void PhysicsWorld::find_movers() {
  // Every body made and destroyed here: those that may move, newest first as in the list.
  if (world_.GetBodyCount() == made_) {
    movers_.assign(movable_.rbegin(), movable_.rend());
#ifndef NDEBUG
    // Debug builds hold the kept bodies to a walk over the list.
    size_t i = 0;
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
      if (may_move(b) && (i >= movers_.size() || movers_[i++] != b))
        throw std::logic_error("PhysicsWorld: the bodies that may move are not those kept");
    if (i != movers_.size())
      throw std::logic_error("PhysicsWorld: the bodies that may move are not those kept");
#endif
    return;
  }
  // Some body was made or destroyed on the engine's own: the list tells.
  movers_.clear();
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    if (may_move(b)) movers_.push_back(b);
}

stage::ObjectPtr PhysicsWorld::record_ptr(const b2Body* body) {
  auto* h = body ? handle(body) : nullptr;
  return h ? h->record : nullptr;
}

PartCache* PhysicsWorld::parts(const b2Body* body, std::span<const PartRow> table) {
  Carried* h = body ? handle(body) : nullptr;
  if (!h) return nullptr;
  if (!h->parts || !h->parts->made_for(table)) h->parts = std::make_unique<PartCache>(table);
  return h->parts.get();
}

void PhysicsWorld::fetch_ahead(const b2Body* b, bool with_parts, uint32_t whole_parts) {
  // Four levels, each kAheadStep bodies further on than the one it reads: what a level reads
  // to find its addresses was fetched by the level after it kAheadStep bodies ago.
  constexpr int kStep = kAheadStep;  // two: a short step (a ragdoll part) leaves too little time
  const b2Body* next[4 * kStep + 1];
  int n = 0;
  next[0] = b;
  while (n < 4 * kStep && next[n]) {
    next[n + 1] = next[n]->GetNext();
    ++n;
  }
  if (n < 4 * kStep) next[n] = nullptr;
  auto at = [&](int k) { return k <= n ? next[k] : nullptr; };
  if (const b2Body* n1 = at(kStep)) {
    const Carried* c1 = handle(n1);
    if (const stage::DisplayObject* r = c1 ? c1->record.get() : nullptr) {
      // Its record's fields, and the parts the rules read.
      r->props().prefetch();
      if (with_parts && c1->parts) c1->parts->prefetch(*r);
      if (whole_parts && c1->parts) c1->parts->prefetch_whole(whole_parts);
    }
    // Its shapes, their places in the broad phase and the tree's leaves, which moving it
    // updates. (A body taking part in the world has a place for each shape.)
    if (n1->IsEnabled()) {
      const b2BroadPhase& bp = n1->GetWorld()->GetContactManager().m_broadPhase;
      for (const b2Fixture* f = n1->GetFixtureList(); f; f = f->GetNext()) {
        __builtin_prefetch(f->GetShape());
        const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0));
        __builtin_prefetch(&bp.GetFatAABB(proxy->proxyId));
      }
    }
  }
  if (const b2Body* n2 = at(2 * kStep)) {
    // Its record (its line, property set, children list and place) and its kept parts; its
    // first shape's fixture proxies.
    if (const Carried* c = handle(n2)) {
      if (const stage::DisplayObject* r = c->record.get()) {
        __builtin_prefetch(r);
        __builtin_prefetch(&r->props());
        __builtin_prefetch(&r->children());
        r->prefetch_placement();
      }
      if (c->parts) c->parts->prefetch_self();
    }
    if (const b2Fixture* f = n2->GetFixtureList()) __builtin_prefetch(&f->GetAABB(0));
  }
  if (const b2Body* n3 = at(3 * kStep)) {
    // What it carries and its first shape.
    if (const Carried* c = handle(n3)) __builtin_prefetch(c);
    __builtin_prefetch(n3->GetFixtureList());
  }
  if (const b2Body* n4 = at(4 * kStep)) {
    // The body.
    __builtin_prefetch(n4);
    __builtin_prefetch(&const_cast<b2Body*>(n4)->GetUserData());
  }
}

void PhysicsWorld::step(double dt, int iterations) {
  const double max_move = b2_maxTranslation * kCapShare;
  const double max_turn = b2_maxRotation * kCapShare;
  find_movers();
  speeds_.resize(movers_.size());
  for (size_t i = 0; i < movers_.size(); ++i) {
    if (i + kAheadMovers < movers_.size())
      __builtin_prefetch(&movers_[i + kAheadMovers]->GetLinearVelocity());
    speeds_[i] = speed_of(movers_[i]);
  }
  // How many equal substeps the `left` seconds still to go need, from every body's speed
  // now and the rate at which it changed over the substep of h seconds just taken.
  // Scaling by a positive number never reorders two speeds, so the fastest speed gives the
  // same count as the largest of every body's: one division for the step, not two a body.
  // A speed that did not grow is what it was, without dividing.
  auto needed = [&](double left, double h) {
    double fastest_v = 0, fastest_w = 0;
    for (size_t i = 0; i < movers_.size(); ++i) {
      if (i + kAheadMovers < movers_.size())
        __builtin_prefetch(&movers_[i + kAheadMovers]->GetLinearVelocity());
      const b2Vec2 now = speed_of(movers_[i]), was = speeds_[i];
      speeds_[i] = now;
      const float gain_v = std::max(0.0f, now.x - was.x), gain_w = std::max(0.0f, now.y - was.y);
      const double v = gain_v == 0 ? double(now.x) : now.x + gain_v / h * left;
      const double w = gain_w == 0 ? double(now.y) : now.y + gain_w / h * left;
      fastest_v = std::max(fastest_v, v);
      fastest_w = std::max(fastest_w, w);
    }
    const double need = std::max({1.0, fastest_v * left / max_move, fastest_w * left / max_turn});
    return int(std::ceil(std::min(need, double(kMaxSubsteps))));
  };
  double left = dt, h = dt / kMaxSubsteps;
  int taken = 0, rest = 1;  // substeps taken, and still to take with this one
  for (;;) {
    world_.Step(float(h), iterations, iterations);
    ++taken, --rest;
    left -= h;
    if (left <= 0) break;  // the last substep takes exactly what was left
    rest = std::max({rest, needed(left, h), min_substeps_ - taken});
    rest = std::min(rest, kMaxSubsteps - taken);
    h = left / rest;
  }
  last_substeps_ = taken;
  world_.ClearForces();
  // Bounds: a body that has left the world stops taking part in it. (Every body not static is
  // among the movers, in the list's order; nothing was made or destroyed during the step.)
  for (size_t i = 0; i < movers_.size(); ++i) {
    if (i + kAheadMovers < movers_.size()) __builtin_prefetch(movers_[i + kAheadMovers]);
    b2Body* b = movers_[i];
    if (b->IsEnabled() && b->GetType() != b2_staticBody && !inside_bounds(b->GetPosition()))
      b->SetEnabled(false);
  }
}

void PhysicsWorld::teleport(b2Body* body, b2Vec2 position, float angle) {
  body->SetTransform(position, angle);
  body->SetAwake(true);
  // Nothing rests against a sensor: a body of sensors alone (an enemy) wakes nobody, and its
  // move costs no query.
  bool solid = false;
  for (b2Fixture* f = body->GetFixtureList(); f && !solid; f = f->GetNext()) solid = !f->IsSensor();
  if (!solid) return;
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

// Box2D times every part of its step for b2World::GetProfile, which the game never reads: on
// Linux each of those timings is a gettimeofday call, several per island and per time-of-impact
// search, which cost 6–7 % of a whole campaign. The library calls its timer through its exported
// symbols, so these definitions take their place: the profile reads zero and the step is
// otherwise the same. Should a build of Box2D bind the calls inside itself, the library's own
// timer simply stays in use (bench_scaling prints which one runs).
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0;
}
