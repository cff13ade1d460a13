#include "render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

Uint8 to_byte(double v) {
  return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

std::string sdl_error(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<Renderer> Renderer::for_window(SDL_Window* window, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->renderer_ =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    if (error) *error = sdl_error("SDL_CreateRenderer");
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0)
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  r->cache_ = std::make_unique<TextureCache>(r->renderer_);
  return r;
}

std::unique_ptr<Renderer> Renderer::headless(int w, int h, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->software_ = true;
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
  r->cache_ = std::make_unique<TextureCache>(r->renderer_);
  return r;
}

Renderer::~Renderer() {
  cache_.reset();  // textures go before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::set_output_size(int w, int h) {
  w = std::max(1, w), h = std::max(1, h);
  if (window_) {
    SDL_SetWindowSize(window_, w, h);
    return;
  }
  if (surface_ && surface_->w == w && surface_->h == h) return;
  cache_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  cache_ = std::make_unique<TextureCache>(renderer_);
}

int Renderer::output_width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::output_height() const {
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

void Renderer::clear_to(uint32_t rgb) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
  SDL_RenderClear(renderer_);
}

void Renderer::draw(stage::Stage& s) {
  frame_ = FrameStats{};
  Letterbox lb = letterbox();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clear_to(bars_);
  SDL_Rect view{lb.view_x(), lb.view_y(), lb.view_w(), lb.view_h()};
  SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 255, (background_ >> 8) & 255,
                         background_ & 255, 255);
  SDL_RenderFillRect(renderer_, &view);
  SDL_RenderSetClipRect(renderer_, &view);
  clip_x0_ = view.x, clip_y0_ = view.y, clip_x1_ = view.x + view.w, clip_y1_ = view.y + view.h;
  base_scale_ = lb.scale;
  draw_node(s, lb.matrix(), stage::ColorTransform{}, 0, true);
  SDL_RenderSetClipRect(renderer_, nullptr);
  cache_->end_frame();
}

void Renderer::draw_object(stage::DisplayObject& o, const stage::Matrix& to_device,
                           double base_scale, bool clear) {
  frame_ = FrameStats{};
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (clear) clear_to(background_);
  clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = output_width(), clip_y1_ = output_height();
  base_scale_ = base_scale > 0 ? base_scale : 1;
  draw_node(o, to_device, stage::ColorTransform{}, 0, true);
  cache_->end_frame();
}

void Renderer::draw_node(stage::DisplayObject& o, const stage::Matrix& parent,
                         const stage::ColorTransform& parent_ct, double parent_blur, bool is_root) {
  if (!o.visible()) return;
  // The root's own transform is not part of stage space (hit tests ignore it too).
  stage::Matrix m = is_root ? parent : parent * o.local_matrix();
  stage::ColorTransform ct = parent_ct.after(o.color_transform());
  if (ct.ma <= 0.002) return;
  double blur = parent_blur + std::max(0.0, o.blur_x());
  if (const auto& d = o.drawing()) draw_drawing(*d, m, ct, blur);
  for (const auto& c : o.children()) {
    if (c) draw_node(*c, m, ct, blur, false);
  }
}

void Renderer::draw_drawing(const stage::Drawing& d, const stage::Matrix& m,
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
  double raster_scale =
      TextureCache::bucket_scale(TextureCache::bucket_of(s, base_scale_), base_scale_);
  // Blur is given in stage pixels; in raster pixels it grows with the raster's scale.
  int blur_px = blur > 0 ? std::max(1, int(std::lround(blur * base_scale_ * raster_scale / s))) : 0;
  CachedTexture* e = cache_->get(d, s, base_scale_, blur_px);
  if (!e) return;
  ++frame_.quads;

  double x0 = e->origin_x, y0 = e->origin_y, x1 = x0 + e->local_w(), y1 = y0 + e->local_h();
  stage::Point p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_Vertex vert[4];
  for (int i = 0; i < 4; ++i) {
    vert[i].position = {float(p[i].x), float(p[i].y)};
    vert[i].tex_coord = {u[i], v[i]};
  }
  auto pass = [&](SDL_Texture* t, SDL_BlendMode mode, double r, double g, double b) {
    SDL_Color c{to_byte(r), to_byte(g), to_byte(b), to_byte(ct.ma)};
    for (auto& vx : vert) vx.color = c;
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderGeometry(renderer_, t, vert, 4, idx, 6);
    ++frame_.passes;
  };

  // rgb' = rgb * mult + add. The multiply goes in the normal blend (colour mod, at most 1); a
  // multiplier above 1 adds the picture again; the add term is the white silhouette added in
  // the add colour. All of it under the picture's own alpha times the inherited alpha.
  pass(e->tex, SDL_BLENDMODE_BLEND, ct.mr, ct.mg, ct.mb);
  double er = ct.mr - 1, eg = ct.mg - 1, eb = ct.mb - 1;
  for (int i = 0; i < 3 && (er > 0.002 || eg > 0.002 || eb > 0.002); ++i) {
    pass(e->tex, SDL_BLENDMODE_ADD, er, eg, eb);
    er -= 1, eg -= 1, eb -= 1;
  }
  if (ct.ar > 0.002 || ct.ag > 0.002 || ct.ab > 0.002) {
    if (SDL_Texture* w = cache_->white_of(d, *e)) pass(w, SDL_BLENDMODE_ADD, ct.ar, ct.ag, ct.ab);
  }
  SDL_SetTextureBlendMode(e->tex, SDL_BLENDMODE_BLEND);
}

void Renderer::present() {
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

SDL_Surface* Renderer::read_pixels() const {
  int w = output_width(), h = output_height();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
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
