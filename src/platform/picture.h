#pragma once
// A decoded picture (straight-alpha RGBA, rows top to bottom) and its stage drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/drawing.h"

namespace platform {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  bool empty() const { return width <= 0 || height <= 0; }
};

// A drawing that paints the picture with its top-left corner at (0, 0).
stage::DrawingPtr picture_drawing(const Picture& pic, const std::string& id);

}  // namespace platform
