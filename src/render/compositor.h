#pragma once
// The software compositor: premultiplied pictures drawn into a premultiplied ARGB frame with
// pixman, each with its full affine transform (bilinear), alpha, brightness and tint. Pictures
// that land unturned and unscaled are placed on whole pixels and copied as they are.
#include <cstdint>
#include <vector>

#include "stage/display_object.h"
#include "stage/geometry.h"

typedef union pixman_image pixman_image_t;

namespace render {

class SoftCompositor {
 public:
  SoftCompositor() = default;
  ~SoftCompositor();
  SoftCompositor(const SoftCompositor&) = delete;
  SoftCompositor& operator=(const SoftCompositor&) = delete;

  // A new frame of w x h (its content undefined until filled).
  void resize(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  const uint32_t* pixels() const { return px_.data(); }  // 0xAARRGGBB, row-major, w per row

  // Opaque fill of a rectangle (clipped to the frame, not to the clip).
  void fill(int x, int y, int w, int h, uint32_t rgb);
  // Compositing stays inside [x0, x1) x [y0, y1).
  void set_clip(int x0, int y0, int x1, int y1);
  // Draws `picture` (tw x th texels) mapped by `device_from_texel` (texel space has its corners at
  // whole numbers), under the colour transform: rgb * mult + add, times the alpha multiplier.
  void composite(pixman_image_t* picture, int tw, int th, const stage::Matrix& device_from_texel,
                 const stage::ColorTransform& ct);
  // Textured draws issued since the counter was last reset.
  int passes() const { return passes_; }
  void reset_passes() { passes_ = 0; }

 private:
  std::vector<uint32_t> px_;
  pixman_image_t* frame_ = nullptr;
  int w_ = 0, h_ = 0;
  int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
  int passes_ = 0;
};

}  // namespace render
