#include "render/compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

uint16_t to16(double v) {
  return uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// A one-colour image; `component` makes each channel a separate mask.
pixman_image_t* solid(double r, double g, double b, double a, bool component = false) {
  pixman_color_t c{to16(r), to16(g), to16(b), to16(a)};
  pixman_image_t* img = pixman_image_create_solid_fill(&c);
  if (img && component) pixman_image_set_component_alpha(img, 1);
  return img;
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-4;
}

}  // namespace

SoftCompositor::~SoftCompositor() {
  if (frame_) pixman_image_unref(frame_);
}

void SoftCompositor::resize(int w, int h) {
  w = std::max(1, w), h = std::max(1, h);
  if (frame_ && w == w_ && h == h_) return;
  if (frame_) pixman_image_unref(frame_);
  w_ = w, h_ = h;
  px_.assign(size_t(w) * h, 0xFF000000u);
  frame_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px_.data(), w * 4);
  set_clip(0, 0, w, h);
}

void SoftCompositor::fill(int x, int y, int w, int h, uint32_t rgb) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  const uint32_t v = 0xFF000000u | (rgb & 0xFFFFFFu);
  for (int yy = y0; yy < y1; ++yy) std::fill_n(px_.data() + size_t(yy) * w_ + x0, x1 - x0, v);
}

void SoftCompositor::set_clip(int x0, int y0, int x1, int y1) {
  cx0_ = std::clamp(x0, 0, w_), cy0_ = std::clamp(y0, 0, h_);
  cx1_ = std::clamp(x1, cx0_, w_), cy1_ = std::clamp(y1, cy0_, h_);
}

void SoftCompositor::composite(pixman_image_t* picture, int tw, int th, const stage::Matrix& m,
                               const stage::ColorTransform& ct) {
  if (!picture || !frame_ || tw <= 0 || th <= 0) return;
  stage::Matrix d = m;
  const bool upright = near(d.a, 1) && near(d.d, 1) && near(d.b, 0) && near(d.c, 0);
  if (upright) d = stage::Matrix::translate(std::round(d.tx), std::round(d.ty));
  // Unturned pictures are filtered: their scale bucket is up to 4.5 % off the scale they are
  // drawn at, and nearest texels would step every slanted line where rows drop out. Turned ones
  // (limbs, ragdoll parts, thrown things) keep the nearest texel: at device resolution that keeps
  // their antialiased outlines crisp, where filtering would soften them by up to a pixel.
  const bool turned = std::abs(d.b) > 1e-6 || std::abs(d.c) > 1e-6;
  pixman_image_set_filter(picture, turned ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr,
                          0);
  // The device box the picture covers, inside the clip.
  stage::Rect box = d.map_rect({0, 0, double(tw), double(th)});
  int x0 = std::max(cx0_, int(std::floor(box.x))), y0 = std::max(cy0_, int(std::floor(box.y)));
  int x1 = std::min(cx1_, int(std::ceil(box.right())));
  int y1 = std::min(cy1_, int(std::ceil(box.bottom())));
  if (x1 <= x0 || y1 <= y0) return;

  // pixman maps each destination pixel back into the picture: the inverse transform.
  int sx = x0, sy = y0;
  if (upright) {
    pixman_image_set_transform(picture, nullptr);
    sx = x0 - int(d.tx), sy = y0 - int(d.ty);
  } else {
    stage::Matrix inv = d.inverted();
    pixman_f_transform_t f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = inv.a, f.m[0][1] = inv.c, f.m[0][2] = inv.tx;
    f.m[1][0] = inv.b, f.m[1][1] = inv.d, f.m[1][2] = inv.ty;
    pixman_transform_t t;
    if (!pixman_transform_from_pixman_f_transform(&t, &f)) return;
    pixman_image_set_transform(picture, &t);
  }
  const int w = x1 - x0, h = y1 - y0;
  auto run = [&](pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, int src_x, int src_y,
                 int mask_x, int mask_y) {
    pixman_image_composite32(op, src, mask, frame_, src_x, src_y, mask_x, mask_y, x0, y0, w, h);
    ++passes_;
  };

  const double a = std::clamp(ct.ma, 0.0, 1.0);
  const bool plain_colour = near(ct.mr, 1) && near(ct.mg, 1) && near(ct.mb, 1);
  const bool adds = ct.ar > 0.002 || ct.ag > 0.002 || ct.ab > 0.002;
  if (plain_colour && !adds) {
    // The common case: the picture over the frame, faded by the alpha.
    if (a >= 0.999) {
      run(PIXMAN_OP_OVER, picture, nullptr, sx, sy, 0, 0);
    } else if (pixman_image_t* k = solid(0, 0, 0, a)) {
      run(PIXMAN_OP_OVER, picture, k, sx, sy, 0, 0);
      pixman_image_unref(k);
    }
    return;
  }
  // rgb' = rgb * mult + alpha * add, under the picture's alpha times `a`: clear the covered part
  // of the frame as the picture's alpha asks, then add the multiplied colour (a multiplier above
  // 1 adds the picture again) and the add colour through the picture's alpha.
  if (pixman_image_t* k = solid(0, 0, 0, a)) {
    run(PIXMAN_OP_OUT_REVERSE, picture, k, sx, sy, 0, 0);
    pixman_image_unref(k);
  }
  double er = ct.mr, eg = ct.mg, eb = ct.mb, ea = a;
  for (int i = 0; i < 4 && (er > 0.002 || eg > 0.002 || eb > 0.002 || ea > 0); ++i) {
    if (pixman_image_t* k = solid(std::clamp(er, 0.0, 1.0) * a, std::clamp(eg, 0.0, 1.0) * a,
                                  std::clamp(eb, 0.0, 1.0) * a, ea, true)) {
      run(PIXMAN_OP_ADD, picture, k, sx, sy, 0, 0);
      pixman_image_unref(k);
    }
    er -= 1, eg -= 1, eb -= 1, ea = 0;
  }
  if (adds) {
    if (pixman_image_t* c = solid(ct.ar * a, ct.ag * a, ct.ab * a, 0)) {
      run(PIXMAN_OP_ADD, c, picture, 0, 0, sx, sy);
      pixman_image_unref(c);
    }
  }
}

}  // namespace render
