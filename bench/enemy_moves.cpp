// Two ways to move 640 enemy bodies (sensor boxes the size of a soldier, eight deep in places)
// by d world units a frame, timed with the world step that follows:
//
//   teleport  the game's way: each static body is put at its new place (PhysicsWorld::teleport)
//   glide     each body is kinematic and moves by d over the frame step with a velocity
//
// Box2D 2.4 moves a proxy in its broad phase whenever the body's box leaves the proxy's fat box
// (0.1 units of margin, plus 4 times the last substep's motion ahead), and also re-inserts a
// proxy whose fat box reaches more than 0.4 units past a fresh one: a moving body is re-inserted
// at least every ~0.4 units whichever way it moves, and a glide re-checks its proxy in every
// substep as well.
//
//   build/release/bench_enemy_moves
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/physics.h"

namespace {

struct Crowd {
  base::PhysicsWorld world{{-1000, -1000}, {1000, 1000}, {0, 20}};
  std::vector<b2Body*> bodies;

  explicit Crowd(b2BodyType type) {
    for (int i = 0; i < 640; ++i) {
      b2BodyDef def;
      def.type = type;
      def.position.Set(-40 + (i % 8) * 4.5f + (i / 8 % 16) * 1.1f, 30 + (i % 3) * 2);
      b2Body* b = world.create_body(def, nullptr);
      b2PolygonShape box;
      box.SetAsBox(1, 4);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.isSensor = true;
      b->CreateFixture(&fd);
      bodies.push_back(b);
    }
  }
};

constexpr double kFrameStep = 1.0 / 15;

void BM_Teleport(benchmark::State& state) {
  const float d = float(state.range(0)) / 100;
  Crowd c(b2_staticBody);
  for (auto _ : state) {
    for (b2Body* b : c.bodies) c.world.teleport(b, b->GetPosition() + b2Vec2(d, 0), 0);
    c.world.step(kFrameStep, 5);
  }
  state.counters["d"] = d;
}

void BM_Glide(benchmark::State& state) {
  const float d = float(state.range(0)) / 100;
  Crowd c(b2_kinematicBody);
  for (auto _ : state) {
    for (b2Body* b : c.bodies) b->SetLinearVelocity({float(d / kFrameStep), 0});
    c.world.step(kFrameStep, 5);
  }
  state.counters["d"] = d;
}

// Moves of 0.1 (creeping), 0.25 (walking) and 0.5 (running) units a frame.
BENCHMARK(BM_Teleport)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glide)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
