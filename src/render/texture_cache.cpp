#include "render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

TextureCache::TextureCache(SDL_Renderer* r) : renderer_(r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0)
    max_size_ = std::min({max_size_, info.max_texture_width, info.max_texture_height});
}

TextureCache::~TextureCache() {
  clear();
}

int TextureCache::bucket_of(double scale, double base) {
  if (!(scale > 0) || !(base > 0)) return 0;
  int b = int(std::lround(std::log2(scale / base) * 8));
  return std::clamp(b, -64, 40);
}

double TextureCache::bucket_scale(int bucket, double base) {
  return base * std::exp2(bucket / 8.0);
}

SDL_Texture* TextureCache::upload(const uint32_t* px, int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

CachedTexture* TextureCache::get(const stage::Drawing& d, double scale, double base, int blur_px) {
  int bucket = bucket_of(scale, base);
  double s = bucket_scale(bucket, base);
  Key key{d.id, int(std::lround(s * 4096)), blur_px};
  auto it = map_.find(key);
  if (it != map_.end()) {
    ++stats_.hits;
    it->second.last_used = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  ++stats_.misses;
  Raster r = rasterize(d, s, blur_px, max_size_);
  CachedTexture e;
  e.last_used = frame_;
  e.blur = blur_px;
  if (!r.empty()) {
    e.tex = upload(r.pixels.data(), r.w, r.h);
    e.w = r.w, e.h = r.h, e.scale = r.scale, e.origin_x = r.origin_x, e.origin_y = r.origin_y;
    e.bytes = size_t(r.w) * r.h * 4;
  }
  auto& slot = map_[std::move(key)];
  slot = e;
  stats_.entries = map_.size();
  stats_.bytes += e.bytes;
  return slot.tex ? &slot : nullptr;
}

SDL_Texture* TextureCache::white_of(const stage::Drawing& d, CachedTexture& e) {
  if (e.white || !e.tex) return e.white;
  // Rasterise again rather than keep every picture's pixels around for the rare tinted use.
  Raster r = rasterize(d, e.scale, e.blur, max_size_);
  if (r.w != e.w || r.h != e.h) return nullptr;
  std::vector<uint32_t> px = silhouette(r);
  e.white = upload(px.data(), e.w, e.h);
  if (e.white) {
    e.bytes += size_t(e.w) * e.h * 4;
    stats_.bytes += size_t(e.w) * e.h * 4;
  }
  return e.white;
}

void TextureCache::drop(CachedTexture& e) {
  if (e.tex) SDL_DestroyTexture(e.tex);
  if (e.white) SDL_DestroyTexture(e.white);
  stats_.bytes -= std::min(stats_.bytes, e.bytes);
  e = CachedTexture{};
}

void TextureCache::end_frame() {
  ++frame_;
  // Stale pictures (an old text, a scale no longer used) go after a few seconds.
  for (auto it = map_.begin(); it != map_.end();) {
    if (frame_ - it->second.last_used > max_age_) {
      drop(it->second);
      it = map_.erase(it);
      ++stats_.evictions;
    } else {
      ++it;
    }
  }
  if (stats_.bytes > budget_) {
    std::vector<std::pair<uint64_t, const Key*>> order;
    for (auto& [k, v] : map_) order.push_back({v.last_used, &k});
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Key> victims;
    size_t bytes = stats_.bytes;
    for (auto& [used, k] : order) {
      if (bytes <= budget_ * 4 / 5 || used == frame_ - 1) break;
      bytes -= map_[*k].bytes;
      victims.push_back(*k);
    }
    for (auto& k : victims) {
      drop(map_[k]);
      map_.erase(k);
      ++stats_.evictions;
    }
  }
  stats_.entries = map_.size();
}

void TextureCache::clear() {
  for (auto& [k, v] : map_) drop(v);
  map_.clear();
  stats_.entries = 0;
  stats_.bytes = 0;
}

}  // namespace render
