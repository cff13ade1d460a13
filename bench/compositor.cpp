// Compositing one busy frame: day 5 with 40 soldiers, ragdolls and a burning wreck, recorded
// after a few seconds of fighting and then held still, drawn again and again through
//  - SDL's software renderer (straight alpha, one SDL_RenderGeometry per pass), and
//  - the pixman compositor the game draws headless pictures and software windows with,
// at 800 x 480 and 1920 x 1152. With a display (DISPLAY set, an accelerated SDL renderer), the
// same frame also goes into a 1920 x 1152 window through the GPU renderer, drawn the straight way
// (a texture per picture) and from atlas pages, with the draw calls of a frame.
// Ends with a side-by-side table and "speed-up at 1920x1152: N.Nx".
//
//   build/release/bench_compositor
//   DISPLAY=:57 build/release/bench_compositor   (under Xvfb: SDL's opengl renderer on llvmpipe)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "fight_helpers.h"
#include "render/renderer.h"
#include "stage/stage.h"
#include "world/catalogue.h"

namespace {

// The fight, played for four seconds and then held: every draw below sees the same frame.
struct BusyFrame {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs;

  BusyFrame() {
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = 5;
    opt.seed = 7;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*stage, lib, opt);
    std::vector<double> rows;
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::starts_with(base::meno(b), "vojak")) rows.push_back(b->GetPosition().y);
    if (rows.empty()) rows.push_back(gs->poloha_a - 10);
    stage->advance_frame();
    for (int n = soldiers(), next = 0; n < 40; ++n, ++next) {
      const double x = base::world_x(*gs, 40.0 + 17 * next);
      world::objekt(*gs, x, rows[size_t(next) % rows.size()], 0,
                    "vojak0" + std::to_string(1 + next % 7));
    }
    world::objekt(*gs, base::world_x(*gs, 300), base::world_y(*gs, 300), 0, "vrak03");
    for (int f = 1; f <= 96; ++f) {
      gs->zdravie = 1000;
      if (f % 12 == 0) kill_one();
      stage->advance_frame();
      if (f % 2 == 0) combat::strielaj_hit(*gs, 0, 14, 10);
    }
  }
  ~BusyFrame() { day::leave_day(*gs); }

  int soldiers() const { return benchfight::count_soldiers(*gs); }
  void kill_one() { benchfight::kill_front_soldier(*gs); }
};

BusyFrame& frame() {
  static BusyFrame f;
  return f;
}

struct Result {
  double ms = 0, walk_ms = 0;
  int quads = 0, passes = 0, calls = 0;
};
std::map<std::string, Result> results;

void replay(benchmark::State& st, render::Renderer& r, const std::string& key, bool flush) {
  stage::Stage& s = *frame().stage;
  // Rasterise every picture, at the sizes a window settles on: the cache is warm from here on.
  for (int i = 0; i <= render::TextureCache::kSteadyFrames; ++i) r.draw(s);
  r.cache().reset_counters();
  double total = 0, walk = 0;
  int64_t n = 0;
  using ms = std::chrono::duration<double, std::milli>;
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    r.draw(s);
    const auto t1 = std::chrono::steady_clock::now();
    if (flush) SDL_RenderFlush(r.sdl());  // a GPU renderer issues its queued calls here
    total += ms(std::chrono::steady_clock::now() - t0).count();
    walk += ms(t1 - t0).count();
    ++n;
    if (flush) {
      st.PauseTiming();
      r.present();
      st.ResumeTiming();
    }
  }
  Result& res = results[key];
  res.ms = total / double(n);
  res.walk_ms = walk / double(n);
  res.quads = r.frame_stats().quads;
  res.passes = r.frame_stats().passes;
  res.calls = r.frame_stats().draw_calls;
  st.counters["draw_ms"] = res.ms;
  if (flush) st.counters["queue_ms"] = res.walk_ms;
  st.counters["quads"] = res.quads;
  st.counters["draw_calls"] = res.calls;
  st.counters["pages"] = r.cache_stats().pages;
  st.counters["cache_MB"] = double(r.cache_stats().bytes) / (1 << 20);
  if (r.is_software()) {
    // Shares of the frame's pixels by the compositor's way of drawing them.
    const auto& p = r.path_pixels();
    const double all = double(p.copied + p.replaced + p.scaled + p.turned);
    if (all > 0) {
      st.counters["copy_pct"] = 100 * double(p.copied + p.replaced) / all;
      st.counters["replaced_pct"] = 100 * double(p.replaced) / all;
      st.counters["frame_areas"] = all / (double(r.output_width()) * r.output_height());
      st.counters["scaled_pct"] = 100 * double(p.scaled) / all;
      st.counters["turned_pct"] = 100 * double(p.turned) / all;
    }
  }
  // Pictures rasterised while the frame was held: 0 once every picture keeps its raster.
  st.counters["misses"] = double(r.cache_stats().misses) / double(n);
}

void BM_SdlSoftware(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1));
  auto r = render::Renderer::headless_sdl(w, h);
  replay(st, *r, "sdl " + std::to_string(w), false);
}
BENCHMARK(BM_SdlSoftware)->Args({800, 480})->Args({1920, 1152})->Unit(benchmark::kMillisecond);

void BM_Pixman(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1));
  auto r = render::Renderer::headless(w, h);
  replay(st, *r, "pixman " + std::to_string(w), false);
}
BENCHMARK(BM_Pixman)->Args({800, 480})->Args({1920, 1152})->Unit(benchmark::kMillisecond);

// The same on one thread.
void BM_PixmanOneThread(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1));
  auto r = render::Renderer::headless(w, h, nullptr, 1);
  replay(st, *r, "pixman1 " + std::to_string(w), false);
}
BENCHMARK(BM_PixmanOneThread)->Args({800, 480})->Args({1920, 1152})->Unit(benchmark::kMillisecond);

// A 1920 x 1152 window on the GPU renderer; skipped without a display.
void BM_GpuWindow(benchmark::State& st) {
  const bool straight = st.range(0) != 0;
  const char* drv = SDL_getenv("SDL_VIDEODRIVER");
  if (!SDL_getenv("DISPLAY") || (drv && std::string(drv) == "dummy") ||
      SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    st.SkipWithError("no display");
    return;
  }
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 1920, 1152, 0);
  auto r = win ? render::Renderer::for_window(win, nullptr, straight) : nullptr;
  if (!r || r->is_software()) {
    st.SkipWithError("no GPU renderer");
  } else {
    replay(st, *r, straight ? "gpu straight" : "gpu atlas", true);
  }
  r.reset();
  if (win) SDL_DestroyWindow(win);
}
BENCHMARK(BM_GpuWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto row = [](const char* what, const std::string& a, const std::string& b) {
    if (!results.count(a) || !results.count(b)) return;
    const Result &x = results[a], &y = results[b];
    std::printf("%-34s %8.2f ms %5d calls  | %8.2f ms %5d calls | %5.1fx\n", what, x.ms, x.calls,
                y.ms, y.calls, y.ms > 0 ? x.ms / y.ms : 0);
  };
  std::printf("\n%-34s %-22s | %-20s |\n", "one busy frame", "before", "now");
  row("software, 800x480 (SDL | pixman)", "sdl 800", "pixman 800");
  row("software, 1920x1152 (SDL | pixman)", "sdl 1920", "pixman 1920");
  row("software, 800x480, one thread", "sdl 800", "pixman1 800");
  row("software, 1920x1152, one thread", "sdl 1920", "pixman1 1920");
  row("GPU window, 1920x1152 (own | atlas)", "gpu straight", "gpu atlas");
  if (results.count("gpu straight") && results.count("gpu atlas"))
    std::printf("%-34s %8.2f ms             | %8.2f ms           |\n", "  of which walk and queue",
                results["gpu straight"].walk_ms, results["gpu atlas"].walk_ms);
  if (results.count("sdl 1920") && results.count("pixman 1920"))
    std::printf("speed-up at 1920x1152: %.1fx\n",
                results["sdl 1920"].ms / results["pixman 1920"].ms);
  return 0;
}
