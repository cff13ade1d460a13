#pragma once
// The software compositor: premultiplied pictures drawn into a premultiplied ARGB frame with
// pixman, each with its full affine transform, alpha, brightness and tint. Each draw takes the
// cheapest of three ways: a picture that lands unturned at its raster's scale is placed on whole
// pixels and copied (its fully opaque part replacing the frame's pixels outright); one unturned
// at another scale goes through pixman's scaling paths (bilinear); a turned one through its
// general transform (nearest texel).
//
// Draws are recorded and carried out at flush(), in horizontal stripes of the frame shared out
// among a few threads: every pixel still takes the same draws in the same order, so the picture
// does not depend on how many threads drew it. Rows of a draw (or fill) that a later opaque box
// covers from side to side are left out: they would be replaced anyway.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/display_object.h"
#include "stage/geometry.h"

typedef union pixman_image pixman_image_t;

namespace render {

class SoftCompositor {
 public:
  // `threads`: 0 picks one per core, at most 4.
  explicit SoftCompositor(int threads = 0);
  ~SoftCompositor();
  SoftCompositor(const SoftCompositor&) = delete;
  SoftCompositor& operator=(const SoftCompositor&) = delete;

  // A new frame of w x h (its content undefined until filled).
  void resize(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  const uint32_t* pixels() const { return px_.data(); }  // 0xAARRGGBB, row-major, w per row

  // Opaque fill of a rectangle (clipped to the frame, not to the clip), in order with the draws.
  void fill(int x, int y, int w, int h, uint32_t rgb);
  // Compositing stays inside [x0, x1) x [y0, y1).
  void set_clip(int x0, int y0, int x1, int y1);
  // Draws `picture` mapped by `device_from_texel` (texel space has its corners at whole numbers),
  // under the colour transform: rgb * mult + add, times the alpha multiplier. Only texels inside
  // `part` (x, y, w, h in texels) can show: the rest is known transparent. The picture must stay
  // alive and unchanged until flush(). `opaque` (x, y, w, h in texels), when given, is a box
  // of the picture known fully opaque.
  void composite(pixman_image_t* picture, const int part[4], const stage::Matrix& device_from_texel,
                 const stage::ColorTransform& ct, const int* opaque = nullptr);
  // Pixels of the last flush by the way they were drawn (all passes of a draw counted once):
  // copied over, replaced by an opaque box, scaled, turned; and filled.
  struct PathPixels {
    long copied = 0, replaced = 0, scaled = 0, turned = 0, filled = 0;
  };
  const PathPixels& path_pixels() const { return last_path_pixels_; }
  // Carries out the recorded draws.
  void flush();
  // Textured draws issued by the last flush.
  int passes() const { return passes_; }

 private:
  struct Op {
    pixman_image_t* picture;
    stage::Matrix m;  // device from texel, whole-pixel placed where it is a plain copy
    stage::ColorTransform ct;
    int x0, y0, x1, y1;      // device box, clipped
    int ox0, oy0, ox1, oy1;  // inside it, what a plain copy may simply replace (or empty)
    bool upright, turned;
    bool fill = false;  // an opaque fill of the box in `colour` (no picture)
    uint32_t colour = 0;
  };
  void skip_covered_rows();
  void draw_stripes(int worker, pixman_image_t* frame);
  int run_op(const Op& op, int y0, int y1, pixman_image_t* picture, pixman_image_t* frame);
  void worker_loop(int worker);

  std::vector<uint32_t> px_;
  int w_ = 0, h_ = 0;
  int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
  int passes_ = 0;
  PathPixels path_pixels_, last_path_pixels_;
  std::vector<Op> ops_;
  // One frame image per worker (pixman images keep per-use state): worker 0 is the caller.
  std::vector<pixman_image_t*> frames_;
  int workers_ = 1;
  std::vector<std::thread> threads_;
  std::mutex mu_;
  std::condition_variable go_, done_;
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool quit_ = false;
  std::vector<int> worker_passes_;
};

}  // namespace render
