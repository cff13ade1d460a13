#pragma once
// What HOLDOUT_PACING_STATS=1 reports when a window closes: stage frames, presents (in all and
// per second while a day's bodies were on the stage and it ran), how long a pointer event
// waited for the first present that could show it, and how long a picture took.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class PacingStats {
 public:
  void frame() { ++frames_; }
  // A pointer (or gamepad) event that happened at `ms` (SDL ticks).
  void input(uint32_t ms) { waiting_.push_back(ms); }
  // A picture was presented at `ms`; `in_day`: a day ran, with bodies on the stage.
  void present(uint32_t ms, bool in_day);
  // One picture drawn and presented took this long.
  void drawn(double ms) { draw_ms_.push_back(ms); }
  // Time passed in a running day or elsewhere (menus, the shop, halted), in seconds.
  void elapsed(double seconds, bool in_day) { (in_day ? day_s_ : other_s_) += seconds; }

  long presents() const { return presents_; }
  // Presents per second in a running day.
  double presents_per_second() const { return day_s_ > 0 ? day_presents_ / day_s_ : 0; }
  // The waits in milliseconds at quantile q (0..1) of the sorted waits; -1 with none.
  double latency_ms(double q) const { return quantile(latency_, q); }
  double draw_ms(double q) const { return quantile(draw_ms_, q); }
  size_t latencies() const { return latency_.size(); }
  // The one line printed to stderr (`first_ms`: the first present after launch).
  std::string report(double first_ms, double refresh_hz) const;

 private:
  static double quantile(std::vector<double> v, double q);
  long frames_ = 0, presents_ = 0, day_presents_ = 0;
  double day_s_ = 0, other_s_ = 0;
  std::vector<uint32_t> waiting_;
  std::vector<double> latency_, draw_ms_;
};

}  // namespace app
