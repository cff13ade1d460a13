// The pointer's target search on a busy field: day 5 with the game's own art, kept at 40, 160
// and 640 soldiers of every type walking in (their limbs move every frame), the pointer dragged
// over the field as a player's hand moves it (up to about 60 px a frame, as the human-paced bot
// does). Each iteration is one stage frame of the day, untimed, and then the pointer's moves,
// timed:
//
//   move_us    the frame's first move (the stage looks for the object under the new point)
//   again_us   two more searches straight after, at the same point and 50 px away (as a finger
//              about to press looks for a button under it)
//   over       the share of moves that found something other than the stage, and
//   found      the same for the two further searches (checks that the search still finds the
//              pictures: they stay the same from build to build)
//
//   build/release/bench_pointer_search --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/world_object.h"
#include "day/day_runner.h"
#include "fight_helpers.h"
#include "game_art.h"
#include "stage/stage.h"

namespace {

using clock_type = std::chrono::steady_clock;

double us_since(clock_type::time_point t0) {
  return std::chrono::duration<double, std::micro>(clock_type::now() - t0).count();
}

struct Field {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  std::unique_ptr<base::game_state> gs;
  std::vector<double> rows;
  int size;
  int frame = 0;
  int next = 0;
  double move_us = 0, again_us = 0;
  long moves = 0, over = 0, found = 0;
  bool timing = false;

  explicit Field(int soldiers) : size(soldiers) {
    day::DayOptions opt;
    opt.day = 5;
    opt.seed = 7;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*stage, testart::library(), opt);
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::starts_with(base::meno(b), "vojak")) rows.push_back(b->GetPosition().y);
    if (rows.empty()) rows.push_back(gs->poloha_a - 10);
    stage->advance_frame();
    benchfight::send_soldiers(*gs, rows, size, next);
  }
  ~Field() { day::leave_day(*gs); }

  // Where the hand is on frame f: a slow figure over the field, below the bar at the top.
  static stage::Point hand(int f) {
    const double t = f / 24.0;
    return {350 + 330 * std::sin(t * 1.3), 320 + 140 * std::sin(t * 2.1 + 0.5)};
  }

  void step() {
    ++frame;
    gs->zdravie = 1000;  // the house holds: the field stays busy
    if (frame % 24 == 12) benchfight::send_soldiers(*gs, rows, size, next);
    stage->advance_frame();
    const stage::Point p = hand(frame);
    auto t0 = clock_type::now();
    stage->pointer_move(p.x, p.y);
    const double first = us_since(t0);
    // What a finger about to press asks first: is a button there?
    t0 = clock_type::now();
    const stage::DisplayObject* a = stage->hit_target(p.x, p.y);
    const stage::DisplayObject* b = stage->hit_target(p.x + 30, p.y + 40);
    const double again = us_since(t0);
    if (timing) {
      move_us += first, again_us += again, ++moves;
      over += stage->over_target() != stage.get();
      found += (a != stage.get()) + (b != stage.get());
    }
  }
};

void BM_PointerSearch(benchmark::State& state) {
  Field f(int(state.range(0)));
  for (int i = 0; i < 48; ++i) f.step();  // warm-up: the soldiers come onto the field
  f.timing = true;
  for (auto _ : state) f.step();
  state.counters["move_us"] = f.move_us / double(f.moves);
  state.counters["again_us"] = f.again_us / double(f.moves);
  state.counters["over"] = double(f.over) / double(f.moves);
  state.counters["found"] = double(f.found) / double(2 * f.moves);
  state.counters["soldiers"] = benchfight::count_soldiers(*f.gs);
  state.SetLabel("us per frame");
}
BENCHMARK(BM_PointerSearch)
    ->Arg(40)
    ->Arg(160)
    ->Arg(640)
    ->Iterations(480)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
