/*
 * Copies the decoded pixels once into a cairo image surface that the returned drawing paints
 * whenever it runs; an empty picture or a failed surface gives a zero-sized drawing that paints
 * nothing.
 */
#include "platform/picture.h"

#include <cairo.h>

#include <memory>

namespace platform {

stage::DrawingPtr picture_drawing(const Picture& pic, const std::string& id) {
  if (pic.empty()) return stage::make_drawing(id, {0, 0, 0, 0}, [](cairo_t*) {});
  cairo_surface_t* raw = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
  std::shared_ptr<cairo_surface_t> surface(raw, cairo_surface_destroy);
  if (cairo_surface_status(raw) != CAIRO_STATUS_SUCCESS) {
    return stage::make_drawing(id, {0, 0, 0, 0}, [](cairo_t*) {});
  }
  cairo_surface_flush(raw);
  unsigned char* dst = cairo_image_surface_get_data(raw);
  int stride = cairo_image_surface_get_stride(raw);
  for (int y = 0; y < pic.height; ++y) {
    // Destination rows are found by the stride, since cairo may pad them; source rows are packed.
    auto* row = reinterpret_cast<uint32_t*>(dst + y * stride);
    const uint8_t* src = pic.rgba.data() + size_t(y) * size_t(pic.width) * 4;
    for (int x = 0; x < pic.width; ++x) {
      // Adding 127 before dividing by 255 rounds to nearest: r = 200 with a = 128 gives 25727 /
      // 255 = 100, and a = 255 leaves r unchanged.
      uint32_t r = src[4 * x], g = src[4 * x + 1], b = src[4 * x + 2], a = src[4 * x + 3];
      // cairo wants premultiplied ARGB in native byte order.
      row[x] = (a << 24) | ((r * a + 127) / 255 << 16) | ((g * a + 127) / 255 << 8) |
               ((b * a + 127) / 255);
    }
  }
  cairo_surface_mark_dirty(raw);
  double w = pic.width, h = pic.height;
  // The captured shared pointer keeps the surface alive as long as the callback.
  return stage::make_drawing(id, {0, 0, w, h}, [surface](cairo_t* cr) {
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_paint(cr);
  });
}

}  // namespace platform
