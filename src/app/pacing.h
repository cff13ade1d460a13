#pragma once
// What HOLDOUT_PACING_STATS=1 reports when a window closes: stage frames, presents (in all and
// per second while the stage ran), and how long a pointer event waited for the first present
// that could show it.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class PacingStats {
 public:
  void frame() { ++frames_; }
  // A pointer (or gamepad) event that happened at `ms` (SDL ticks).
  void input(uint32_t ms) { waiting_.push_back(ms); }
  // A picture was presented at `ms`; `running`: the stage was not halted.
  void present(uint32_t ms, bool running);
  // One picture drawn and presented took this long.
  void drawn(double ms) { draw_ms_.push_back(ms); }
  // Time passed with the stage running or halted, in seconds.
  void elapsed(double seconds, bool running) { (running ? run_s_ : halt_s_) += seconds; }

  long presents() const { return presents_; }
  double presents_per_second() const { return run_s_ > 0 ? run_presents_ / run_s_ : 0; }
  // The waits in milliseconds at quantile q (0..1) of the sorted waits; -1 with none.
  double latency_ms(double q) const { return quantile(latency_, q); }
  double draw_ms(double q) const { return quantile(draw_ms_, q); }
  size_t latencies() const { return latency_.size(); }
  // The one line printed to stderr (`first_ms`: the first present after launch).
  std::string report(double first_ms, double refresh_hz) const;

 private:
  static double quantile(std::vector<double> v, double q);
  long frames_ = 0, presents_ = 0, run_presents_ = 0;
  double run_s_ = 0, halt_s_ = 0;
  std::vector<uint32_t> waiting_;
  std::vector<double> latency_, draw_ms_;
};

}  // namespace app
