#include "render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

namespace render {

namespace {

Uint8 to_byte(double v) {
  return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

std::string sdl_error(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

// Whether the renderer takes the premultiplied blend mode that atlas pages use.
bool takes_premultiplied(SDL_Renderer* r) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!t) return false;
  SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  bool ok = SDL_SetTextureBlendMode(t, pm) == 0;
  SDL_DestroyTexture(t);
  return ok;
}

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void add(uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
    h ^= h >> 29;
  }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
};

}  // namespace

std::unique_ptr<Renderer> Renderer::for_window(SDL_Window* window, std::string* error,
                                               bool straight) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  const char* want = SDL_getenv("HOLDOUT_RENDERER");
  const bool software = want && std::strcmp(want, "software") == 0;
  if (!software)
    r->renderer_ =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) {
    // The finished frame goes to the window through SDL's own framebuffer: without this, SDL
    // would bring up an OpenGL context (and its driver's memory) just to show that one picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) {
    if (error) *error = sdl_error("SDL_CreateRenderer");
    return nullptr;
  }
  SDL_RendererInfo info;
  bool gpu = false;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
    gpu = !(info.flags & SDL_RENDERER_SOFTWARE);
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  TextureMode mode = !gpu ? TextureMode::pixman
                     : !straight && takes_premultiplied(r->renderer_)
                         ? TextureMode::sdl_premultiplied
                         : TextureMode::sdl_straight;
  r->cache_ = std::make_unique<TextureCache>(r->renderer_, mode);
  return r;
}

std::unique_ptr<Renderer> Renderer::headless(int w, int h, std::string* error, int threads) {
  std::unique_ptr<Renderer> r(new Renderer(threads));
  r->soft_.resize(w, h);
  r->cache_ = std::make_unique<TextureCache>(nullptr, TextureMode::pixman);
  return r;
}

std::unique_ptr<Renderer> Renderer::headless_sdl(int w, int h, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    if (error) *error = sdl_error("SDL_CreateRGBSurfaceWithFormat");
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    if (error) *error = sdl_error("SDL_CreateSoftwareRenderer");
    return nullptr;
  }
  r->cache_ = std::make_unique<TextureCache>(r->renderer_, TextureMode::sdl_straight);
  return r;
}

Renderer::Renderer(int threads)
    : soft_(threads),
      raster_threads_(int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u))) {}

Renderer::~Renderer() {
  cache_.reset();  // textures go before their renderer
  if (stream_) SDL_DestroyTexture(stream_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::set_output_size(int w, int h) {
  w = std::max(1, w), h = std::max(1, h);
  if (window_) {
    SDL_SetWindowSize(window_, w, h);
    return;
  }
  if (!renderer_) {
    soft_.resize(w, h);
    return;
  }
  if (surface_ && surface_->w == w && surface_->h == h) return;
  cache_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  cache_ = std::make_unique<TextureCache>(renderer_, TextureMode::sdl_straight);
}

int Renderer::output_width() const {
  if (!renderer_) return soft_.width();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::output_height() const {
  if (!renderer_) return soft_.height();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Letterbox Renderer::letterbox() const {
  return Letterbox::fit(output_width(), output_height(), stage::Stage::kWidth,
                        stage::Stage::kHeight);
}

stage::Point Renderer::window_to_stage(double wx, double wy) const {
  Letterbox lb = letterbox();
  if (window_) {
    // On high-density screens the output has more pixels than the window has points.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) wx *= double(lb.out_w) / ww, wy *= double(lb.out_h) / wh;
  }
  return lb.to_stage(wx, wy);
}

void Renderer::begin_stage(const Letterbox& lb) {
  frame_ = FrameStats{};
  quads_.clear();
  clip_x0_ = lb.view_x(), clip_y0_ = lb.view_y();
  clip_x1_ = clip_x0_ + lb.view_w(), clip_y1_ = clip_y0_ + lb.view_h();
  base_scale_ = lb.scale;
}

uint64_t Renderer::signature(const Letterbox& lb) const {
  Hasher h;
  h.add(uint64_t(lb.out_w) << 32 | uint32_t(lb.out_h));
  h.add(uint64_t(background_) << 32 | bars_);
  h.add(uint64_t(quads_.size()));
  for (const Quad& q : quads_) {
    h.add(uint64_t(std::hash<std::string>()(q.d->id)));
    h.add(q.e->scale);
    h.add(q.e->scale_y);
    h.add(uint64_t(q.e->blur));
    for (double v : {q.m.a, q.m.b, q.m.c, q.m.d, q.m.tx, q.m.ty}) h.add(v);
    for (double v : {q.ct.mr, q.ct.mg, q.ct.mb, q.ct.ma, q.ct.ar, q.ct.ag, q.ct.ab}) h.add(v);
  }
  return h.h;
}

void Renderer::draw(stage::Stage& s) {
  Letterbox lb = letterbox();
  begin_stage(lb);
  quality_ = s.quality();
  collect_all(s, lb.matrix());
  draw_collected(lb, signature(lb));
}

bool Renderer::draw_if_changed(stage::Stage& s) {
  Letterbox lb = letterbox();
  begin_stage(lb);
  quality_ = s.quality();
  collect_all(s, lb.matrix());
  const uint64_t sig = signature(lb);
  if (drawn_ && sig == last_signature_) return false;
  draw_collected(lb, sig);
  return true;
}

void Renderer::draw_collected(const Letterbox& lb, uint64_t sig) {
  last_signature_ = sig;
  drawn_ = true;
  SDL_Rect view{lb.view_x(), lb.view_y(), lb.view_w(), lb.view_h()};
  if (is_software()) {
    if (renderer_) soft_.resize(lb.out_w, lb.out_h);
    // The bars around the view, and the view's own colour: every pixel once.
    const int fw = soft_.width(), fh = soft_.height();
    soft_.fill(0, 0, fw, view.y, bars_);
    soft_.fill(0, view.y + view.h, fw, fh - view.y - view.h, bars_);
    soft_.fill(0, view.y, view.x, view.h, bars_);
    soft_.fill(view.x + view.w, view.y, fw - view.x - view.w, view.h, bars_);
    soft_.fill(view.x, view.y, view.w, view.h, background_);
    soft_.set_clip(clip_x0_, clip_y0_, clip_x1_, clip_y1_);
    for (const Quad& q : quads_) composite_soft(q);
    soft_.flush();
    frame_.passes = soft_.passes();
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (bars_ >> 16) & 255, (bars_ >> 8) & 255, bars_ & 255, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 255, (background_ >> 8) & 255,
                           background_ & 255, 255);
    SDL_RenderFillRect(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, &view);
    for (const Quad& q : quads_) draw_sdl(q);
    flush_batch();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  finish_frame();
}

void Renderer::draw_object(stage::DisplayObject& o, const stage::Matrix& to_device,
                           double base_scale, bool clear) {
  frame_ = FrameStats{};
  quads_.clear();
  clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = output_width(), clip_y1_ = output_height();
  base_scale_ = base_scale > 0 ? base_scale : 1;
  quality_ = stage::Stage::Quality::high;  // a single picture is always drawn at its best
  collect_all(o, to_device);
  drawn_ = false;
  if (is_software()) {
    if (renderer_) soft_.resize(clip_x1_, clip_y1_);
    if (clear) soft_.fill(0, 0, soft_.width(), soft_.height(), background_);
    soft_.set_clip(clip_x0_, clip_y0_, clip_x1_, clip_y1_);
    for (const Quad& q : quads_) composite_soft(q);
    soft_.flush();
    frame_.passes = soft_.passes();
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 255, (background_ >> 8) & 255,
                             background_ & 255, 255);
      SDL_RenderClear(renderer_);
    }
    for (const Quad& q : quads_) draw_sdl(q);
    flush_batch();
  }
  finish_frame();
}

void Renderer::finish_frame() {
  cache_->end_frame();
  if (!is_software() || !renderer_) return;
  // A software window: the finished frame goes to SDL whole.
  int w = soft_.width(), h = soft_.height();
  int tw = 0, th = 0;
  if (stream_) SDL_QueryTexture(stream_, nullptr, nullptr, &tw, &th);
  if (!stream_ || tw != w || th != h) {
    if (stream_) SDL_DestroyTexture(stream_);
    stream_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!stream_) return;
    SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(stream_, nullptr, soft_.pixels(), w * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
  ++frame_.draw_calls;
}

void Renderer::collect_all(stage::DisplayObject& root, const stage::Matrix& to_device) {
  // Pictures missing from the cache are gathered first and rasterised side by side (a first
  // frame, a new scene); the frame is then gathered again, every picture at hand.
  const FrameStats before = frame_;
  cache_->begin_prefetch();
  collect(root, to_device, stage::ColorTransform{}, 0, true);
  if (!cache_->end_prefetch(raster_threads_)) return;
  frame_ = before;
  quads_.clear();
  collect(root, to_device, stage::ColorTransform{}, 0, true);
}

void Renderer::collect(stage::DisplayObject& o, const stage::Matrix& parent,
                       const stage::ColorTransform& parent_ct, double parent_blur, bool is_root) {
  if (!o.visible()) return;
  // The root's own transform is not part of stage space (hit tests ignore it too).
  stage::Matrix m = is_root ? parent : parent * o.local_matrix();
  stage::ColorTransform ct = parent_ct.after(o.color_transform());
  if (ct.ma <= 0.002) return;
  double blur = parent_blur + std::max(0.0, o.blur_x());
  if (const auto& d = o.drawing()) collect_drawing(*d, m, ct, blur);
  for (const auto& c : o.children()) {
    if (c) collect(*c, m, ct, blur, false);
  }
}

void Renderer::collect_drawing(const stage::Drawing& d, const stage::Matrix& m,
                               const stage::ColorTransform& ct, double blur) {
  double s = m.max_scale();
  if (!(s > 1e-4) || std::abs(m.determinant()) < 1e-10) return;
  // Cull against the view before touching the cache.
  stage::Rect r = d.bounds;
  double pad = blur > 0 ? blur * 1.5 / s * base_scale_ : 0;
  r.x -= pad, r.w += 2 * pad;
  stage::Rect dev = m.map_rect(r);
  if (dev.right() < clip_x0_ || dev.x > clip_x1_ || dev.bottom() < clip_y0_ || dev.y > clip_y1_) {
    ++frame_.culled;
    return;
  }
  // Every quality rasterises at the output's resolution; the blur filters are drawn at high
  // quality only, and low antialiases outlines the fast way.
  if (quality_ != stage::Stage::Quality::high) blur = 0;
  const bool fast = quality_ == stage::Stage::Quality::low;
  double raster_scale =
      TextureCache::bucket_scale(TextureCache::bucket_of(s, base_scale_), base_scale_);
  // Blur is given in stage pixels; in raster pixels it grows with the raster's scale.
  int blur_px = blur > 0 ? std::max(1, int(std::lround(blur * base_scale_ * raster_scale / s))) : 0;
  CachedTexture* e = nullptr;
  // A picture that stands upright at a scale off its bucket's gets a raster of its own size once
  // it keeps that size, so that it is copied rather than resampled. Upright: turned by less
  // than a 64th of a pixel across (a wreck that came to rest, a tree at the end of its sway).
  // On the software compositor a picture that stays turned gets a raster of its own too.
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const bool upright =
      m.a > 0 && m.d > 0 && std::abs(m.b) * d.bounds.w + std::abs(m.c) * d.bounds.h < 1.0 / 64;
  if (cache_->mode() != TextureMode::sdl_straight && blur_px == 0 && upright &&
      (std::abs(sx / raster_scale - 1) > 1e-3 || std::abs(sy / raster_scale - 1) > 1e-3))
    e = cache_->get_exact(d, sx, sy, fast);
  else if (blur_px == 0 && !upright)
    e = cache_->get_turned(d, m, fast);
  if (!e) e = cache_->get(d, s, base_scale_, blur_px, fast);
  if (!e) return;
  ++frame_.quads;
  quads_.push_back(Quad{&d, e, m, ct});
}

void Renderer::composite_soft(const Quad& q) {
  const CachedTexture& e = *q.e;
  const int part[4] = {e.content.x, e.content.y, e.content.w, e.content.h};
  const int opaque[4] = {e.opaque.x, e.opaque.y, e.opaque.w, e.opaque.h};
  soft_.composite(e.image, part, q.m * e.local_from_texel, q.ct, opaque);
}

void Renderer::flush_batch() {
  if (batch_.empty()) return;
  if (batch_blend_ >= 0) SDL_SetTextureBlendMode(batch_tex_, SDL_BlendMode(batch_blend_));
  SDL_RenderGeometry(renderer_, batch_tex_, batch_.data(), int(batch_.size()), batch_index_.data(),
                     int(batch_index_.size()));
  ++frame_.draw_calls;
  batch_.clear();
  batch_index_.clear();
}

void Renderer::draw_sdl(const Quad& q) {
  CachedTexture& e = *q.e;
  const stage::ColorTransform& ct = q.ct;
  // The quad covers the picture's content box only: fewer pixels to fill, the same picture.
  const AtlasRect c =
      cache_->mode() == TextureMode::sdl_premultiplied ? e.content : AtlasRect{0, 0, e.w, e.h};
  const double x0 = e.origin_x + c.x / e.scale, y0 = e.origin_y + c.y / e.scale_y;
  const double x1 = x0 + c.w / e.scale, y1 = y0 + c.h / e.scale_y;
  const float fu0 = float(c.x) / e.w, fv0 = float(c.y) / e.h;
  const float fu1 = float(c.x + c.w) / e.w, fv1 = float(c.y + c.h) / e.h;
  const stage::Point p[4] = {q.m.apply({x0, y0}), q.m.apply({x1, y0}), q.m.apply({x1, y1}),
                             q.m.apply({x0, y1})};
  // One pass of a picture: its four corners joined to the run of the same texture and blend.
  auto pass = [&](const TextureSlot& t, int blend, double r, double g, double b, double a) {
    if (!t.tex) return;
    if (t.tex != batch_tex_ || blend != batch_blend_) flush_batch();
    batch_tex_ = t.tex, batch_blend_ = blend;
    const SDL_Color c{to_byte(r), to_byte(g), to_byte(b), to_byte(a)};
    const float su0 = t.u0 + (t.u1 - t.u0) * fu0, su1 = t.u0 + (t.u1 - t.u0) * fu1;
    const float sv0 = t.v0 + (t.v1 - t.v0) * fv0, sv1 = t.v0 + (t.v1 - t.v0) * fv1;
    const float u[4] = {su0, su1, su1, su0}, v[4] = {sv0, sv0, sv1, sv1};
    const int base = int(batch_.size());
    for (int i = 0; i < 4; ++i)
      batch_.push_back(SDL_Vertex{{float(p[i].x), float(p[i].y)}, c, {u[i], v[i]}});
    for (int i : {0, 1, 2, 0, 2, 3}) batch_index_.push_back(base + i);
    ++frame_.passes;
  };
  const double a = ct.ma;
  double er = ct.mr - 1, eg = ct.mg - 1, eb = ct.mb - 1;
  const bool adds = ct.ar > 0.002 || ct.ag > 0.002 || ct.ab > 0.002;
  if (cache_->mode() == TextureMode::sdl_premultiplied) {
    // Premultiplied: the vertex colour scales colour and alpha; a pass with alpha 0 adds.
    // So the multiply, a multiplier above 1 and the add colour all blend in one mode.
    pass(e.pic, -1, std::min(ct.mr, 1.0) * a, std::min(ct.mg, 1.0) * a, std::min(ct.mb, 1.0) * a,
         a);
    for (int i = 0; i < 3 && (er > 0.002 || eg > 0.002 || eb > 0.002); ++i) {
      pass(e.pic, -1, std::max(er, 0.0) * a, std::max(eg, 0.0) * a, std::max(eb, 0.0) * a, 0);
      er -= 1, eg -= 1, eb -= 1;
    }
    if (adds)
      if (const TextureSlot* w = cache_->white_of(*q.d, e))
        pass(*w, -1, ct.ar * a, ct.ag * a, ct.ab * a, 0);
    return;
  }
  // Straight alpha: rgb' = rgb * mult + add. The multiply goes in the normal blend (colour mod,
  // at most 1); a multiplier above 1 adds the picture again; the add term is the white
  // silhouette added in the add colour. All of it under the picture's alpha times `a`.
  pass(e.pic, SDL_BLENDMODE_BLEND, ct.mr, ct.mg, ct.mb, a);
  for (int i = 0; i < 3 && (er > 0.002 || eg > 0.002 || eb > 0.002); ++i) {
    pass(e.pic, SDL_BLENDMODE_ADD, er, eg, eb, a);
    er -= 1, eg -= 1, eb -= 1;
  }
  if (adds)
    if (const TextureSlot* w = cache_->white_of(*q.d, e))
      pass(*w, SDL_BLENDMODE_ADD, ct.ar, ct.ag, ct.ab, a);
}

void Renderer::present() {
  if (window_)
    SDL_RenderPresent(renderer_);
  else if (renderer_)
    SDL_RenderFlush(renderer_);
}

SDL_Surface* Renderer::read_pixels() const {
  int w = output_width(), h = output_height();
  if (is_software()) {
    w = soft_.width(), h = soft_.height();
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (is_software()) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(out->pixels) + size_t(y) * out->pitch,
                  soft_.pixels() + size_t(y) * w, size_t(w) * 4);
    return out;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) !=
      0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool Renderer::save_png(const std::string& path, std::string* error) const {
  SDL_Surface* s = read_pixels();
  if (!s) {
    if (error) *error = sdl_error("SDL_RenderReadPixels");
    return false;
  }
  // Pictures are opaque; force alpha so a viewer does not show holes.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) px[y * (s->pitch / 4) + x] |= 0xFF000000u;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok && error) *error = std::string("IMG_SavePNG ") + path + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

bool render_object_png(stage::DisplayObject& o, const std::string& path, double scale,
                       double margin, uint32_t background, std::string* error) {
  stage::Rect b = o.local_bounds();
  if (b.w <= 0 && b.h <= 0) b = {0, 0, 1, 1};
  b.x -= margin, b.y -= margin, b.w += 2 * margin, b.h += 2 * margin;
  int w = std::max(1, int(std::ceil(b.w * scale))), h = std::max(1, int(std::ceil(b.h * scale)));
  auto r = Renderer::headless(w, h, error);
  if (!r) return false;
  r->set_background(background);
  stage::Matrix m{scale, 0, 0, scale, -b.x * scale, -b.y * scale};
  r->draw_object(o, m, scale);
  r->present();
  return r->save_png(path, error);
}

}  // namespace render
