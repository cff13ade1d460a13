#include "render/atlas.h"

#include <algorithm>

namespace render {

std::optional<AtlasRect> ShelfPacker::alloc(int w, int h) {
  if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
  // Shelves come in heights rounded up to 4 pixels. A picture goes on the lowest shelf that has
  // room and is at most twice as tall as itself (a freed gap first, then the shelf's free end),
  // so that short pictures do not waste tall rows and tall rows do not go half empty.
  const int sh = (h + 3) / 4 * 4;
  Shelf* best = nullptr;
  size_t best_gap = 0;
  for (Shelf& s : shelves_) {
    if (s.h < h || s.h > 2 * sh || (best && s.h >= best->h)) continue;
    size_t gap = s.gaps.size();
    for (size_t i = 0; i < s.gaps.size() && gap == s.gaps.size(); ++i)
      if (s.gaps[i].w >= w) gap = i;
    if (gap < s.gaps.size() || s.end + w <= size_) best = &s, best_gap = gap;
  }
  if (best) {
    Shelf& s = *best;
    ++s.live, used_ += long(w) * h;
    if (best_gap < s.gaps.size()) {
      Span& g = s.gaps[best_gap];
      AtlasRect r{g.x, s.y, w, h};
      g.x += w, g.w -= w;
      if (g.w == 0) s.gaps.erase(s.gaps.begin() + long(best_gap));
      return r;
    }
    AtlasRect r{s.end, s.y, w, h};
    s.end += w;
    return r;
  }
  if (top_ + sh > size_) return std::nullopt;
  Shelf s{top_, sh, 0, 0, {}};
  s.end = w, s.live = 1;
  top_ += sh;
  shelves_.push_back(s);
  used_ += long(w) * h;
  return AtlasRect{0, s.y, w, h};
}

void ShelfPacker::release(const AtlasRect& r) {
  auto it =
      std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == r.y; });
  if (it == shelves_.end() || it->live <= 0) return;
  Shelf& s = *it;
  used_ -= long(r.w) * r.h;
  if (--s.live == 0) {
    s.end = 0, s.gaps.clear();
  } else if (r.x + r.w == s.end) {
    s.end = r.x;
    // A gap that now touches the end goes back to the end too.
    if (!s.gaps.empty() && s.gaps.back().x + s.gaps.back().w == s.end) {
      s.end = s.gaps.back().x;
      s.gaps.pop_back();
    }
  } else {
    auto g = std::lower_bound(s.gaps.begin(), s.gaps.end(), r.x,
                              [](const Span& a, int x) { return a.x < x; });
    g = s.gaps.insert(g, Span{r.x, r.w});
    // Merge with the neighbours it touches.
    if (g + 1 != s.gaps.end() && g->x + g->w == (g + 1)->x) {
      g->w += (g + 1)->w;
      s.gaps.erase(g + 1);
    }
    if (g != s.gaps.begin() && (g - 1)->x + (g - 1)->w == g->x) {
      (g - 1)->w += g->w;
      s.gaps.erase(g);
    }
  }
  // Empty shelves at the bottom of the page give their rows back.
  while (!shelves_.empty() && shelves_.back().live == 0) {
    top_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace render
