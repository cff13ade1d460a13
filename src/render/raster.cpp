#include "render/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// One box pass of half-width r over a row of premultiplied pixels (edges read as transparent).
void box_row(const uint32_t* in, uint32_t* out, int w, int r) {
  int sum[4] = {0, 0, 0, 0};
  auto ch = [](uint32_t p, int c) { return int((p >> (8 * c)) & 255); };
  for (int i = 0; i <= r && i < w; ++i)
    for (int c = 0; c < 4; ++c) sum[c] += ch(in[i], c);
  int n = 2 * r + 1;
  for (int x = 0; x < w; ++x) {
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c) v |= uint32_t((sum[c] + n / 2) / n) << (8 * c);
    out[x] = v;
    int add = x + r + 1, sub = x - r;
    if (add < w)
      for (int c = 0; c < 4; ++c) sum[c] += ch(in[add], c);
    if (sub >= 0)
      for (int c = 0; c < 4; ++c) sum[c] -= ch(in[sub], c);
  }
}

// Paints d into out's pixels (out.w x out.h, cleared) through `device_from_local`.
bool paint_into(const stage::Drawing& d, Raster& out, const cairo_matrix_t& device_from_local,
                bool fast_edges) {
  // cairo draws straight into the raster's own pixels: rows of ARGB32 are w * 4 bytes apart.
  const int stride_bytes = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, out.w);
  if (stride_bytes != out.w * 4) return false;
  out.pixels.assign(size_t(out.w) * out.h, 0);
  cairo_surface_t* surf =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.pixels.data()),
                                          CAIRO_FORMAT_ARGB32, out.w, out.h, stride_bytes);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    return false;
  }
  cairo_t* cr = cairo_create(surf);
  cairo_set_matrix(cr, &device_from_local);
  if (fast_edges) cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
  cairo_save(cr);
  d.paint(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  return true;
}

}  // namespace

void blur_rows(uint32_t* px, int w, int h, int stride_px, int radius) {
  if (radius <= 0 || w <= 0) return;
  int r = std::max(1, int(std::lround(radius / 3.0)));
  std::vector<uint32_t> a(w), b(w);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px + size_t(y) * stride_px;
    box_row(row, a.data(), w, r);
    box_row(a.data(), b.data(), w, r);
    box_row(b.data(), row, w, r);
  }
}

Raster rasterize(const stage::Drawing& d, double scale, int blur_px, int max_size, double scale_y,
                 bool fast_edges) {
  Raster out;
  const stage::Rect& b = d.bounds;
  if (!(scale_y > 0)) scale_y = scale;
  if (!d.paint || b.w <= 0 || b.h <= 0 || !(scale > 0)) return out;
  int pad = blur_px > 0 ? blur_px + 2 : 0;
  // Drop the scale, at once, until the raster fits the texture limit on each side and in
  // pixels (a picture scaled a million times over is drawn at the most a texture holds, not
  // at a gigabyte); the 4 spare pixels are the rounding and the edge added below.
  double s = scale, sy = scale_y;
  const double fit =
      std::min({1.0, (max_size - 4.0 - 2 * pad) / (b.w * s), (max_size - 4.0) / (b.h * sy),
                std::sqrt(kMaxRasterPixels / ((b.w * s + 4 + 2 * pad) * (b.h * sy + 4)))});
  if (fit < 1) s *= std::max(fit, 0.0), sy *= std::max(fit, 0.0);
  if (!(s > 0) || !(sy > 0)) return out;
  int x0 = int(std::floor(b.x * s)) - 1 - pad, y0 = int(std::floor(b.y * sy)) - 1;
  int x1 = int(std::ceil(b.right() * s)) + 1 + pad, y1 = int(std::ceil(b.bottom() * sy)) + 1;
  out.w = std::max(1, x1 - x0);
  out.h = std::max(1, y1 - y0);
  out.scale = s;
  out.scale_y = sy;
  out.origin_x = x0 / s;
  out.origin_y = y0 / sy;
  out.local_from_texel = {1 / s, 0, 0, 1 / sy, out.origin_x, out.origin_y};

  if (!paint_into(d, out, cairo_matrix_t{s, 0, 0, sy, double(-x0), double(-y0)}, fast_edges))
    return Raster{};
  if (blur_px > 0) blur_rows(out.pixels.data(), out.w, out.h, out.w, blur_px);
  return out;
}

Raster rasterize_turned(const stage::Drawing& d, const stage::Matrix& turn, int max_size,
                        bool fast_edges) {
  Raster out;
  const stage::Matrix lin{turn.a, turn.b, turn.c, turn.d, 0, 0};
  if (!d.paint || d.bounds.w <= 0 || d.bounds.h <= 0 || std::abs(lin.determinant()) < 1e-10)
    return out;
  const stage::Rect box = lin.map_rect(d.bounds);
  const int x0 = int(std::floor(box.x)) - 1, y0 = int(std::floor(box.y)) - 1;
  const int x1 = int(std::ceil(box.right())) + 1, y1 = int(std::ceil(box.bottom())) + 1;
  if (x1 - x0 > max_size || y1 - y0 > max_size) return out;
  out.w = x1 - x0, out.h = y1 - y0;
  out.scale = out.scale_y = lin.max_scale();
  out.local_from_texel = lin.inverted() * stage::Matrix::translate(x0, y0);
  const stage::Point o = out.local_from_texel.apply({0, 0});
  out.origin_x = o.x, out.origin_y = o.y;
  if (!paint_into(d, out, cairo_matrix_t{lin.a, lin.b, lin.c, lin.d, double(-x0), double(-y0)},
                  fast_edges))
    return Raster{};
  return out;
}

std::vector<uint32_t> silhouette(const Raster& r) {
  std::vector<uint32_t> out(r.pixels.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = (r.pixels[i] >> 24) * 0x01010101u;
  return out;
}

void to_straight_alpha(std::vector<uint32_t>& px, int w, int h) {
  for (uint32_t& p : px) {
    uint32_t a = p >> 24;
    if (a == 0) {
      p = 0;
    } else if (a < 255) {
      uint32_t r = std::min(255u, (((p >> 16) & 255) * 255 + a / 2) / a);
      uint32_t g = std::min(255u, (((p >> 8) & 255) * 255 + a / 2) / a);
      uint32_t b = std::min(255u, ((p & 255) * 255 + a / 2) / a);
      p = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Fully transparent texels take the colour of a covered neighbour, so that linear filtering
  // at the edges does not pull in black.
  std::vector<uint32_t> src = px;
  const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t i = size_t(y) * w + x;
      if (src[i] >> 24) continue;
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        uint32_t n = src[size_t(ny) * w + nx];
        if (n >> 24) {
          px[i] = n & 0x00FFFFFF;
          break;
        }
      }
    }
  }
}

}  // namespace render
