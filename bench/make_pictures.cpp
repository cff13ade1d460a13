// Making and dropping pictures of the game's own art: each iteration makes one picture of a
// symbol (started at its frame 1, as the rules make a hit effect or a soldier), puts it into a
// scene on the stage beside 60 running tweens, and takes it out again. Prints nanoseconds per
// picture made and dropped.
//
//   build/release/bench_make_pictures
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game_art.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "stage/tween.h"

namespace {

const char* const kSymbols[] = {"krv01_obj", "rico01_obj", "spina_mc", "panak01_obj", "vrak01_obj"};

struct Scene {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::ObjectPtr scene = stage::DisplayObject::make("scene");
  std::vector<stage::ObjectPtr> tweened;

  Scene() {
    stage->add_child(scene);
    // Pictures with tweens of their own, as the day's bars and fades keep running.
    for (int i = 0; i < 60; ++i) {
      auto o = stage::DisplayObject::make("t" + std::to_string(i));
      scene->add_child(o);
      stage->tweens().to(o, stage::TweenProperty::x, 100, 1e9);
      tweened.push_back(o);
    }
  }
};

void BM_MakeAndDrop(benchmark::State& state) {
  const stage::Library& lib = testart::library();
  const std::string name = kSymbols[state.range(0)];
  Scene s;
  int objects = 0;
  for (auto _ : state) {
    auto pic = lib.make(name);
    s.scene->add_child_at(pic, 30);
    objects = pic->num_children();
    s.scene->remove_child(pic.get());
    pic.reset();
  }
  state.SetLabel(name);
  state.counters["children"] = objects;
}
BENCHMARK(BM_MakeAndDrop)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

// A whole life on the stage: made, played frame by frame for 24 frames (tracks come and go),
// dropped.
void BM_Life(benchmark::State& state) {
  const stage::Library& lib = testart::library();
  const std::string name = kSymbols[state.range(0)];
  Scene s;
  for (auto _ : state) {
    auto pic = lib.make(name);
    s.scene->add_child_at(pic, 30);
    for (int f = 0; f < 24; ++f) s.stage->advance_frame();
    s.scene->remove_child(pic.get());
    pic.reset();
  }
  state.SetLabel(name);
}
BENCHMARK(BM_Life)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
