// The cost of the day's frame loop on the busiest of days 1 to 5, split into the world step
// and everything else the loop does (rules, walk, camera, picture sync). A day is replayed
// from its start every 240 frames (10 s of play), with nobody firing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "art/library.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "game_art.h"
#include "world/layout_file.h"

namespace {

constexpr int kFramesPerRun = 240;

struct RunningDay {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  std::unique_ptr<base::game_state> gs;
  explicit RunningDay(int d) {
    day::DayOptions o;
    o.day = d;
    o.log = [](const std::string&) {};
    gs = day::start_day(*stage, testart::library(), o);
    // The loop is driven by hand here; the stage keeps clips and tweens going.
    stage->off_enter_frame("on_enter_frame");
  }
  ~RunningDay() { day::leave_day(*gs); }
};

int bodies_of(int d) {
  RunningDay r(d);
  return r.gs->the_world ? r.gs->the_world->box2d().GetBodyCount() : 0;
}

int busiest_day() {
  int best = 1, most = -1;
  for (int d : world::shipped_days(std::string(HOLDOUT_ASSETS_DIR) + "/days")) {
    const int n = bodies_of(d);
    if (n > most) best = d, most = n;
  }
  return best;
}

using clock_type = std::chrono::steady_clock;

void BM_DayLoop(benchmark::State& state) {
  const int d = int(state.range(0));
  auto r = std::make_unique<RunningDay>(d);
  double rules = 0, physics = 0;
  int frames = 0;
  for (auto _ : state) {
    const auto t0 = clock_type::now();
    day::frame_rules(*r->gs);
    const auto t1 = clock_type::now();
    r->gs->the_world->step(r->gs->m_timeStep, 5);
    const auto t2 = clock_type::now();
    r->stage->advance_frame();  // clips and tweens of the frame, outside the loop's own cost
    rules += std::chrono::duration<double>(t1 - t0).count();
    physics += std::chrono::duration<double>(t2 - t1).count();
    if (++frames == kFramesPerRun) {
      state.PauseTiming();
      r.reset();
      r = std::make_unique<RunningDay>(d);
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["loop_ms"] =
      benchmark::Counter((rules + physics) * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["physics_ms"] =
      benchmark::Counter(physics * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["rest_ms"] = benchmark::Counter(rules * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["bodies"] = r->gs->the_world->box2d().GetBodyCount();
  state.SetLabel("day " + std::to_string(d) + ", whole stage frame in the time column");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int d = busiest_day();
  std::printf("busiest shipped day: day %d (%d bodies after loading)\n", d, bodies_of(d));
  benchmark::RegisterBenchmark("BM_DayLoop", BM_DayLoop)->Arg(d)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
