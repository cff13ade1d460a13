#include "render/atlas.h"

#include <algorithm>

namespace render {

namespace {

// Shelf heights come in classes a third apart (8, 12, 16, 24, 32, 48, ...): pictures of much the
// same height share a shelf, and none wastes more than a third of its shelf's height.
int shelf_class(int h) {
  int c = 8;
  while (c < h) c = (c & (c - 1)) == 0 ? c + c / 2 : (c / 3) * 4;
  return c;
}

}  // namespace

std::optional<AtlasRect> ShelfPacker::alloc(int w, int h) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
  const int sh = std::min(shelf_class(h), height_);
  // A place on a shelf: a freed gap first, then the shelf's free end.
  auto place = [&](Shelf& s) -> std::optional<AtlasRect> {
    for (size_t i = 0; i < s.gaps.size(); ++i) {
      Span& g = s.gaps[i];
      if (g.w < w) continue;
      AtlasRect r{g.x, s.y, w, h};
      g.x += w, g.w -= w;
      if (g.w == 0) s.gaps.erase(s.gaps.begin() + long(i));
      ++s.live, used_ += long(w) * h;
      return r;
    }
    if (s.end + w > width_) return std::nullopt;
    AtlasRect r{s.end, s.y, w, h};
    s.end += w;
    ++s.live, used_ += long(w) * h;
    return r;
  };
  // A shelf of the picture's class; else a new one; else any taller shelf with room.
  for (Shelf& s : shelves_)
    if (s.h == sh)
      if (auto r = place(s)) return r;
  if (top_ + sh <= height_) {
    shelves_.push_back(Shelf{top_, sh, 0, 0, {}});
    top_ += sh;
    return place(shelves_.back());
  }
  for (Shelf& s : shelves_)
    if (s.h > sh)
      if (auto r = place(s)) return r;
  return std::nullopt;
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
