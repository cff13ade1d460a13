#pragma once
// The day's sound effects, synthesised in code. Every sound is made the same way each time
// (fixed seeds) and levelled to a common loudness with headroom for many at once.
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

struct Pcm {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when channels > 1
  double seconds() const { return rate > 0 ? double(samples.size()) / (rate * channels) : 0; }
};

// Every effect this module makes, in the order of the list in sound/sound_names.h.
std::vector<std::string> sound_names();

// The named effect, or an empty Pcm for a name it does not know.
Pcm synthesize(const std::string& name);

struct SoundLevels {
  double peak_dbfs = -120;      // highest sample
  double rms_dbfs = -120;       // over the whole sound
  double loudness_dbfs = -120;  // loudest 50 ms window (what the ear takes as its level)
};
SoundLevels measure(const Pcm& pcm);

// The level targets every effect is brought to.
constexpr double kLoudnessTarget = -10;  // dBFS, loudest 50 ms window
constexpr double kPeakCeiling = -1;      // dBFS
// The ceiling of one sound: the shots and the blast come in runs (a held trigger, a barrage),
// which the mixer adds up, so their peaks stand a little under the common ceiling.
double peak_ceiling(const std::string& name);

}  // namespace sound
