#pragma once
// Rasterised drawings as SDL textures, keyed by (drawing id, scale bucket, blur). A drawing is
// rasterised again only when it is needed at another bucket; entries unused for a while, or
// beyond the memory budget, are dropped oldest first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "render/raster.h"
#include "stage/drawing.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace render {

struct CacheStats {
  uint64_t hits = 0, misses = 0, evictions = 0;
  size_t entries = 0, bytes = 0;
  double hit_rate() const { return hits + misses ? double(hits) / double(hits + misses) : 0; }
};

struct CachedTexture {
  SDL_Texture* tex = nullptr;    // the picture (straight alpha, blend mode set per pass)
  SDL_Texture* white = nullptr;  // its silhouette, made on first need
  int w = 0, h = 0;
  double scale = 1, origin_x = 0, origin_y = 0;  // as in Raster
  int blur = 0;
  uint64_t last_used = 0;
  size_t bytes = 0;
  double local_w() const { return w / scale; }
  double local_h() const { return h / scale; }
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* r);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Scale buckets are eighth-octaves relative to `base` (the output's stage scale), so art at
  // its authored size rasterises exactly at device resolution.
  static int bucket_of(double scale, double base);
  static double bucket_scale(int bucket, double base);

  // The texture of d at the bucket, rasterising on a miss; null when d paints nothing.
  CachedTexture* get(const stage::Drawing& d, double scale, double base, int blur_px);
  // The silhouette texture of an entry (made on first call).
  SDL_Texture* white_of(const stage::Drawing& d, CachedTexture& e);

  // Called once per drawn frame: ages entries and drops the stale ones.
  void end_frame();
  void clear();

  const CacheStats& stats() const { return stats_; }
  void reset_counters() { stats_.hits = stats_.misses = stats_.evictions = 0; }
  void set_budget_bytes(size_t b) { budget_ = b; }
  void set_max_age_frames(uint64_t f) { max_age_ = f; }
  int max_texture_size() const { return max_size_; }

 private:
  struct Key {
    std::string id;
    int scale_q;  // raster scale in 1/4096 device pixels
    int blur;
    bool operator==(const Key& o) const {
      return scale_q == o.scale_q && blur == o.blur && id == o.id;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.id) ^ (size_t(k.scale_q) * 0x9E3779B97F4A7C15ull) ^
             (size_t(k.blur) << 17);
    }
  };
  SDL_Texture* upload(const uint32_t* px, int w, int h);
  void drop(CachedTexture& e);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, CachedTexture, KeyHash> map_;
  CacheStats stats_;
  uint64_t frame_ = 0;
  uint64_t max_age_ = 180;
  size_t budget_ = size_t(384) << 20;
  int max_size_ = 8192;
};

}  // namespace render
