// The shop screen: opening it (a fresh screen from the art library and its first refresh), one
// refresh as after every press, and drawing it headless at 800 x 480 and 1920 x 1152.
//
//   build/release/bench_shop_screen
#include <benchmark/benchmark.h>

#include <memory>

#include "art/library.h"
#include "base/game_state.h"
#include "game_art.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "render/renderer.h"
#include "stage/stage.h"

namespace {

struct ShopScreen {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  base::game_state gs;
  ShopScreen() {
    gs.stage = stage.get();
    gs.library = &testart::library();
    gs.prve_spustenie = false;
    gs.levelka = 12;
    gs.peniaze = 20000;
    gs.w2_kupene = gs.l3_kupene = gs.l8_kupene2 = true;
    gs.e2_kupene = 3;
    gs.menucko = 2;
    meta::menu_scene_enter(gs);
  }
  ~ShopScreen() { stage->remove_all_children(); }
};

void BM_OpenTheShop(benchmark::State& state) {
  ShopScreen s;
  for (auto _ : state) meta::menu_scene_enter(s.gs);
}
BENCHMARK(BM_OpenTheShop)->Unit(benchmark::kMicrosecond);

void BM_Refresh(benchmark::State& state) {
  ShopScreen s;
  for (auto _ : state) meta::nastav_vyber(s.gs, s.gs.peniaze);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMicrosecond);

void BM_DrawTheShop(benchmark::State& state) {
  ShopScreen s;
  auto r = render::Renderer::headless(int(state.range(0)), int(state.range(1)));
  r->draw(*s.stage);  // the first draw rasterises every picture once
  for (auto _ : state) {
    r->draw(*s.stage);
    r->present();
  }
}
BENCHMARK(BM_DrawTheShop)->Args({800, 480})->Args({1920, 1152})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
