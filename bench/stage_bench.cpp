// A busy stage: 500 animated clips, each with nested animated children, advanced and drawn
// headless. Prints milliseconds per frame for the update and for the render (at 800 x 480 and
// at 1920 x 1152) and the texture cache's hit rate.
//
//   build/release/bench_stage_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <random>

#include "render/renderer.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace {

stage::DrawingPtr blob(const std::string& id, double w, double h, double r, double g, double b) {
  return stage::make_drawing(id, {-w / 2 - 1, -h / 2 - 1, w + 2, h + 2}, [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
}

stage::Key key(int frame, double x, double y, double rot, double s = 1, bool tween = true) {
  stage::Key k;
  k.frame = frame, k.x = x, k.y = y, k.rotation = rot, k.scale_x = k.scale_y = s, k.tween = tween;
  return k;
}

void define(stage::Library& lib) {
  // A limb: 8 frames swinging.
  auto& part = lib.define("bench_part", 8);
  auto& p =
      part.add_drawing("shape", blob("bench_limb", 6, 18, 0.8, 0.6, 0.3), 1, -1, key(1, 0, 9, -20));
  p.keys.push_back(key(5, 0, 9, 20));
  p.keys.push_back(key(8, 0, 9, -10, 1, false));
  // A figure: body, head and two limbs (nested clips), 24 frames, with labels.
  auto& unit = lib.define("bench_unit", 24);
  unit.label(1, "walk");
  unit.label(13, "turn");
  unit.add_drawing("body", blob("bench_body", 14, 24, 0.35, 0.45, 0.25), 1, -1, key(1, 0, 0, 0));
  unit.add_drawing("head", blob("bench_head", 10, 10, 0.9, 0.7, 0.55), 1, -1, key(1, 0, -17, 0));
  unit.add_symbol("arm_l", "bench_part", 1, -1, key(1, -6, -8, 0));
  unit.add_symbol("arm_r", "bench_part", 1, -1, key(1, 6, -8, 0));
  unit.add_symbol("leg", "bench_part", 1, -1, key(1, 0, 10, 0));
  unit.tracks[1].keys.push_back(key(12, 0, -19, 8));
  unit.tracks[1].keys.push_back(key(24, 0, -17, 0, 1, false));
}

struct Scene {
  stage::Library lib;
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();

  explicit Scene(bool tilted = true) {
    define(lib);
    auto ground =
        stage::DisplayObject::make("ground", blob("bench_ground", 820, 500, 0.55, 0.7, 0.85));
    ground->set_position(400, 240);
    stage->add_child(ground);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 500; ++i) {
      auto c = lib.make("bench_unit");
      c->set_position(20 + (i % 25) * 31 + u(rng) * 8, 30 + (i / 25) * 22 + u(rng) * 6);
      double tilt = u(rng) * 30 - 15;
      if (tilted) c->set_rotation(tilt);
      double s = 0.7 + u(rng) * 0.8;
      c->set_scale(s, s);
      c->goto_and_play(1 + i % 24);
      if (i % 7 == 0) c->set_tint(0xFF3020, 0.4);
      if (i % 11 == 0) c->set_alpha(0.6);
      stage->add_child(c);
    }
  }
};

void BM_StageUpdate(benchmark::State& st) {
  Scene scene;
  for (auto _ : st) scene.stage->advance_frame();
  st.counters["clips"] = 500;
}
BENCHMARK(BM_StageUpdate)->Unit(benchmark::kMillisecond);

void BM_StageRender(benchmark::State& st) {
  Scene scene;
  int w = int(st.range(0)), h = int(st.range(1));
  auto r = render::Renderer::headless(w, h);
  r->draw(*scene.stage);  // the first frame rasterises; the cache is warm from here on
  r->cache().reset_counters();
  for (auto _ : st) {
    st.PauseTiming();
    scene.stage->advance_frame();
    st.ResumeTiming();
    r->draw(*scene.stage);
    r->present();
  }
  auto cs = r->cache_stats();
  st.counters["hit_rate"] = cs.hit_rate();
  st.counters["entries"] = double(cs.entries);
  st.counters["quads"] = r->frame_stats().quads;
  st.counters["passes"] = r->frame_stats().passes;
}
BENCHMARK(BM_StageRender)->Args({800, 480})->Args({1920, 1152})->Unit(benchmark::kMillisecond);

// Update and render as the game runs them, with a cold cache at the start.
void BM_StageFrame(benchmark::State& st) {
  Scene scene;
  auto r = render::Renderer::headless(800, 480);
  for (auto _ : st) {
    scene.stage->advance_frame();
    r->draw(*scene.stage);
    r->present();
  }
  st.counters["hit_rate"] = r->cache_stats().hit_rate();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
