#pragma once
// Which of many rectangles overlap a given one, answered by a sweep over their left edges:
// the same answer as testing every rectangle in turn with Rect::intersects (edges touching
// count, an empty box overlaps nothing), in time near the number that lie close by.
#include <vector>

#include "stage/geometry.h"

namespace base {

class ZoneSweep {
 public:
  // Forgets every rectangle (keeps the memory for the next gathering).
  void clear();
  // A rectangle and whose it is; sweep() then readies the lot for questions.
  void add(const void* owner, const stage::Rect& r);
  void sweep();

  // Does any rectangle not owned by `except` overlap `r`?
  bool overlaps(const stage::Rect& r, const void* except) const;

 private:
  struct Zone {
    stage::Rect r;
    const void* owner;
  };
  std::vector<Zone> sorted_;  // by left edge
  std::vector<Zone> odd_;     // edges that do not order (not a number, infinite): tried each
  double widest_ = 0;         // the widest of sorted_
};

}  // namespace base
