#pragma once
// Rasterising one vector drawing with cairo at a given device scale, optionally blurred
// horizontally, into premultiplied ARGB pixels (cairo's own format, which pixman composites and a
// GPU blends as they are).
#include <cstdint>
#include <vector>

#include "stage/drawing.h"
#include "stage/geometry.h"

namespace render {

struct Raster {
  int w = 0, h = 0;
  double scale = 1;                   // raster pixels per local unit, across
  double scale_y = 1;                 // and down
  double origin_x = 0, origin_y = 0;  // local coordinates of the raster's top-left corner
  // Texel space (corners at whole numbers) to local coordinates: the scale and origin above,
  // or for a raster drawn turned, the inverse of its turn.
  stage::Matrix local_from_texel;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, premultiplied, row-major, w * h
  bool empty() const { return w <= 0 || h <= 0; }
  double local_w() const { return w / scale; }
  double local_h() const { return h / scale_y; }
};

// The most pixels one raster holds (128 MB): four full-screen 4K pictures.
inline constexpr double kMaxRasterPixels = 8192.0 * 4096.0;

// `blur_px` is the horizontal blur radius in raster pixels (0 = none). `max_size` caps either
// side of the raster, and kMaxRasterPixels its area; the scale drops to fit. `scale_y`, when
// given, is the scale down (a picture stretched unevenly), else it is `scale`. `fast_edges`
// antialiases outlines with cairo's fast method (a coarser coverage grid: quicker to draw,
// edges a step rougher).
Raster rasterize(const stage::Drawing& d, double scale, int blur_px = 0, int max_size = 8192,
                 double scale_y = 0, bool fast_edges = false);

// d drawn with the linear part of `turn` (a turned or mirrored picture, its translation aside),
// in a raster upright on the device; empty when it would be wider or taller than `max_size`.
// Its scale and origin describe only roughly where it lies: local_from_texel holds the map.
Raster rasterize_turned(const stage::Drawing& d, const stage::Matrix& turn, int max_size = 8192,
                        bool fast_edges = false);

// White with the raster's alpha (premultiplied): the shape alone, for additive colour passes.
std::vector<uint32_t> silhouette(const Raster& r);

// Premultiplied to straight alpha in place, for renderers that only blend straight alpha; fully
// transparent texels take a covered neighbour's colour so that filtering at edges stays clean.
void to_straight_alpha(std::vector<uint32_t>& px, int w, int h);

// Horizontal blur of premultiplied ARGB rows in place: three box passes of half-width `radius / 3`.
void blur_rows(uint32_t* px, int w, int h, int stride_px, int radius);

}  // namespace render
