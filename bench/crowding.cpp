// The body walk of a day whose soldiers have all reached the stop zone and look for room: on
// every tenth frame each of them asks whether his target zone overlaps another soldier's (the
// crowding rule). Day 5 with the game's own art and 40, 160 or 640 riflemen in rows short of the
// stop line; every iteration sends them all back to looking (stop zone reached, not halted) and
// times one body walk of a tenth frame. The pictures stay where the first frame put them (the
// picture sync is not run), so every iteration asks the same questions.
//
//   build/release/bench_crowding
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/units.h"
#include "base/world_object.h"
#include "day/day_runner.h"
#include "day/outcome.h"
#include "day/running_day.h"
#include "game_art.h"
#include "stage/stage.h"
#include "world/catalogue.h"

namespace {

void BM_CrowdedWalk(benchmark::State& state) {
  const int n = int(state.range(0));
  auto stage = stage::Stage::create();
  day::DayOptions opt;
  opt.day = 5;
  opt.seed = 7;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*stage, testart::library(), opt);
  stage->advance_frame();  // the running scale and the first picture sync
  auto line = gs->klip ? gs->klip->child("stopka") : nullptr;
  const double stop_x = line ? base::global_x(*line) : 600;
  // Riflemen and pistol men only (a grenade would need the world to step), 14 stage pixels
  // apart on four rows, the first rank 30 pixels short of the line.
  const int kinds[5] = {1, 2, 3, 4, 6};
  for (int i = 0; i < n; ++i) {
    const double x = base::world_x(*gs, stop_x - 30 - 14 * (i / 4));
    const double y = gs->poloha_a - 10 - 3 * (i % 4);
    world::objekt(*gs, x, y, 0, "vojak0" + std::to_string(kinds[i % 5]));
  }
  stage->advance_frame();  // their pictures synced once
  std::vector<b2Body*> soldiers;
  for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
    if (base::starts_with(base::meno(b), "vojak")) soldiers.push_back(b);
  const stage::Name kAktivator("aktivator"), kStopka("stopka"), kZastav("zastav");
  long halted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (b2Body* b : soldiers) {
      stage::PropertySet& p = base::record_of(b)->props();
      p.set(kAktivator, true);
      p.set(kStopka, true);
      p.erase(kZastav);
    }
    gs->cas = 10;  // a frame of the crowding rule
    gs->zdravie = 1000;
    state.ResumeTiming();
    day::body_walk(*gs);
    state.PauseTiming();
    for (b2Body* b : soldiers) halted += base::record_of(b)->props().has(kZastav);
    state.ResumeTiming();
  }
  state.counters["soldiers"] = double(soldiers.size());
  state.counters["halted"] = double(halted) / double(state.iterations());
  day::leave_day(*gs);
}
BENCHMARK(BM_CrowdedWalk)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
