#pragma once
// The random numbers of the art and the sounds: a 32-bit xorshift, so that a seed gives the
// same picture and the same sound on every run and every platform. Pictures and sounds take
// their irregularity from here and from nowhere else.
#include <cstdint>

namespace stage {

class Random {
 public:
  // A generator for a picture's seed: neighbouring seeds give unrelated sequences.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  // A generator that starts from the given state as it is (never 0).
  static Random from_state(uint32_t state) {
    Random r(0);
    r.state_ = state ? state : 1;
    return r;
  }

  // The next state.
  uint32_t step() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1), from the low 24 bits of the next state.
  double next() { return (step() & 0xFFFFFF) / double(0x1000000); }
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint32_t state_;
};

}  // namespace stage
