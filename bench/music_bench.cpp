// The music's two ways into the game: rendering a track with FluidSynth (the first start, on
// the background thread) and reading the kept file back (every later start). Prints seconds
// of music made per second of work.
//
//   build/release/bench_music_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/music_cache.h"
#include "platform/soundfont.h"
#include "sound/music.h"
#include "sound/wav.h"
#include "stage/clock.h"

namespace {

void BM_RenderTrack(benchmark::State& state, const std::string& name) {
  std::string font = platform::find_soundfont();
  if (font.empty()) {
    state.SkipWithError("no SoundFont");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    sound::Pcm p = sound::render_music(name, font, nullptr);
    seconds += p.seconds();
    benchmark::DoNotOptimize(p.samples.data());
  }
  state.counters["music_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_RenderTrack, menu, std::string("melodia1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrack, day, std::string("melodia2"))->Unit(benchmark::kMillisecond);

// The way a first start keeps a track: rendered straight into its file, through a scratch file.
void BM_RenderTrackIntoFile(benchmark::State& state) {
  std::string font = platform::find_soundfont();
  if (font.empty()) {
    state.SkipWithError("no SoundFont");
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "holdout-music-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "day.wav").string();
  double seconds = 0;
  for (auto _ : state) {
    if (sound::render_music_file("melodia2", font, path, nullptr) != sound::MusicFile::made) {
      state.SkipWithError("cannot write the track");
      break;
    }
    seconds += double(sound::music_info("melodia2").frames) / 44100;
  }
  std::filesystem::remove_all(dir);
  state.counters["music_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderTrackIntoFile)->Unit(benchmark::kMillisecond);

// A kept 75 s track read back and handed to a silent mixer.
void BM_ReadKeptTrack(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "holdout-music-bench";
  std::filesystem::create_directories(dir);
  sound::MusicInfo info = sound::music_info("melodia2");
  auto source = [&] {
    platform::MusicSource s;
    s.name = "melodia2";
    s.version = "bench";
    s.frames = info.frames;
    s.render = [&](const std::atomic<bool>&, std::string*) {
      platform::PcmTrack t;
      t.samples.assign(2 * info.frames, 1000);
      return t;
    };
    return s;
  };
  auto write = [](const std::string& path, const platform::PcmTrack& t) {
    return sound::write_wav(path, t.rate, t.channels, t.samples);
  };
  stage::VirtualClock clock;
  {
    platform::Audio audio({true, ""}, [&] { return clock.now(); });
    platform::MusicCache(audio, dir.string(), {source()}, platform::no_log(), write).wait();
  }
  for (auto _ : state) {
    platform::Audio audio({true, ""}, [&] { return clock.now(); });
    platform::MusicCache cache(audio, dir.string(), {source()}, platform::no_log(), write);
    cache.wait();
    if (cache.rendered() != 0) state.SkipWithError("the kept file was not used");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadKeptTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
