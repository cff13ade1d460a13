/*
 * Checks sound playback mostly on a silent Audio whose time moves only when a test moves its
 * clock, and once through SDL_mixer in real time. A test starts a sound, lets time pass, and reads
 * the state from the channel it got back. Time must be followed by a poll, which is how Audio gets
 * to notice that a sound has ended. Positions are milliseconds from the start of the sound, not
 * from the moment it was played.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "stage/clock.h"
#include "temp_dir.h"

using platform::Audio;
using platform::SoundRole;

namespace {

// A tone of `ms` milliseconds at 22050 frames per second.
std::vector<int16_t> tone(double ms, int channels = 1) {
  // A part of a frame is cut off; one frame lasts about 0.045 ms, so the 0.1 ms tolerance of the
  // length checks covers it.
  size_t frames = size_t(ms * 22.05);
  std::vector<int16_t> v(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      v[i * size_t(channels) + size_t(c)] = int16_t(8000 * std::sin(i * 0.1));
  }
  return v;
}

// The clock and log stand before audio because its callbacks reach them through this: they are
// built first and destroyed last.
struct Silent {
  stage::VirtualClock clock;
  std::vector<std::string> log;
  Audio audio{{true, ""},
              [this] { return clock.now(); },
              [this](const std::string& s) { log.push_back(s); }};
  Silent() {
    audio.add_sound("melodia2", tone(20000), 22050, 1);
    audio.add_sound("shot", tone(300, 2), 22050, 2);
  }
  void pass(double ms) {
    clock.advance(ms / 1000);
    audio.poll();
  }
};

}  // namespace

TEST(Audio, SilentChannelsPlayFromTheirOffsetAndAdvanceWithTheClock) {
  Silent s;
  ASSERT_TRUE(s.audio.silent());
  EXPECT_NEAR(s.audio.length_ms("melodia2"), 20000, 0.1);
  EXPECT_NEAR(s.audio.length_ms("shot"), 300, 0.1);  // stereo counts frames, not values
  auto ch = s.audio.play("melodia2", 15000, 1, 1, SoundRole::music);
  EXPECT_TRUE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 15000);
  s.pass(1234);
  EXPECT_NEAR(ch->position(), 16234, 1e-6);
  ch->stop();
  s.pass(1000);
  EXPECT_FALSE(ch->playing());
  EXPECT_NEAR(ch->position(), 16234, 1e-6);  // frozen where it stopped
}

TEST(Audio, LoopCountsAndRepeatsThatStartAtTheOffset) {
  struct Case {
    int loops;
    int plays;  // 0 = until stopped
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {999, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.loops);
    Silent s;
    // 5 s from the 15 s mark: every repeat plays 15..20 s again.
    auto ch = s.audio.play("melodia2", 15000, c.loops, 1, SoundRole::music);
    // A request that plays until stopped is followed for 50 repeats.
    int plays = c.plays ? c.plays : 50;
    for (int i = 0; i < plays; ++i) {
      // The first step goes from 15000 to 17000; each later one is a whole 5000 ms repeat, so it
      // lands on 17000 again.
      s.pass(i == 0 ? 2000 : 5000);
      EXPECT_TRUE(ch->playing()) << "repeat " << i;
      EXPECT_NEAR(ch->position(), 17000, 1e-6);
    }
    // From 17000 this is 1 ms past the end: a finite count stops at 20000, an endless one wraps to
    // 15001.
    s.pass(3001);
    EXPECT_EQ(ch->playing(), c.plays == 0);
    EXPECT_NEAR(ch->position(), c.plays ? 20000 : 15001, 1e-6);
  }
}

TEST(Audio, VolumesAndOddRequests) {
  Silent s;
  auto ch = s.audio.play("shot", 0, 0, 0.3);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.3);
  ch->set_volume(2);
  EXPECT_DOUBLE_EQ(ch->volume(), 1);
  s.audio.set_global_volume(0);
  EXPECT_DOUBLE_EQ(s.audio.global_volume(), 0);
  EXPECT_TRUE(ch->playing());  // muting is not stopping

  // An unknown name still yields a channel that can be called without a check for null; the
  // request is logged.
  auto none = s.audio.play("no_such_sound");
  EXPECT_FALSE(none->playing());
  none->set_volume(0.5);
  none->stop();
  EXPECT_FALSE(s.log.empty());

  // Starting past the 300 ms end leaves nothing to repeat, so even 999 loops do not play.
  auto past_end = s.audio.play("shot", 5000, 999);
  EXPECT_FALSE(past_end->playing());
  EXPECT_DOUBLE_EQ(past_end->position(), 300);

  auto negative = s.audio.play("shot", -50);
  EXPECT_DOUBLE_EQ(negative->position(), 0);
}

TEST(Audio, ManyEffectsReuseTheOldestEffectNeverTheMusic) {
  Silent s;
  auto music = s.audio.play("melodia2", 0, 999, 1, SoundRole::music);
  std::vector<platform::ChannelPtr> shots;
  const int effects = Audio::kChannels - Audio::kMusicChannels;
  for (int i = 0; i < effects; ++i) {
    shots.push_back(s.audio.play("shot"));
    // The gap gives every shot its own start time, which makes shots[0] the oldest; together the
    // gaps must stay under a shot's 300 ms.
    s.pass(1);
  }
  for (auto& c : shots) EXPECT_TRUE(c->playing());
  auto extra = s.audio.play("shot");
  EXPECT_TRUE(extra->playing());
  EXPECT_FALSE(shots[0]->playing());  // the oldest gave way
  EXPECT_TRUE(shots[1]->playing());
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(s.audio.busy_channels(), Audio::kChannels - Audio::kMusicChannels + 1);
  // Once they end, their channels are free again.
  s.pass(400);
  EXPECT_EQ(s.audio.busy_channels(), 1);
}

TEST(Audio, AFileOfTheSameNameReplacesTheBuiltInSound) {
  platform_test::TempDir dir;
  {
    // 0.5 s of 8-bit mono silence at 8000 Hz.
    std::ofstream f(dir.file("shot.wav"), std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then 4000 samples.
    u32(36 + 4000);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
    f << "data";
    u32(4000);
    // 8-bit WAV samples are unsigned, so silence is 128, not 0.
    f << std::string(4000, char(128));
  }
  // The block above has closed the file, so its contents are fully written before Audio can look
  // for it.
  stage::VirtualClock clock;
  Audio audio({true, dir.str()}, [&] { return clock.now(); });
  audio.add_sound("shot", tone(300), 22050, 1);
  audio.add_sound("other", tone(300), 22050, 1);
  EXPECT_NEAR(audio.length_ms("shot"), 500, 0.1);
  EXPECT_NEAR(audio.length_ms("other"), 300, 0.1);
}

// The same through SDL_mixer, on SDL's dummy device (it mixes in real time and plays nothing).
TEST(Audio, MixerChannelsFollowTheSameRules) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::WallClock clock;
  std::vector<std::string> log;
  Audio audio(
      {false, ""}, [&] { return clock.now(); }, [&](const std::string& s) { log.push_back(s); });
  if (audio.silent()) GTEST_SKIP() << "no audio device: " << (log.empty() ? "" : log[0]);
  audio.add_sound("blip", tone(150), 22050, 1);
  audio.add_sound("melodia1", tone(5000, 2), 22050, 2);
  EXPECT_NEAR(audio.length_ms("blip"), 150, 1);

  auto music = audio.play("melodia1", 1000, 999, 0.5, SoundRole::music);
  // From 50 ms, each of the two plays lasts 100 ms.
  auto blip = audio.play("blip", 50, 2);
  ASSERT_TRUE(music->playing());
  EXPECT_EQ(Mix_Playing(-1), 2);
  bool music_at_half = false;
  for (int i = 0; i < Audio::kChannels; ++i) {
    // A volume of -1 only reads the setting; all channels are searched because the test does not
    // know which one holds the music.
    if (Mix_Playing(i) && Mix_Volume(i, -1) == MIX_MAX_VOLUME / 2) music_at_half = true;
  }
  EXPECT_TRUE(music_at_half);
  EXPECT_GE(music->position(), 1000);

  // The blip plays 100 ms twice; well after that it has ended in the mixer too.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The deadline turns a blip that never ends into a failed check instead of a hang.
  while (blip->playing() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.poll();
  }
  EXPECT_FALSE(blip->playing());
  EXPECT_NEAR(blip->position(), 150, 1);
  EXPECT_TRUE(music->playing());
  // The music began at 1000 and the blip took about 200 ms, so 1150 leaves some slack.
  EXPECT_GT(music->position(), 1150);

  music->stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(audio.busy_channels(), 0);
}
