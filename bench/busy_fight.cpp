// A busy fight: day 5 with the game's own art, topped up to 40 soldiers of every type and two
// cars, a soldier shot down into a ragdoll every second, a burning heavy wreck kept on the
// field, and the player's gun firing every second frame at the newest ragdoll. Each iteration
// is one stage frame of the day (clips, the day's loop with its walk and world step, tweens).
// The second case adds the house's three gun emplacements firing into their bands and an
// extra-4 barrage always running over the middle of the field (a new one placed as soon as the
// last ends). Prints milliseconds per frame for the whole frame, for the world step and for
// the rest.
//
//   build/release/bench_busy_fight --benchmark_counters_tabular=true
//
// The world step is timed on its own: the day's loop runs here in a handler of the bench's that
// times it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/game_state.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/extras.h"
#include "combat/firing.h"
#include "combat/hits.h"
#include "combat/ragdoll.h"
#include "day/day_runner.h"
#include "day/hints.h"
#include "day/running_day.h"
#include "fight_helpers.h"
#include "stage/stage.h"
#include "stage/text_field.h"
#include "world/catalogue.h"

namespace {

struct Fight {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs;
  std::vector<double> rows;  // world y of the layout's soldiers, where new ones come in
  int frame = 0;
  double physics_ms = 0;  // world steps, summed
  bool strikes = false;   // defenders and a running barrage

  explicit Fight(bool with_strikes) : strikes(with_strikes) {
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = 5;
    opt.seed = 7;
    opt.log = [](const std::string&) {};
    if (strikes)
      opt.prepare = [](base::game_state& g) {
        g.l9_kupene1 = g.l9_kupene2 = g.l9_kupene3 = true;
        g.e4_kupene = 99;
      };
    gs = day::start_day(*stage, lib, opt);
    stage->off_enter_frame("on_enter_frame");
    stage->on_enter_frame("timed_loop", [this] {
      day::frame_rules(*gs);
      day::hints_step(*gs);
      const auto t0 = std::chrono::steady_clock::now();
      gs->the_world->step(gs->m_timeStep, 5);
      const auto t1 = std::chrono::steady_clock::now();
      physics_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    });
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::starts_with(base::meno(b), "vojak")) rows.push_back(b->GetPosition().y);
    if (rows.empty()) rows.push_back(gs->poloha_a - 10);
    stage->advance_frame();  // the first frame: running scale, pictures synced
    top_up();
    wreck();
  }
  ~Fight() { day::leave_day(*gs); }

  int soldiers() const { return benchfight::count_soldiers(*gs); }
  // New soldiers walk in from the left edge, of every type in turn.
  void top_up() {
    static int next = 0;
    benchfight::send_soldiers(*gs, rows, 40, next);
  }
  void wreck() { benchfight::drop_wreck(*gs); }
  // The frontmost soldier falls, as if shot.
  void kill_one() { benchfight::kill_front_soldier(*gs, frame % 48 == 0); }
  void aim_at_newest_part() { benchfight::aim_at_newest_part(*gs); }

  // A barrage over the middle of the field whenever none runs.
  void barrage() {
    if (combat::extras_timer_running(*gs)) return;
    auto* timer = stage::clip_of(base::scene_child(*gs, "casovac_granat"));
    if (!timer) return;
    gs->strielanie_granatu = 4;
    timer->goto_and_stop(4);
    combat::place_extra(*gs, 300, 330);
  }

  void step() {
    ++frame;
    gs->zdravie = 1000;  // the house holds: the fight goes on
    if (strikes) barrage();
    if (frame % 24 == 0) kill_one();
    if (frame % 24 == 12) top_up();
    if (frame % 240 == 0) wreck();
    stage->advance_frame();
    if (frame % 2 == 0) {
      aim_at_newest_part();
      combat::strielaj_hit(*gs, 0, 14, 10);
    }
  }
};

void BM_BusyFight(benchmark::State& state) {
  Fight f(state.range(0) != 0);
  for (int i = 0; i < 48; ++i) f.step();  // warm-up: ragdolls and wreck in play
  double total_ms = 0;
  int64_t frames = 0;
  f.physics_ms = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    f.step();
    const auto t1 = std::chrono::steady_clock::now();
    total_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    ++frames;
  }
  state.counters["frame_ms"] = total_ms / frames;
  state.counters["physics_ms"] = f.physics_ms / frames;
  state.counters["rest_ms"] = (total_ms - f.physics_ms) / frames;
  state.counters["bodies"] = f.gs->the_world->box2d().GetBodyCount();
  state.counters["soldiers"] = f.soldiers();
  state.counters["parts"] = double(f.gs->pole_vojin.size());
}
BENCHMARK(BM_BusyFight)
    ->ArgName("strikes")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
