#include "render/compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr int kStripe = 32;  // rows of a stripe: small enough that busy rows spread out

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

SoftCompositor::SoftCompositor(int threads) {
  if (threads <= 0) threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
  workers_ = threads;
  worker_passes_.assign(size_t(workers_), 0);
  frames_.assign(size_t(workers_), nullptr);
}

SoftCompositor::~SoftCompositor() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  go_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto* f : frames_)
    if (f) pixman_image_unref(f);
}

void SoftCompositor::resize(int w, int h) {
  w = std::max(1, w), h = std::max(1, h);
  if (frames_[0] && w == w_ && h == h_) return;
  for (auto*& f : frames_) {
    if (f) pixman_image_unref(f);
    f = nullptr;
  }
  w_ = w, h_ = h;
  px_.assign(size_t(w) * h, 0xFF000000u);
  for (auto*& f : frames_) f = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px_.data(), w * 4);
  set_clip(0, 0, w, h);
}

void SoftCompositor::fill(int x, int y, int w, int h, uint32_t rgb) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  Op op{nullptr, {}, {}, x0, y0, x1, y1, x0, y0, x1, y1, false, false};
  op.fill = true;
  op.colour = 0xFF000000u | (rgb & 0xFFFFFFu);
  ops_.push_back(op);
}

// Walking back from the last draw, the opaque boxes met so far cover what is under them: a draw
// loses its top or bottom rows where such a box spans its whole width.
void SoftCompositor::skip_covered_rows() {
  std::vector<const Op*> covers;  // opaque boxes of later draws, large ones only
  for (size_t i = ops_.size(); i-- > 0;) {
    Op& op = ops_[i];
    for (bool moved = true; moved && op.y1 > op.y0;) {
      moved = false;
      for (const Op* c : covers) {
        if (c->ox0 > op.x0 || c->ox1 < op.x1 || c->oy1 <= op.y0 || c->oy0 >= op.y1) continue;
        if (c->oy0 <= op.y0) op.y0 = std::min(op.y1, c->oy1), moved = true;
        if (c->oy1 >= op.y1) op.y1 = std::max(op.y0, c->oy0), moved = true;
      }
    }
    if (op.ox1 > op.ox0 && long(op.ox1 - op.ox0) * (op.oy1 - op.oy0) >= 4096 && op.y1 > op.y0)
      covers.push_back(&op);
  }
  ops_.erase(std::remove_if(ops_.begin(), ops_.end(), [](const Op& o) { return o.y1 <= o.y0; }),
             ops_.end());
}

void SoftCompositor::set_clip(int x0, int y0, int x1, int y1) {
  cx0_ = std::clamp(x0, 0, w_), cy0_ = std::clamp(y0, 0, h_);
  cx1_ = std::clamp(x1, cx0_, w_), cy1_ = std::clamp(y1, cy0_, h_);
}

void SoftCompositor::composite(pixman_image_t* picture, const int part[4], const stage::Matrix& m,
                               const stage::ColorTransform& ct, const int* opaque) {
  if (!picture || !frames_[0] || part[2] <= 0 || part[3] <= 0) return;
  Op op{picture, m, ct, 0, 0, 0, 0, 0, 0, 0, 0, false, false};
  op.upright = near(m.a, 1) && near(m.d, 1) && near(m.b, 0) && near(m.c, 0);
  if (op.upright) op.m = stage::Matrix::translate(std::round(m.tx), std::round(m.ty));
  op.turned = std::abs(m.b) > 1e-6 || std::abs(m.c) > 1e-6;
  if (!op.upright && !op.turned) op.m.b = op.m.c = 0;  // pixman's scaling paths want exact zeros
  // The device box the picture covers, inside the clip.
  stage::Rect box =
      op.m.map_rect({double(part[0]), double(part[1]), double(part[2]), double(part[3])});
  op.x0 = std::max(cx0_, int(std::floor(box.x))), op.y0 = std::max(cy0_, int(std::floor(box.y)));
  op.x1 = std::min(cx1_, int(std::ceil(box.right())));
  op.y1 = std::min(cy1_, int(std::ceil(box.bottom())));
  if (op.x1 <= op.x0 || op.y1 <= op.y0) return;
  const bool plain = near(ct.mr, 1) && near(ct.mg, 1) && near(ct.mb, 1) && ct.ma >= 0.999 &&
                     ct.ar <= 0.002 && ct.ag <= 0.002 && ct.ab <= 0.002;
  if (opaque && op.upright && plain && opaque[2] > 0 && opaque[3] > 0) {
    const int tx = int(op.m.tx), ty = int(op.m.ty);
    op.ox0 = std::max(op.x0, opaque[0] + tx), op.oy0 = std::max(op.y0, opaque[1] + ty);
    op.ox1 = std::min(op.x1, opaque[0] + opaque[2] + tx);
    op.oy1 = std::min(op.y1, opaque[1] + opaque[3] + ty);
    if (op.ox1 <= op.ox0 || op.oy1 <= op.oy0) op.ox0 = op.ox1 = op.oy0 = op.oy1 = 0;
  }
  ops_.push_back(op);
}

void SoftCompositor::flush() {
  passes_ = 0;
  if (ops_.empty()) {
    last_path_pixels_ = path_pixels_ = PathPixels{};
    return;
  }
  std::fill(worker_passes_.begin(), worker_passes_.end(), 0);
  skip_covered_rows();
  for (const Op& op : ops_) {
    const long area = long(op.x1 - op.x0) * (op.y1 - op.y0);
    const long replaced =
        long(op.ox1 - op.ox0) * std::max(0, std::min(op.y1, op.oy1) - std::max(op.y0, op.oy0));
    if (op.fill)
      path_pixels_.filled += area;
    else
      (op.upright  ? path_pixels_.copied
       : op.turned ? path_pixels_.turned
                   : path_pixels_.scaled) += area - replaced,
          path_pixels_.replaced += replaced;
  }
  // Small frames are not worth waking anyone for.
  const bool share = workers_ > 1 && long(w_) * h_ >= 200000;
  if (share) {
    // The helpers start with the first frame that needs them.
    for (int i = int(threads_.size()) + 1; i < workers_; ++i)
      threads_.emplace_back([this, i] { worker_loop(i); });
    {
      std::lock_guard<std::mutex> lock(mu_);
      ++generation_;
      pending_ = workers_ - 1;
    }
    go_.notify_all();
    draw_stripes(0, frames_[0]);
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [this] { return pending_ == 0; });
  } else {
    for (const Op& op : ops_) worker_passes_[0] += run_op(op, op.y0, op.y1, op.picture, frames_[0]);
  }
  for (int p : worker_passes_) passes_ += p;
  ops_.clear();
  last_path_pixels_ = path_pixels_;
  path_pixels_ = PathPixels{};
}

void SoftCompositor::worker_loop(int worker) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mu_);
      go_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
    }
    draw_stripes(worker, frames_[size_t(worker)]);
    {
      std::lock_guard<std::mutex> lock(mu_);
      --pending_;
    }
    done_.notify_one();
  }
}

// Worker k draws stripes k, k + n, k + 2n, ...: every op, in order, cut to those rows.
void SoftCompositor::draw_stripes(int worker, pixman_image_t* frame) {
  const int step = kStripe * workers_;
  int passes = 0;
  for (const Op& op : ops_) {
    pixman_image_t* pic = nullptr;  // this worker's own handle on the picture's pixels
    const int i0 = op.y0 / kStripe;
    if (op.fill) {
      const int first = i0 + ((worker - i0 % workers_) + workers_) % workers_;
      for (int s = first * kStripe; s < op.y1; s += step)
        for (int y = std::max(s, op.y0); y < std::min(s + kStripe, op.y1); ++y)
          std::fill_n(px_.data() + size_t(y) * w_ + op.x0, op.x1 - op.x0, op.colour);
      continue;
    }
    const int first = i0 + ((worker - i0 % workers_) + workers_) % workers_;
    for (int s = first * kStripe; s < op.y1; s += step) {
      const int y0 = std::max(s, op.y0), y1 = std::min(s + kStripe, op.y1);
      if (y1 <= y0) continue;
      if (!pic) {
        // Only read while the stripes are drawn: each worker sets up a handle of its own.
        pic = pixman_image_create_bits(PIXMAN_a8r8g8b8, pixman_image_get_width(op.picture),
                                       pixman_image_get_height(op.picture),
                                       pixman_image_get_data(op.picture),
                                       pixman_image_get_stride(op.picture));
        if (!pic) break;
      }
      passes += run_op(op, y0, y1, pic, frame);
    }
    if (pic) pixman_image_unref(pic);
  }
  worker_passes_[size_t(worker)] = passes;
}

int SoftCompositor::run_op(const Op& op, int y0, int y1, pixman_image_t* picture,
                           pixman_image_t* frame) {
  if (op.fill) {
    for (int y = y0; y < y1; ++y)
      std::fill_n(px_.data() + size_t(y) * w_ + op.x0, op.x1 - op.x0, op.colour);
    return 0;
  }
  // Unturned pictures are filtered: their scale bucket can be up to 4.5 % off the scale they are
  // drawn at, and nearest texels would step every slanted line where rows drop out. Turned ones
  // (limbs, ragdoll parts, thrown things) keep the nearest texel: at device resolution that keeps
  // their antialiased outlines crisp, where filtering would soften them by up to a pixel.
  pixman_image_set_filter(picture, op.turned ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                          nullptr, 0);
  // pixman maps each destination pixel back into the picture: the inverse transform.
  int sx = op.x0, sy = y0;
  if (op.upright) {
    pixman_image_set_transform(picture, nullptr);
    sx = op.x0 - int(op.m.tx), sy = y0 - int(op.m.ty);
  } else {
    stage::Matrix inv = op.m.inverted();
    pixman_f_transform_t f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = inv.a, f.m[0][1] = inv.c, f.m[0][2] = inv.tx;
    f.m[1][0] = inv.b, f.m[1][1] = inv.d, f.m[1][2] = inv.ty;
    pixman_transform_t t;
    if (!pixman_transform_from_pixman_f_transform(&t, &f)) return 0;
    pixman_image_set_transform(picture, &t);
  }
  const int x0 = op.x0, w = op.x1 - op.x0, h = y1 - y0;
  int passes = 0;
  auto run = [&](pixman_op_t o, pixman_image_t* src, pixman_image_t* mask, int src_x, int src_y,
                 int mask_x, int mask_y) {
    pixman_image_composite32(o, src, mask, frame, src_x, src_y, mask_x, mask_y, x0, y0, w, h);
    ++passes;
  };
  // A plain copy with an opaque box: the box replaces the frame's pixels (the same result as
  // over, for opaque texels, without the blending), the rest of the picture goes over.
  const int oy0 = std::max(y0, op.oy0), oy1 = std::min(y1, op.oy1);
  if (op.upright && oy1 > oy0) {
    auto part = [&](pixman_op_t o, int px0, int py0, int px1, int py1) {
      if (px1 <= px0 || py1 <= py0) return;
      pixman_image_composite32(o, picture, nullptr, frame, px0 - int(op.m.tx), py0 - int(op.m.ty),
                               0, 0, px0, py0, px1 - px0, py1 - py0);
    };
    part(PIXMAN_OP_OVER, op.x0, y0, op.x1, oy0);
    part(PIXMAN_OP_OVER, op.x0, oy0, op.ox0, oy1);
    part(PIXMAN_OP_SRC, op.ox0, oy0, op.ox1, oy1);
    part(PIXMAN_OP_OVER, op.ox1, oy0, op.x1, oy1);
    part(PIXMAN_OP_OVER, op.x0, oy1, op.x1, y1);
    return 1;
  }

  const stage::ColorTransform& ct = op.ct;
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
    return passes;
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
  return passes;
}

}  // namespace render
