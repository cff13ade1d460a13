// The synthesised effects: known names, repeatable, level, headroom, the parts the game
// starts from an offset, distinct gun shots.
#include "sound/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "sound/music.h"
#include "sound/sound_names.h"

namespace {

const std::map<std::string, sound::Pcm>& all() {
  static const std::map<std::string, sound::Pcm> sounds = [] {
    std::map<std::string, sound::Pcm> m;
    for (auto& n : sound::sound_names()) m[n] = sound::synthesize(n);
    return m;
  }();
  return sounds;
}

double window_loudness_db(const sound::Pcm& p, double from_s) {
  sound::Pcm tail = p;
  size_t from = std::min(p.samples.size(), size_t(from_s * p.rate));
  tail.samples.assign(p.samples.begin() + long(from), p.samples.end());
  return sound::measure(tail).loudness_dbfs;
}

TEST(Sounds, EveryEffectOfTheGameIsMadeAndUnknownNamesGiveNothing) {
  auto names = sound::sound_names();
  ASSERT_EQ(names.size(), sound::kSoundNames.size());
  for (const sound::SoundName& s : sound::kSoundNames) {
    const std::string n(s.name);
    EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
    const sound::Pcm& p = all().at(n);
    EXPECT_EQ(p.rate, 44100) << n;
    EXPECT_EQ(p.channels, 1) << n;
    EXPECT_GT(p.seconds(), 0.04) << n;
    // A muted mixer takes the length from the list instead of making the sound.
    EXPECT_EQ(p.samples.size(), s.frames) << n << ": the list's length is out of date";
    EXPECT_EQ(p.rate, sound::kSoundRate) << n;
  }
  EXPECT_TRUE(sound::synthesize("melodia1").samples.empty());
  EXPECT_TRUE(sound::synthesize("").samples.empty());
}

TEST(Sounds, EveryNameTheRulesUsePlaysOneOfTheSounds) {
  for (const sound::SoundName& s : sound::kSoundNames) {
    EXPECT_EQ(sound::sound_for(s.name), s.name);
    if (!s.rules_name.empty()) {
      EXPECT_EQ(sound::sound_for(s.rules_name), s.name);
    }
  }
  // The rules' names as the hit and enemy rules play them.
  for (const char* n :
       {"vystrel01_snd", "vystrel02_snd", "vystrel03_snd", "hit_zem_snd", "hit_rico01_snd",
        "hit_rico02_snd", "hit_rico03_snd", "hit_telo_snd", "krabica_crash3_snd"})
    EXPECT_FALSE(all().at(std::string(sound::sound_for(n))).samples.empty()) << n;
  EXPECT_EQ(sound::sound_for("melodia1"), "melodia1");
}

TEST(Sounds, SynthesisIsRepeatable) {
  for (const char* n : {"vystrel02_zvuk", "mina_vybuch", "potlesk2"})
    EXPECT_EQ(sound::synthesize(n).samples, all().at(n).samples) << n;
}

bool is_action(const std::string& name) {
  return name.rfind("vystrel", 0) == 0 || name == "mina_vybuch";
}

TEST(Sounds, LevelsAreEvenUnderTheCeilingAndNothingClips) {
  for (auto& [name, p] : all()) {
    auto l = sound::measure(p);
    EXPECT_LE(l.peak_dbfs, sound::peak_ceiling(name) + 0.1) << name;
    EXPECT_LE(l.peak_dbfs, sound::kPeakCeiling + 0.1) << name;
    EXPECT_LE(l.loudness_dbfs, sound::kLoudnessTarget + 0.5) << name;
    bool interface = name == "zvuk_over" || name == "zvuk_click";
    if (interface) {
      EXPECT_LT(l.loudness_dbfs, sound::kLoudnessTarget) << name << " should sit under the action";
    } else {
      // At the common loudness, or as loud as the ceiling lets a sound with sharp peaks be.
      EXPECT_TRUE(std::abs(l.loudness_dbfs - sound::kLoudnessTarget) < 1.5 ||
                  l.peak_dbfs > sound::peak_ceiling(name) - 0.2)
          << name << " loudness " << l.loudness_dbfs << " peak " << l.peak_dbfs;
    }
    int16_t hi = *std::max_element(p.samples.begin(), p.samples.end());
    int16_t lo = *std::min_element(p.samples.begin(), p.samples.end());
    EXPECT_LT(hi, 32767) << name;
    EXPECT_GT(lo, -32768) << name;
  }
}

// Effects on top, the music under them: a shot's loudest 50 ms at least 8 dB over the music's
// level (the music test holds the music to its target within 1 dB), the shots and the blast
// peaking high but under full scale, and the pointer's blip over the music too.
TEST(Sounds, TheActionSitsOverTheMusic) {
  const double music = sound::kMusicRmsTarget + 1.0;
  for (auto& [name, p] : all()) {
    if (!is_action(name)) continue;
    auto l = sound::measure(p);
    EXPECT_GE(l.loudness_dbfs, music + 8) << name;
    EXPECT_GE(l.peak_dbfs, -6) << name;
    EXPECT_LE(l.peak_dbfs, -0.5) << name;
  }
  EXPECT_GE(sound::measure(all().at("zvuk_over")).loudness_dbfs, music + 3) << "the hover blip";
  EXPECT_GE(sound::measure(all().at("zvuk_click")).loudness_dbfs, music + 3) << "the click";
}

TEST(Sounds, TailsAreShortAndEndInSilence) {
  for (auto& [name, p] : all()) {
    EXPECT_LT(p.seconds(), 2.0) << name;
    // the last millisecond is faded to (almost) nothing: no click when a sound ends
    int peak = 0;
    for (int16_t v : p.samples) peak = std::max(peak, std::abs(int(v)));
    for (size_t i = p.samples.size() - 44; i < p.samples.size(); ++i)
      ASSERT_LT(std::abs(int(p.samples[i])), peak / 20) << name << " at sample " << i;
  }
}

TEST(Sounds, PartsPlayedFromAnOffsetCarryTheSound) {
  // The game starts the body hit at 550 ms and the splintering at 250 ms.
  EXPECT_GT(window_loudness_db(all().at("hit_telo_zvuk"), 0.55), sound::kLoudnessTarget - 3);
  EXPECT_GT(window_loudness_db(all().at("krabica_crash3"), 0.25), sound::kLoudnessTarget - 3);
  EXPECT_GT(window_loudness_db(all().at("hit_zem_zvuk"), 0.05), sound::kLoudnessTarget - 12);
}

// What a day plays at once stays under full scale: the mixer adds its channels and clips
// the sum.
TEST(Sounds, WhatADayPlaysAtOnceStaysUnderFullScale) {
  auto peak_of_mix = [&](const std::vector<std::pair<std::string, double>>& plays) {
    std::vector<double> mix(44100 * 4, 0.0);
    for (auto& [n, at] : plays) {
      const auto& s = all().at(n).samples;
      size_t o = size_t(at * 44100);
      for (size_t i = 0; i < s.size() && o + i < mix.size(); ++i) mix[o + i] += s[i] / 32768.0;
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    return peak;
  };
  // A held trigger: a shot every second frame, with the hits it makes.
  for (const char* shot :
       {"vystrel01_zvuk", "vystrel02_zvuk", "vystrel03_zvuk", "vystrel04_zvuk"}) {
    std::vector<std::pair<std::string, double>> burst;
    for (int k = 0; k < 8; ++k) burst.push_back({shot, k * 2 / 24.0});
    EXPECT_LT(peak_of_mix(burst), 1.0) << shot;
  }
  // A barrage: eight blasts three frames apart.
  std::vector<std::pair<std::string, double>> barrage;
  for (int k = 0; k < 8; ++k) barrage.push_back({"mina_vybuch", k * 3 / 24.0});
  EXPECT_LT(peak_of_mix(barrage), 1.0);
}

// Spectral centroid of the first 80 ms (naive DFT, coarse bins) and the time the envelope takes
// to fall 30 dB under its peak: two numbers that tell the shots apart by ear too.
std::pair<double, double> shape(const sound::Pcm& p) {
  const size_t n = std::min<size_t>(3528, p.samples.size());
  double num = 0, den = 0;
  for (int k = 1; k < 200; ++k) {
    double f = k * 44100.0 / 400;  // 110 Hz bins up to 22 kHz
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
      double a = 2 * M_PI * f * double(i) / 44100;
      re += p.samples[i] * std::cos(a), im += p.samples[i] * std::sin(a);
    }
    double mag = std::sqrt(re * re + im * im);
    num += f * mag, den += mag;
  }
  int peak = 0;
  size_t peak_at = 0;
  for (size_t i = 0; i < p.samples.size(); ++i)
    if (std::abs(int(p.samples[i])) > peak) peak = std::abs(int(p.samples[i])), peak_at = i;
  size_t last = peak_at;
  for (size_t i = peak_at; i < p.samples.size(); ++i)
    if (std::abs(int(p.samples[i])) > peak / 31.6) last = i;
  return {num / den, double(last - peak_at) / 44100};
}

TEST(Sounds, TheFourGunShotsAreDistinct) {
  std::vector<std::pair<double, double>> shapes;
  for (const char* n : {"vystrel01_zvuk", "vystrel02_zvuk", "vystrel03_zvuk", "vystrel04_zvuk"})
    shapes.push_back(shape(all().at(n)));
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      double dc =
          std::abs(shapes[a].first - shapes[b].first) / std::max(shapes[a].first, shapes[b].first);
      double dt = std::abs(shapes[a].second - shapes[b].second) /
                  std::max(shapes[a].second, shapes[b].second);
      EXPECT_TRUE(dc > 0.08 || dt > 0.15)
          << "shots " << a + 1 << " and " << b + 1 << " sound alike: centroid " << shapes[a].first
          << "/" << shapes[b].first << " Hz, decay " << shapes[a].second << "/" << shapes[b].second
          << " s";
    }
}

}  // namespace
