#pragma once
// Packing many small pictures into one texture page: rows ("shelves") of one height class each,
// filled left to right. A freed slot is reused by a later picture that fits it; a shelf that
// empties is reset, and the top one is given back to the page.
#include <optional>
#include <vector>

namespace render {

struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // A free w x h area of the page, or none when the page has no room for it.
  std::optional<AtlasRect> alloc(int w, int h);
  // Gives back an area that alloc returned.
  void release(const AtlasRect& r);
  bool empty() const { return shelves_.empty(); }
  // Pixels handed out and not yet given back.
  long used_area() const { return used_; }

 private:
  struct Span {
    int x, w;
  };
  struct Shelf {
    int y, h;
    int end = 0;             // first x never handed out
    int live = 0;            // areas handed out and not given back
    std::vector<Span> gaps;  // given-back spans left of `end`, sorted by x
  };
  int width_, height_;
  int top_ = 0;  // first y below the last shelf
  long used_ = 0;
  std::vector<Shelf> shelves_;  // by y
};

}  // namespace render
