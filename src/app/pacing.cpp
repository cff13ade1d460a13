#include "app/pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void PacingStats::present(uint32_t ms, bool in_day) {
  ++presents_;
  if (in_day) ++day_presents_;
  // Tick counts wrap after 49 days: the difference in unsigned arithmetic stays right.
  for (uint32_t t : waiting_) latency_.push_back(double(uint32_t(ms - t)));
  waiting_.clear();
}

double PacingStats::quantile(std::vector<double> v, double q) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  // The nearest rank: the smallest wait with at least a fraction q of the waits at or below.
  const size_t rank = size_t(std::ceil(std::clamp(q, 0.0, 1.0) * double(v.size())));
  return v[rank == 0 ? 0 : rank - 1];
}

std::string PacingStats::report(double first_ms, double refresh_hz) const {
  char line[512];
  std::snprintf(line, sizeof line,
                "holdout: %ld stage frames, %ld presents, the first %.1f ms after launch; "
                "%.1f presents/s in a day (display %.0f Hz; %.1f s in a day, %.1f s elsewhere); "
                "pointer to present: median %.0f ms, 95th percentile %.0f ms over %zu events; "
                "drawing and presenting: median %.1f ms, 95th percentile %.1f ms",
                frames_, presents_, first_ms, presents_per_second(), refresh_hz, day_s_, other_s_,
                latency_ms(0.5), latency_ms(0.95), latency_.size(), draw_ms(0.5), draw_ms(0.95));
  return line;
}

}  // namespace app
