// The two music tracks: what the compositions hold, how they render (length, level, no silent
// stretch, no clipping), that each repeat flows on from the end without a click, that a render
// is repeatable, and that --render-sounds writes them.
#include "sound/music.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/soundfont.h"
#include "platform/temp_dir.h"
#include "sound/music_score.h"
#include "sound/wav.h"

namespace {

const std::string& font() {
  static const std::string f = platform::find_soundfont();
  return f;
}

const sound::Pcm& track(const std::string& name) {
  static std::map<std::string, sound::Pcm> done;
  auto it = done.find(name);
  if (it == done.end()) {
    std::string why;
    it = done.emplace(name, sound::render_music(name, font(), &why)).first;
    EXPECT_FALSE(it->second.samples.empty()) << name << ": " << why;
  }
  return it->second;
}

// Level in dBFS of frames [from, to) over both channels.
double level_db(const sound::Pcm& p, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += double(p.samples[i]) * p.samples[i];
  double rms = std::sqrt(sum / double(2 * (to - from))) / 32768;
  return rms > 0 ? 20 * std::log10(rms) : -120;
}

// RMS of the sample-to-sample steps over frames [from, to).
double step_rms(const sound::Pcm& p, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from + 1; i < to; ++i)
    for (int c = 0; c < 2; ++c) {
      double d = double(p.samples[2 * i + c]) - p.samples[2 * (i - 1) + c];
      sum += d * d;
    }
  return std::sqrt(sum / double(2 * (to - from - 1)));
}

class Music : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(font().empty()) << "no General MIDI SoundFont: tools/setup installs one";
  }
};

TEST_P(Music, IsALoopOfAtLeastAMinuteForSeveralInstrumentsWithItsLoopPointWhereTheGameResumes) {
  const std::string& name = GetParam();
  sound::MusicInfo info = sound::music_info(name);
  const sound::Pcm& p = track(name);
  EXPECT_EQ(p.rate, 44100);
  EXPECT_EQ(p.channels, 2);
  EXPECT_EQ(p.samples.size(), 2 * info.frames);
  EXPECT_GE(p.seconds(), 60);
  EXPECT_EQ(info.loop_ms, name == "melodia2" ? 15000 : 0);

  sound::music::Score s =
      name == "melodia1" ? sound::music::compose_menu_theme() : sound::music::compose_day_theme();
  std::set<int> sounding;
  for (const auto& n : s.notes) {
    sounding.insert(n.chan);
    EXPECT_LT(n.at, s.length_ticks);  // a last note may ring on over the repeat
    EXPECT_TRUE(n.key >= 0 && n.key < 128 && n.vel > 0 && n.vel < 128);
  }
  EXPECT_GE(sounding.size(), 7u);
  EXPECT_EQ(s.frame_of(s.length_ticks - s.body_tick) % sound::music::kBlock, 0u);
  // The repeating part begins within a beat after the loop point.
  double body_s = double(s.frame_of(s.body_tick)) / 44100;
  EXPECT_GE(body_s, info.loop_ms / 1000.0);
  EXPECT_LT(body_s, info.loop_ms / 1000.0 + 0.25);
}

TEST_P(Music, SitsUnderTheEffectsWithoutClippingOrASilentStretch) {
  const sound::Pcm& p = track(GetParam());
  auto l = sound::measure(p);
  EXPECT_NEAR(l.rms_dbfs, sound::kMusicRmsTarget, 1.0);
  EXPECT_LE(l.peak_dbfs, sound::kMusicPeakCeiling + 0.1);
  size_t frames = p.samples.size() / 2, win = 44100 * 3;
  double quietest = 0, loudest = -120;
  for (size_t s = 0; s + win <= frames; s += win) {
    quietest = std::min(quietest, level_db(p, s, s + win));
    loudest = std::max(loudest, level_db(p, s, s + win));
  }
  EXPECT_GT(quietest, -36) << "a near-silent stretch";
  EXPECT_GT(loudest - quietest, 4) << "no rise and fall";
  // Both sides of the stereo picture carry music.
  double left = 0, right = 0;
  for (size_t i = 0; i < frames; ++i)
    left += std::abs(p.samples[2 * i]), right += std::abs(p.samples[2 * i + 1]);
  EXPECT_NEAR(left / right, 1.0, 0.35);
}

TEST_P(Music, TheEndFlowsIntoTheLoopPointWithoutAClick) {
  const sound::Pcm& p = track(GetParam());
  size_t frames = p.samples.size() / 2;
  size_t loop = size_t(sound::music_info(GetParam()).loop_ms) * 44100 / 1000;
  const size_t ms10 = 441;
  double steps = std::max(step_rms(p, frames - ms10, frames), step_rms(p, loop, loop + ms10));
  for (int c = 0; c < 2; ++c) {
    double jump = std::abs(double(p.samples[2 * loop + c]) - p.samples[2 * (frames - 1) + c]);
    EXPECT_LT(jump, 4 * steps + 20) << "channel " << c;
  }
  // The next downbeat may come in louder, but not within the first few milliseconds.
  EXPECT_NEAR(level_db(p, frames - ms10, frames), level_db(p, loop, loop + ms10), 3);
}

INSTANTIATE_TEST_SUITE_P(Tracks, Music, ::testing::Values("melodia1", "melodia2"),
                         [](const auto& info) { return info.param; });

TEST(MusicRender, IsRepeatableAndVersionedByNotesAndFont) {
  ASSERT_FALSE(font().empty());
  std::string why;
  EXPECT_EQ(sound::render_music("melodia2", font(), &why).samples, track("melodia2").samples);
  auto version = [](const char* name, const std::string& soundfont = font(), long long bytes = 1) {
    return sound::music_version(name, soundfont, bytes);
  };
  EXPECT_EQ(version("melodia1"), version("melodia1"));
  EXPECT_NE(version("melodia1"), version("melodia2"));
  EXPECT_NE(version("melodia1"), version("melodia1", "/other.sf2"));
  EXPECT_NE(version("melodia1"), version("melodia1", font(), 2));  // the font file changed
  EXPECT_EQ(version("melodia3"), "");
}

// Rendered straight into a file, a track is the same bytes as the one held whole and written,
// and leaves nothing else behind; a file that cannot be written, a missing font or name, or
// a cancel each say so.
TEST(MusicRender, IntoAFileGivesTheSameBytesAndSaysWhyWhenItCannot) {
  ASSERT_FALSE(font().empty());
  platform_test::TempDir dir;
  std::string why, held = dir.file("held.wav"), direct = dir.file("direct.wav");
  ASSERT_TRUE(sound::write_wav(held, track("melodia2")));
  EXPECT_EQ(sound::render_music_file("melodia2", font(), direct, &why), sound::MusicFile::made)
      << why;
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_TRUE(bytes(held) == bytes(direct));
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.str()))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"held.wav", "direct.wav"}));

  std::atomic<bool> cancel{true};
  struct Case {
    const char* name;
    std::string font, path;
    const std::atomic<bool>* cancel;
    sound::MusicFile want;
  } cases[] = {
      {"melodia1", font(), dir.file("no/such/folder.wav"), nullptr, sound::MusicFile::unwritable},
      {"melodia1", "/nonexistent/font.sf2", dir.file("a.wav"), nullptr, sound::MusicFile::failed},
      {"nothing", font(), dir.file("b.wav"), nullptr, sound::MusicFile::failed},
      {"melodia1", font(), dir.file("c.wav"), &cancel, sound::MusicFile::failed},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_EQ(sound::render_music_file(c.name, c.font, c.path, &why, c.cancel), c.want) << c.path;
    EXPECT_FALSE(why.empty()) << c.path;
  }
}

TEST(MusicRender, AMissingFontOrNameOrACancelGivesNothingWithAReason) {
  std::string why;
  EXPECT_TRUE(sound::render_music("melodia1", "/nonexistent/font.sf2", &why).samples.empty());
  EXPECT_NE(why.find("SoundFont"), std::string::npos) << why;
  EXPECT_TRUE(sound::render_music("nothing", font(), &why).samples.empty());
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(sound::render_music("melodia1", font(), &why, &cancel).samples.empty());
  EXPECT_EQ(sound::music_info("nothing").frames, 0u);
}

TEST(MusicRender, RenderSoundsWritesBothTracks) {
  ASSERT_FALSE(font().empty());
  // A folder of its own: other checkouts may run this test at the same time.
  platform_test::TempDir tmp;
  std::string dir = tmp.file("sounds");
  std::string cmd = "'" HOLDOUT_BINARY "' --render-sounds '" + dir + "' 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  int st = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
  for (const char* n : {"melodia1", "melodia2"}) {
    auto path = std::filesystem::path(dir) / (std::string(n) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << out;
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 4 * sound::music_info(n).frames);
    EXPECT_NE(out.find(n), std::string::npos) << out;
  }
}

}  // namespace
