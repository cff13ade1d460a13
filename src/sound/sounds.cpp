#include "sound/sounds.h"

#include <algorithm>
#include <cmath>

#include "sound/sound_names.h"
#include "sound/sounds_dsp.h"

namespace sound {

namespace dsp {
Buf design(const std::string& name);
}

namespace {

double db(double v) {
  return v > 1e-6 ? 20 * std::log10(v) : -120;
}
double from_db(double d) {
  return std::pow(10.0, d / 20);
}

// Loudest 50 ms window (10 ms hop) of a signal in full-scale units.
double loudness(const dsp::Buf& b) {
  const size_t win = size_t(0.05 * dsp::kRate), hop = size_t(0.01 * dsp::kRate);
  if (b.empty()) return 0;
  double best = 0;
  for (size_t s = 0; s == 0 || s + win <= b.size(); s += hop) {
    double sum = 0;
    size_t n = std::min(win, b.size() - s);
    for (size_t i = 0; i < n; ++i) sum += b[s + i] * b[s + i];
    best = std::max(best, std::sqrt(sum / double(win)));
    if (s + win >= b.size()) break;
  }
  return best;
}

// Transient-heavy sounds get a soft saturation first: it tames the first spike so that the
// body of the sound can reach the common loudness under the peak ceiling.
double drive(const std::string& name) {
  if (name.rfind("vystrel", 0) == 0) return 3.0;
  if (name == "krabica_crash3" || name == "potlesk2") return 2.5;
  if (name == "zvuk_click" || name == "hit_zem_zvuk" || name.rfind("hit_rico", 0) == 0) return 1.8;
  return 0;
}

// The interface sounds sit a little under the action.
double loudness_offset(const std::string& name) {
  if (name == "zvuk_over") return -6;
  if (name == "zvuk_click") return -5;
  return 0;
}

}  // namespace

std::vector<std::string> sound_names() {
  std::vector<std::string> out;
  for (const SoundName& s : kSoundNames) out.emplace_back(s.name);
  return out;
}

Pcm synthesize(const std::string& name) {
  dsp::Buf b = dsp::design(name);
  Pcm out;
  if (b.empty()) return out;
  // No offset: a gentle high pass takes out DC and sub-audible drift.
  dsp::OnePole dc(25);
  for (double& v : b) v = dc.high(v);
  if (double k = drive(name); k > 0) {
    double pk = 0;
    for (double v : b) pk = std::max(pk, std::abs(v));
    if (pk > 0)
      for (double& v : b) v = std::tanh(k * v / pk) / std::tanh(k);
  }
  // Level: the loudest window to the common target, unless that would push the peak over
  // the ceiling, which keeps headroom for many sounds at once.
  double loud = loudness(b), peak = 0;
  for (double v : b) peak = std::max(peak, std::abs(v));
  if (peak <= 0) return out;
  double gain = std::min(from_db(kLoudnessTarget + loudness_offset(name)) / loud,
                         from_db(peak_ceiling(name)) / peak);
  for (double& v : b) v *= gain;
  // Short tails: cut what has decayed below -60 dBFS for good, then fade the last 8 ms.
  const double floor = from_db(-60);
  size_t end = b.size();
  while (end > 0 && std::abs(b[end - 1]) < floor) --end;
  b.resize(std::max<size_t>(end, 1));
  size_t fade = std::min(b.size(), size_t(0.008 * dsp::kRate));
  for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= double(i) / double(fade);
  if (name == "potlesk2") {  // played in loops: soft edges at both ends
    size_t f = std::min(b.size() / 2, size_t(0.02 * dsp::kRate));
    for (size_t i = 0; i < f; ++i) b[i] *= double(i) / double(f);
  }
  out.rate = int(dsp::kRate);
  out.channels = 1;
  out.samples.resize(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    out.samples[i] = int16_t(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
  return out;
}

double peak_ceiling(const std::string& name) {
  if (name.rfind("vystrel", 0) == 0) return kPeakCeiling - 2;
  if (name == "mina_vybuch") return kPeakCeiling - 4;
  return kPeakCeiling;
}

SoundLevels measure(const Pcm& pcm) {
  SoundLevels l;
  if (pcm.samples.empty()) return l;
  dsp::Buf b(pcm.samples.size());
  double peak = 0, sum = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    b[i] = pcm.samples[i] / 32768.0;
    peak = std::max(peak, std::abs(b[i]));
    sum += b[i] * b[i];
  }
  l.peak_dbfs = db(peak);
  l.rms_dbfs = db(std::sqrt(sum / double(b.size())));
  l.loudness_dbfs = db(loudness(b));
  return l;
}

}  // namespace sound
