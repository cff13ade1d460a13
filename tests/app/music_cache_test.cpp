// Music kept in the data folder and handed to the mixer when ready: reuse, new versions,
// damaged and unwritable files, failed renders, plays that wait for their track, the thread
// stopped at exit; and channel positions that count what the mixer has played.
#include "platform/music_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/temp_dir.h"
#include "platform/wall_clock.h"
#include "sound/wav.h"
#include "stage/clock.h"

using platform::Audio;
using platform::MusicCache;
using platform::MusicSource;
using platform::PcmTrack;
using platform::SoundRole;
namespace fs = std::filesystem;

namespace {

constexpr size_t kFrames = 44100 * 2;  // two seconds of stereo

PcmTrack tone(int seed) {
  PcmTrack t;
  t.samples.resize(2 * kFrames);
  for (size_t i = 0; i < t.samples.size(); ++i)
    t.samples[i] = int16_t(6000 * std::sin(double(i) * 0.01 * seed));
  return t;
}

struct Fixture {
  stage::VirtualClock clock;
  std::vector<std::string> log;
  Audio audio{{true, ""},
              [this] { return clock.now(); },
              [this](const std::string& s) { log.push_back(s); }};
  int renders = 0;

  MusicSource source(const std::string& version, int seed = 3) {
    MusicSource s;
    s.name = "melodia2";
    s.version = version;
    s.frames = kFrames;
    s.render = [this, seed](const std::atomic<bool>&, std::string*) {
      ++renders;
      return tone(seed);
    };
    return s;
  }
  std::unique_ptr<MusicCache> start(const std::string& dir, std::vector<MusicSource> s) {
    return std::make_unique<MusicCache>(
        audio, dir, std::move(s), [this](const std::string& m) { log.push_back(m); },
        [](const std::string& path, const PcmTrack& t) {
          return sound::write_wav(path, t.rate, t.channels, t.samples);
        });
  }
};

std::vector<std::string> files(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(MusicCache, RendersOnceKeepsTheTrackAndReusesItUntilItsVersionChanges) {
  platform_test::TempDir dir;
  Fixture f;
  auto first = f.start(dir.str(), {f.source("v1")});
  first->wait();
  EXPECT_EQ(f.renders, 1);
  EXPECT_TRUE(f.audio.has_sound("melodia2"));
  EXPECT_NEAR(f.audio.length_ms("melodia2"), 2000, 0.1);
  EXPECT_EQ(files(dir.str()), std::vector<std::string>{MusicCache::file_name("melodia2", "v1")});

  // The next start reads the kept file, which holds exactly what was rendered.
  Fixture g;
  auto second = g.start(dir.str(), {g.source("v1", 99)});
  second->wait();
  EXPECT_EQ(g.renders, 0);
  EXPECT_EQ(second->rendered(), 0);
  EXPECT_TRUE(g.audio.has_sound("melodia2"));
  std::ifstream kept(dir.file(MusicCache::file_name("melodia2", "v1")), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(kept)), {});
  PcmTrack want = tone(3);
  ASSERT_EQ(bytes.size(), 44 + 2 * want.samples.size());
  EXPECT_EQ(0, std::memcmp(bytes.data() + 44, want.samples.data(), 2 * want.samples.size()));

  // A new version renders again and replaces the old file; other files stay.
  std::ofstream(dir.file("tank")) << "x";
  Fixture h;
  h.start(dir.str(), {h.source("v2")})->wait();
  EXPECT_EQ(h.renders, 1);
  EXPECT_EQ(files(dir.str()),
            (std::vector<std::string>{MusicCache::file_name("melodia2", "v2"), "tank"}));
}

TEST(MusicCache, ADamagedOrMissingFolderOrFailedRenderNeverLosesTheTrack) {
  platform_test::TempDir dir;
  {  // a cut-short file is made again, and said so
    Fixture f;
    f.start(dir.str(), {f.source("v1")})->wait();
    std::string path = dir.file(MusicCache::file_name("melodia2", "v1"));
    fs::resize_file(path, fs::file_size(path) / 2);
    Fixture g;
    g.start(dir.str(), {g.source("v1")})->wait();
    EXPECT_EQ(g.renders, 1);
    EXPECT_NE(g.log.size(), 0u);
    EXPECT_EQ(fs::file_size(path), 44 + 4 * kFrames);
  }
  {  // no data folder, or one that is not a folder: rendered every time, played all the same
    for (std::string where : {std::string(), dir.file("tank_not_a_dir")}) {
      std::ofstream(dir.file("tank_not_a_dir")) << "x";
      Fixture f;
      f.start(where, {f.source("v1")})->wait();
      EXPECT_EQ(f.renders, 1);
      EXPECT_TRUE(f.audio.has_sound("melodia2"));
    }
  }
  {  // without a writer nothing is kept, even in a good folder
    platform_test::TempDir empty;
    Fixture f;
    MusicCache(f.audio, empty.str(), {f.source("v1")}).wait();
    EXPECT_EQ(f.renders, 1);
    EXPECT_TRUE(f.audio.has_sound("melodia2"));
    EXPECT_TRUE(files(empty.str()).empty());
  }
  {  // a render that fails leaves a silent track of the right length, and a message
    Fixture f;
    MusicSource s = f.source("v9");
    s.render = [](const std::atomic<bool>&, std::string* why) {
      *why = "no SoundFont";
      return PcmTrack{};
    };
    f.start(dir.str(), {s})->wait();
    EXPECT_NEAR(f.audio.length_ms("melodia2"), 2000, 0.1);
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_NE(f.log[0].find("no SoundFont"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file(MusicCache::file_name("melodia2", "v9"))));
  }
}

// A source that renders straight into a file is kept that way, without a render in memory;
// when that file cannot be written, the track is made in memory and plays all the same.
TEST(MusicCache, ASourceThatRendersIntoAFileIsKeptFromItOrPlayedFromMemory) {
  using Made = MusicSource::Made;
  for (Made outcome : {Made::made, Made::unwritable, Made::failed}) {
    SCOPED_TRACE(int(outcome));
    platform_test::TempDir data;
    Fixture f;
    MusicSource s = f.source("v1");
    int into_file = 0;
    s.render_file = [&](const std::string& path, const std::atomic<bool>&, std::string* why) {
      ++into_file;
      if (outcome != Made::made) {  // part of a file, then no more
        std::ofstream(path) << "x";
        *why = "no room";
        return outcome;
      }
      PcmTrack t = tone(5);
      return sound::write_wav(path, t.rate, t.channels, t.samples) ? Made::made : Made::failed;
    };
    f.start(data.str(), {s})->wait();
    EXPECT_EQ(into_file, 1);
    EXPECT_EQ(f.renders, outcome == Made::unwritable ? 1 : 0);
    EXPECT_NEAR(f.audio.length_ms("melodia2"), 2000, 0.1);  // played, or silent at its length
    // Only a finished file is left: never a part-written one.
    EXPECT_EQ(files(data.str()),
              outcome == Made::made
                  ? std::vector<std::string>{MusicCache::file_name("melodia2", "v1")}
                  : std::vector<std::string>{});
    EXPECT_EQ(f.log.size(), outcome == Made::made ? 0u : 1u);
  }
}

TEST(MusicCache, APlayBeforeTheTrackIsReadyWaitsAtItsOffsetAndStartsThere) {
  Fixture f;
  std::mutex mu;
  std::condition_variable cv;
  bool go = false;
  MusicSource s = f.source("");
  s.render = [&](const std::atomic<bool>&, std::string*) {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return go; });
    return tone(3);
  };
  auto cache = f.start("", {s});
  auto music = f.audio.play("melodia2", 1500, Audio::kForever, 0.5, SoundRole::music);
  auto stopped = f.audio.play("melodia2", 700, 1, 1, SoundRole::music);
  stopped->stop();
  f.clock.advance(3);
  EXPECT_FALSE(cache->poll());
  EXPECT_TRUE(music->playing());
  EXPECT_DOUBLE_EQ(music->position(), 1500);
  EXPECT_DOUBLE_EQ(stopped->position(), 700);
  music->set_volume(0.25);
  {
    std::lock_guard<std::mutex> lock(mu);
    go = true;
  }
  cv.notify_all();
  cache->wait();
  EXPECT_TRUE(cache->poll());
  f.clock.advance(0.25);
  EXPECT_NEAR(music->position(), 1750, 1e-6);
  EXPECT_DOUBLE_EQ(music->volume(), 0.25);
  f.clock.advance(0.35);  // 1500..2000 ms, then the repeat starts again at 1500 ms
  EXPECT_NEAR(music->position(), 1600, 1e-6);
  EXPECT_FALSE(stopped->playing());
  EXPECT_EQ(f.audio.busy_channels(), 1);
}

TEST(MusicCache, LeavingStopsARenderInProgress) {
  Fixture f;
  std::atomic<bool> started{false};
  MusicSource s = f.source("");
  s.render = [&](const std::atomic<bool>& cancel, std::string* why) {
    started = true;
    while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    *why = "cancelled";
    return PcmTrack{};
  };
  auto cache = f.start("", {s, f.source("")});
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  cache.reset();  // returns: the render saw the cancel
  EXPECT_EQ(f.renders, 0);
  EXPECT_FALSE(f.audio.has_sound("melodia2"));
}

// With a device, a channel's position is what the mixer has played of it: it moves with the
// device even while the game's clock stands still.
TEST(MusicCache, DevicePositionsCountPlayedBytes) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  stage::VirtualClock frozen;
  Audio audio({false, ""}, [&] { return frozen.now(); });
  if (audio.silent()) GTEST_SKIP() << "no audio device";
  PcmTrack t = tone(3);
  audio.add_sound("melodia2", t.samples, 44100, 2);
  auto music = audio.play("melodia2", 1500, Audio::kForever, 1, SoundRole::music);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (music->position() < 1700 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  double at = music->position();
  EXPECT_GE(at, 1700);
  EXPECT_LT(at, 2000);
  music->stop();
  double frozen_at = music->position();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(music->position(), frozen_at);
  EXPECT_GE(frozen_at, at);
}

// A kept track goes to the device straight from its file (not read into memory): the second
// launch hears the same length, and a play from an offset loops back to it as a held one does.
TEST(MusicCache, AKeptTrackPlaysFromItsFileLikeOneHeldInMemory) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform_test::TempDir dir;
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    stage::VirtualClock frozen;
    Audio audio({false, ""}, [&] { return frozen.now(); });
    if (audio.silent()) GTEST_SKIP() << "no audio device";
    int renders = 0;
    MusicSource s;
    s.name = "melodia2";
    s.version = "v1";
    s.frames = kFrames;
    s.render = [&](const std::atomic<bool>&, std::string*) { return ++renders, tone(3); };
    MusicCache cache(audio, dir.str(), {s}, {}, [](const std::string& path, const PcmTrack& t) {
      return sound::write_wav(path, t.rate, t.channels, t.samples);
    });
    cache.wait();
    EXPECT_EQ(renders, launch == 0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(audio.length_ms("melodia2"), 2000);
    auto music = audio.play("melodia2", 1500, Audio::kForever, 1, SoundRole::music);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    double most = 0, wrapped = 2000;
    while (std::chrono::steady_clock::now() < until && wrapped >= 1700) {
      const double at = music->position();
      if (at < most) wrapped = at;
      most = std::max(most, at);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(most, 1900);
    EXPECT_GE(wrapped, 1500) << "a repeat starts again at the offset";
    EXPECT_LT(wrapped, 1700);
    music->stop();
  }
}

}  // namespace
