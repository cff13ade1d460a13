// A headless start, step by step, as the shell makes it: the art library, the platform
// services (muted, as every headless run is), the sounds, the music, day 1 set up, its first
// stage frame and its first drawing at 800x480. Prints milliseconds for each step and for the
// whole start to the first frame (the drawing not included).
//
// With a display, a window's start too: SDL's video, a 1920x1152 window, its renderer, the
// same game set-up and first frame, the first drawing and its present, each in milliseconds.
// The process's own start (loading the shared libraries) is in neither.
//
//   build/release/bench_startup --benchmark_counters_tabular=true
//   DISPLAY=:57 build/release/bench_startup --benchmark_counters_tabular=true   # under Xvfb
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/cli.h"
#include "app/game_start.h"
#include "app/music.h"
#include "app/sounds.h"
#include "art/library.h"
#include "day/day_runner.h"
#include "platform/services.h"
#include "render/renderer.h"
#include "stage/clock.h"
#include "stage/stage.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point& t) {
  const auto now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - t).count();
  t = now;
  return ms;
}

void BM_HeadlessStart(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "holdout-startup-bench";
  std::filesystem::create_directories(dir);
  app::Options o;
  o.mode = app::DisplayMode::headless;
  o.day = 1;
  o.seed = 1;
  o.data_dir = dir.string();
  double library = 0, services = 0, sounds = 0, music = 0, day = 0, frame = 0, draw = 0;
  auto renderer = render::Renderer::headless(800, 480, nullptr);
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto t = Clock::now();
    stage::Library lib;
    art::build_library(lib);
    library += ms_since(t);
    auto stage = stage::Stage::create();
    stage->set_clock(std::make_shared<stage::VirtualClock>());
    platform::ServicesOptions so;
    so.data_dir = o.data_dir;
    so.mute = true;
    so.stage = stage;
    auto sv = platform::Services::create(std::move(so));
    services += ms_since(t);
    app::register_sounds(*sv);
    sounds += ms_since(t);
    app::start_music(*sv);
    music += ms_since(t);
    auto game = app::start_game(o, lib, *sv);
    day += ms_since(t);
    sv->poll();
    stage->advance_frame();
    frame += ms_since(t);
    if (renderer) renderer->draw(*stage);
    draw += ms_since(t);
    state.PauseTiming();
    day::leave_day(*game);
    game.reset();
    sv.reset();
    stage.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["library_ms"] = library / n;
  state.counters["services_ms"] = services / n;
  state.counters["sounds_ms"] = sounds / n;
  state.counters["music_ms"] = music / n;
  state.counters["day_ms"] = day / n;
  state.counters["frame_ms"] = frame / n;
  state.counters["to_frame_ms"] = (library + services + sounds + music + day + frame) / n;
  state.counters["draw_ms"] = draw / n;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowStart(benchmark::State& state) {
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  app::Options o;
  o.day = 1;
  o.seed = 1;
  o.data_dir = (std::filesystem::temp_directory_path() / "holdout-startup-bench").string();
  double video = 0, window = 0, renderer = 0, game = 0, frame = 0, draw = 0, present = 0;
  for (auto _ : state) {
    std::filesystem::create_directories(o.data_dir);
    auto t = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    video += ms_since(t);
    SDL_Window* win = SDL_CreateWindow("Holdout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       1920, 1152, SDL_WINDOW_ALLOW_HIGHDPI);
    window += ms_since(t);
    auto r = win ? render::Renderer::for_window(win, nullptr) : nullptr;
    if (!r) {
      state.SkipWithError("no renderer");
      return;
    }
    renderer += ms_since(t);
    {
      stage::Library lib;
      art::build_library(lib);
      auto stage = stage::Stage::create();
      stage->set_clock(std::make_shared<stage::VirtualClock>());
      platform::ServicesOptions so;
      so.data_dir = o.data_dir;
      so.mute = true;
      so.stage = stage;
      auto sv = platform::Services::create(std::move(so));
      app::register_sounds(*sv);
      app::start_music(*sv);
      auto gs = app::start_game(o, lib, *sv);
      game += ms_since(t);
      sv->poll();
      stage->advance_frame();
      frame += ms_since(t);
      r->draw(*stage);
      draw += ms_since(t);
      r->present();
      present += ms_since(t);
      state.PauseTiming();
      day::leave_day(*gs);
    }
    r.reset();
    SDL_DestroyWindow(win);
    SDL_Quit();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["video_ms"] = video / n;
  state.counters["window_ms"] = window / n;
  state.counters["renderer_ms"] = renderer / n;
  state.counters["game_ms"] = game / n;
  state.counters["frame_ms"] = frame / n;
  state.counters["draw_ms"] = draw / n;
  state.counters["present_ms"] = present / n;
  state.counters["to_shown_ms"] = (video + window + renderer + game + frame + draw + present) / n;
  std::filesystem::remove_all(o.data_dir);
}
BENCHMARK(BM_WindowStart)->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
