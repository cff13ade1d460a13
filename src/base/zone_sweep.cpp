#include "base/zone_sweep.h"

#include <algorithm>
#include <cmath>

namespace base {

void ZoneSweep::clear() {
  sorted_.clear();
  odd_.clear();
  widest_ = 0;
}

void ZoneSweep::add(const void* owner, const stage::Rect& r) {
  if (r.empty()) return;  // overlaps nothing
  if (std::isfinite(r.x) && std::isfinite(r.w)) {
    sorted_.push_back({r, owner});
    widest_ = std::max(widest_, r.w);
  } else {
    odd_.push_back({r, owner});
  }
}

void ZoneSweep::sweep() {
  std::sort(sorted_.begin(), sorted_.end(),
            [](const Zone& a, const Zone& b) { return a.r.x < b.r.x; });
}

bool ZoneSweep::overlaps(const stage::Rect& r, const void* except) const {
  for (const Zone& z : odd_)
    if (z.owner != except && r.intersects(z.r)) return true;
  auto hit = [&](const Zone& z) { return z.owner != except && r.intersects(z.r); };
  if (!std::isfinite(r.x) || !std::isfinite(r.w))
    return std::any_of(sorted_.begin(), sorted_.end(), hit);
  // A zone overlaps only if its left edge is at most r's right edge and its right edge at least
  // r's left edge; its right edge is at most its left edge plus the widest width. The window
  // starts a margin further left than that bound, so rounding can only widen it; each zone in
  // it gets the exact test.
  const double margin = 1 + 1e-6 * (std::abs(r.x) + widest_);
  const double from = r.x - widest_ - margin;
  const double to = r.right();
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                             [](const Zone& z, double v) { return z.r.x < v; });
  for (; it != sorted_.end() && !(it->r.x > to); ++it)
    if (hit(*it)) return true;
  return false;
}

}  // namespace base
