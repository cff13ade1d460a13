#pragma once
// Whole numbers and the day's random source.
//
// Whole-number fields are 32-bit and cut toward zero whenever a fractional value is stored.
// The random source is a Mersenne twister (its output sequence is fixed by the C++ standard)
// with our own conversions, so a seed gives the same game on every platform.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace base {

// Cut toward zero into 32 bits (values beyond the range stick at its ends, NaN is 0).
inline int32_t whole(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(v));
}

// What std::round gives, without the library call: the whole number nearest to v, halves away
// from zero, with v's sign (also on a zero); NaN and the infinities stay themselves.
inline double round_half_away(double v) {
  // From 2^52 on every double is whole.
  if (!(std::abs(v) < 4503599627370496.0)) return v;
  double w = double(int64_t(v));  // towards zero, exactly
  const double part = v - w;      // exact: below 1, or v and w within a factor of two
  if (part >= 0.5)
    w += 1;
  else if (part <= -0.5)
    w -= 1;
  return std::copysign(w, v);
}

// A whole number as a player reads it, its thousands set apart by commas: 1360 is "1,360".
inline std::string with_thousands(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }

  // Uniform in [0, 1), 53 random bits.
  double real() {
    uint64_t a = gen_() >> 5, b = gen_() >> 6;
    return (double(a) * 67108864.0 + double(b)) * (1.0 / 9007199254740992.0);
  }
  // A whole number uniform in 0 .. n-1 (0 when n <= 0).
  int32_t below(int32_t n) { return n <= 0 ? 0 : whole(real() * n); }
  // "A chance of 1 in n": a whole number from 0 to n-1 equal to 1.
  bool one_in(int32_t n) { return below(n) == 1; }
  // The next raw draw, without taking it (a fingerprint of where the sequence stands).
  uint32_t peek() const {
    std::mt19937 copy = gen_;
    return uint32_t(copy());
  }

 private:
  std::mt19937 gen_;
};

}  // namespace base
