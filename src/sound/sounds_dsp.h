#pragma once
// Small signal-building tools for the synthesised effects: noise, filters, envelopes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "stage/random.h"

namespace sound::dsp {

constexpr double kRate = 44100;
using Buf = std::vector<double>;

inline Buf buffer(double seconds) {
  return Buf(size_t(seconds * kRate), 0.0);
}
inline double t_of(size_t i) {
  return double(i) / kRate;
}

// Deterministic white noise in [-1, 1).
struct Noise {
  stage::Random r;
  explicit Noise(uint32_t seed) : r(stage::Random::from_state(seed ? seed : 0x9E3779B9u)) {}
  // From the high 24 bits of the state.
  double uni() { return (r.step() >> 8) / double(1 << 24); }
  double operator()() { return uni() * 2 - 1; }
};

// One-pole low pass / high pass with a cutoff in Hz.
struct OnePole {
  double a = 0, y = 0;
  explicit OnePole(double hz) { set(hz); }
  void set(double hz) { a = 1 - std::exp(-2 * M_PI * hz / kRate); }
  double low(double x) { return y += a * (x - y); }
  double high(double x) { return x - low(x); }
};

// RBJ biquad band pass (constant peak gain) and low pass.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad band(double hz, double q) {
    Biquad f;
    double w = 2 * M_PI * hz / kRate, al = std::sin(w) / (2 * q), a0 = 1 + al;
    f.b0 = al / a0, f.b1 = 0, f.b2 = -al / a0, f.a1 = -2 * std::cos(w) / a0, f.a2 = (1 - al) / a0;
    return f;
  }
  static Biquad low(double hz, double q = 0.707) {
    Biquad f;
    double w = 2 * M_PI * hz / kRate, al = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + al;
    f.b0 = (1 - c) / 2 / a0, f.b1 = (1 - c) / a0, f.b2 = (1 - c) / 2 / a0, f.a1 = -2 * c / a0,
    f.a2 = (1 - al) / a0;
    return f;
  }
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Exponential decay with a short linear attack; t and the times in seconds.
inline double env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Mix `src` into `dst` starting at `at` seconds, times `gain`.
inline void mix(Buf& dst, const Buf& src, double at, double gain = 1) {
  size_t o = size_t(at * kRate);
  for (size_t i = 0; i < src.size() && o + i < dst.size(); ++i) dst[o + i] += src[i] * gain;
}

// A light room: a few feedback delays fed by the dry sound, for the tails of shots and blasts.
inline Buf room(const Buf& dry, double wet, double decay_s, uint32_t seed) {
  Buf out = dry;
  const double delays_ms[4] = {29.7, 37.1, 41.1, 53.3};
  Noise n(seed);
  for (double ms : delays_ms) {
    size_t d = size_t(ms * (0.95 + 0.1 * n.uni()) * kRate / 1000);
    double g = std::pow(0.001, (ms / 1000) / decay_s);
    Buf line(dry.size(), 0.0);
    OnePole damp(3500);
    for (size_t i = 0; i < dry.size(); ++i) {
      double fb = i >= d ? line[i - d] : 0;
      line[i] = dry[i] + damp.low(fb) * g;
      out[i] += (line[i] - dry[i]) * wet * 0.25;
    }
  }
  return out;
}

}  // namespace sound::dsp
