// Costs of the platform services the game touches every frame or at every save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/audio.h"
#include "platform/store.h"
#include "platform/timer.h"
#include "stage/clock.h"

namespace {

// A store the size of the game's: about 100 whole numbers, flags and a text.
platform::StoreValues game_sized_store() {
  platform::Store s;
  for (int i = 1; i <= 24; ++i) s.set("skore" + std::to_string(i), 0);
  for (int i = 0; i < 60; ++i) s.set("upgrade_value_" + std::to_string(i), i * 137);
  for (int i = 0; i < 19; ++i) s.set("bought_" + std::to_string(i), i % 2 == 0);
  s.set("kvalita", "low");
  return s.values();
}

void BM_StoreEncode(benchmark::State& state) {
  auto values = game_sized_store();
  for (auto _ : state) benchmark::DoNotOptimize(platform::encode_store(values));
}
BENCHMARK(BM_StoreEncode);

void BM_StoreDecode(benchmark::State& state) {
  std::string text = platform::encode_store(game_sized_store());
  for (auto _ : state) benchmark::DoNotOptimize(platform::decode_store(text, nullptr));
}
BENCHMARK(BM_StoreDecode);

// A whole flush: temp file, fsync, backup link, rename, folder fsync.
void BM_StoreFlush(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() /
             ("holdout-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  {
    platform::Store s(dir.string(), "tank");
    for (const auto& entry : game_sized_store()) {
      const auto& key = entry.first;  // a lambda cannot capture a structured binding in clang 14
      std::visit([&](const auto& x) { s.set(key, x); }, entry.second);
    }
    int n = 0;
    for (auto _ : state) {
      s.set("levelik", ++n);
      benchmark::DoNotOptimize(s.flush());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond);

// A busy moment of a day: every effect channel in use, one more shot each frame.
void BM_AudioPlayAndPollAllChannelsBusy(benchmark::State& state) {
  stage::VirtualClock clock;
  platform::Audio audio({true, ""}, [&] { return clock.now(); });
  std::vector<int16_t> pcm(22050, 100);
  audio.add_sound("shot", pcm, 22050, 1);
  for (int i = 0; i < platform::Audio::kChannels; ++i) audio.play("shot");
  for (auto _ : state) {
    clock.advance(1.0 / 24);
    audio.poll();
    benchmark::DoNotOptimize(audio.play("shot", 0, 0, 0.3));
  }
}
BENCHMARK(BM_AudioPlayAndPollAllChannelsBusy);

void BM_TimersPoll(benchmark::State& state) {
  stage::VirtualClock clock;
  platform::Timers timers([&] { return clock.now(); });
  std::vector<platform::TimerPtr> keep;
  for (int i = 0; i < state.range(0); ++i) {
    keep.push_back(timers.create(100, 0));
    keep.back()->start();
  }
  for (auto _ : state) {
    clock.advance(1.0 / 60);
    timers.poll();
  }
}
BENCHMARK(BM_TimersPoll)->Arg(4)->Arg(64);

}  // namespace
BENCHMARK_MAIN();
