// How the cost of a fight grows with its size: day 5 with the game's own art, kept at 10, 40,
// 64, 160 and 640 soldiers of every type (plus the day's own cars), a soldier shot down into a
// ragdoll every second, a heavy wreck every ten seconds and the player's gun firing every
// second frame at the newest ragdoll part. One row per size, in milliseconds per stage frame:
//
//   physics     the world step
//   logic       the day's frame rules (walk, enemies, camera, picture sync) and the player's shots
//   animation   clips and tweens of the stage frame
//   render_800  drawing the frame headless at 800 x 480 (every 8th frame is drawn)
//   render_1920 the same at 1920 x 1152
//   substeps    the world's substeps per frame step
//
// and a closing line with the physics cost at 640 soldiers over the cost at 64.
//
//   build/release/bench_scaling --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/game_state.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/hits.h"
#include "combat/ragdoll.h"
#include "day/day_runner.h"
#include "day/hints.h"
#include "day/running_day.h"
#include "fight_helpers.h"
#include "game_art.h"
#include "render/renderer.h"
#include "stage/stage.h"
#include "world/catalogue.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

struct Costs {
  double physics = 0, logic = 0, animation = 0, render_800 = 0, render_1920 = 0;
  int frames = 0, drawn = 0;
  long substeps = 0;
};

struct Fight {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  std::unique_ptr<base::game_state> gs;
  std::unique_ptr<render::Renderer> small = render::Renderer::headless(800, 480);
  std::unique_ptr<render::Renderer> large = render::Renderer::headless(1920, 1152);
  std::vector<double> rows;  // world y of the layout's soldiers, where new ones come in
  int size;
  int frame = 0;
  int next = 0;  // the next new soldier's number: its type and where it comes in
  Costs costs;
  bool timing = false;

  explicit Fight(int soldiers) : size(soldiers) {
    day::DayOptions opt;
    opt.day = 5;
    opt.seed = 7;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*stage, testart::library(), opt);
    // The day's loop, in a handler of the bench's that times it part by part.
    stage->off_enter_frame("on_enter_frame");
    stage->on_enter_frame("timed_loop", [this] { loop(); });
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::starts_with(base::meno(b), "vojak")) rows.push_back(b->GetPosition().y);
    if (rows.empty()) rows.push_back(gs->poloha_a - 10);
    std::sort(rows.begin(), rows.end());
    stage->advance_frame();  // the first frame: running scale, pictures synced
    top_up();
    wreck();
  }
  ~Fight() { day::leave_day(*gs); }

  void loop() {
    auto t0 = clock_type::now();
    day::frame_rules(*gs);
    day::hints_step(*gs);
    const double logic = ms_since(t0);
    t0 = clock_type::now();
    gs->the_world->step(gs->m_timeStep, 5);
    const double physics = ms_since(t0);
    if (timing) {
      costs.logic += logic, costs.physics += physics;
      costs.substeps += gs->the_world->last_substeps();
    }
  }

  int soldiers() const { return benchfight::count_soldiers(*gs); }
  // New soldiers walk in from the left edge, of every type in turn, spread over the rows and
  // over a few places one behind the other.
  void top_up() { benchfight::send_soldiers(*gs, rows, size, next); }
  void wreck() { benchfight::drop_wreck(*gs); }
  // The frontmost soldier falls, as if shot.
  void kill_one() { benchfight::kill_front_soldier(*gs, frame % 48 == 0); }
  void aim_at_newest_part() { benchfight::aim_at_newest_part(*gs); }

  void step() {
    ++frame;
    gs->zdravie = 1000;  // the house holds: the fight goes on
    auto t0 = clock_type::now();
    if (frame % 24 == 0) kill_one();
    if (frame % 24 == 12) top_up();
    if (frame % 240 == 0) wreck();
    if (frame % 2 == 0) {
      aim_at_newest_part();
      combat::strielaj_hit(*gs, 0, 14, 10);
    }
    if (timing) costs.logic += ms_since(t0);
    const double before = costs.logic + costs.physics;
    t0 = clock_type::now();
    stage->advance_frame();
    if (timing) {
      costs.animation += ms_since(t0) - (costs.logic + costs.physics - before);
      ++costs.frames;
    }
    if (timing && frame % 8 == 0) {
      t0 = clock_type::now();
      small->draw(*stage);
      small->present();
      costs.render_800 += ms_since(t0);
      t0 = clock_type::now();
      large->draw(*stage);
      large->present();
      costs.render_1920 += ms_since(t0);
      ++costs.drawn;
    }
  }
};

// Did Box2D's own step timers run (the game switches them off where the library lets it)?
bool& box2d_timed() {
  static bool timed = false;
  return timed;
}

std::map<int, double>& physics_by_size() {
  static std::map<int, double> m;
  return m;
}

void BM_Scaling(benchmark::State& state) {
  const int n = int(state.range(0));
  Fight f(n);
  for (int i = 0; i < 48; ++i) f.step();  // warm-up: ragdolls and wreck in play
  f.timing = true;
  for (auto _ : state) f.step();
  const Costs& c = f.costs;
  state.counters["physics"] = c.physics / c.frames;
  state.counters["logic"] = c.logic / c.frames;
  state.counters["animation"] = c.animation / c.frames;
  state.counters["render_800"] = c.drawn ? c.render_800 / c.drawn : 0;
  state.counters["render_1920"] = c.drawn ? c.render_1920 / c.drawn : 0;
  state.counters["substeps"] = double(c.substeps) / c.frames;
  state.counters["soldiers"] = f.soldiers();
  state.counters["bodies"] = f.gs->the_world->box2d().GetBodyCount();
  state.counters["contacts"] = f.gs->the_world->box2d().GetContactCount();
  state.SetLabel("ms per frame");
  physics_by_size()[n] = c.physics / c.frames;
  box2d_timed() = f.gs->the_world->box2d().GetProfile().step > 0;
}
BENCHMARK(BM_Scaling)
    ->Arg(10)
    ->Arg(40)
    ->Arg(64)
    ->Arg(160)
    ->Arg(640)
    ->Iterations(480)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& m = physics_by_size();
  if (m.count(64) && m.count(640) && m.at(64) > 0)
    std::printf("physics at 640 soldiers over 64: %.1fx (%.3f ms / %.3f ms)\n",
                m.at(640) / m.at(64), m.at(640), m.at(64));
  std::printf("Box2D's step timers: %s\n", box2d_timed() ? "on (the library's own)" : "off");
  return 0;
}
