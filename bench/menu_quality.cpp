// The main menu drawn at each drawing quality at 1920 x 1152, with a button's hover blur
// showing: a cold draw (every picture rasterised afresh) and a steady draw (from the cache).
// Every quality rasterises at the output's resolution: low antialiases outlines the fast way,
// middle the fine way, high adds the blur. Arguments 0, 1, 2: low, middle, high.
//
//   build/release/bench_menu_quality
#include <benchmark/benchmark.h>

#include <memory>

#include "art/library.h"
#include "base/game_state.h"
#include "meta/menu_scene.h"
#include "meta/scene_flow.h"
#include "render/renderer.h"
#include "stage/stage.h"

namespace {

using Q = stage::Stage::Quality;

struct Menu {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  base::game_state gs;
  Menu(Q q) {
    art::build_library(lib);
    gs.stage = stage.get();
    gs.library = &lib;
    meta::menu_launch_defaults(gs);
    meta::menu_scene_enter(gs);
    for (int i = 0; i < 10; ++i) stage->advance_frame();
    meta::menu_scene(gs)->child("play1")->set_blur_x(12);  // a hover, part way
    stage->set_quality(q);
  }
};

void BM_MenuCold(benchmark::State& st) {
  Menu m(Q(st.range(0)));
  for (auto _ : st) {
    auto r = render::Renderer::headless(1920, 1152);
    r->draw(*m.stage);
    benchmark::DoNotOptimize(r->frame_stats().quads);
  }
}

void BM_MenuSteady(benchmark::State& st) {
  Menu m(Q(st.range(0)));
  auto r = render::Renderer::headless(1920, 1152);
  for (int i = 0; i < 4; ++i) r->draw(*m.stage);
  for (auto _ : st) {
    r->draw(*m.stage);
    benchmark::DoNotOptimize(r->frame_stats().quads);
  }
}

BENCHMARK(BM_MenuCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSteady)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
