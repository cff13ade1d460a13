#pragma once
// Rasterised drawings, keyed by (drawing id, scale bucket, blur, edge method), in the form the
// compositor needs: pixman images for the software compositor, regions of shared atlas pages for a
// GPU renderer (premultiplied), or textures of their own for a renderer that blends straight alpha
// only. A drawing is rasterised again only when it is needed at another bucket; entries unused
// for a while, or beyond the memory budget, are dropped oldest first. The budget counts what the
// cache holds: its rasters, or on a GPU renderer its atlas pages (whole, however full) and its
// textures of their own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/atlas.h"
#include "render/raster.h"
#include "stage/drawing.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef union pixman_image pixman_image_t;

namespace render {

enum class TextureMode {
  pixman,             // CPU images for the software compositor
  sdl_premultiplied,  // atlas pages on an SDL renderer that takes a premultiplied blend mode
  sdl_straight,       // a texture per picture, straight alpha, SDL's built-in blend modes
};

struct CacheStats {
  uint64_t hits = 0, misses = 0, evictions = 0;
  size_t entries = 0, bytes = 0;
  int pages = 0;  // atlas pages in use
  double hit_rate() const { return hits + misses ? double(hits) / double(hits + misses) : 0; }
};

// Where a picture lives on an SDL renderer: a texture and the picture's area in it.
struct TextureSlot {
  SDL_Texture* tex = nullptr;
  int page = -1;   // atlas page, or -1 for a texture of its own
  AtlasRect area;  // the reserved area, gutter included (atlas pages only)
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct CachedTexture {
  int w = 0, h = 0;
  double scale = 1, scale_y = 1, origin_x = 0, origin_y = 0;  // as in Raster
  stage::Matrix local_from_texel;                             // as in Raster
  int blur = 0;
  bool fast_edges = false;  // outlines antialiased the fast way (low drawing quality)
  AtlasRect content;        // the texels that are not fully transparent, and one around them
  AtlasRect opaque;         // a box of fully opaque texels (the tallest run of such rows), or empty
  bool superseded = false;  // a raster of the drawing's exact size took over from this one
  bool fresh = false;       // made by a prefetch and not yet found by the pass it was made for
  uint64_t last_used = 0;
  size_t bytes = 0;
  std::vector<uint32_t> pixels;     // pixman: the premultiplied raster the image wraps
  pixman_image_t* image = nullptr;  // pixman
  TextureSlot pic, white;           // SDL: the picture and its silhouette (made on first need)
  double local_w() const { return w / scale; }
  double local_h() const { return h / scale_y; }
};

class TextureCache {
 public:
  // `r` may be null in pixman mode. Atlas pages are page_w x page_h (capped by the renderer's
  // texture limit), made as pictures need them and given back once empty: a page of 2048 x 2048
  // takes a 1920 x 1152 background and costs 16 MB, where one of 4096 x 4096 cost 64 MB.
  TextureCache(SDL_Renderer* r, TextureMode mode, int page_w = 2048, int page_h = 2048);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Scale buckets are eighth-octaves relative to `base` (the output's stage scale), so art at
  // its authored size rasterises exactly at device resolution.
  static int bucket_of(double scale, double base);
  static double bucket_scale(int bucket, double base);

  // The picture of d at the bucket, rasterising on a miss; null when d paints nothing.
  // `fast_edges` as in rasterize(): a raster of its own, beside the finer one.
  CachedTexture* get(const stage::Drawing& d, double scale, double base, int blur_px,
                     bool fast_edges = false);
  // The picture of d rasterised at exactly sx x sy device pixels per unit, once it has been asked
  // for at that scale on a few frames running (a picture that holds its size: a background, a
  // stretched wall); null until then, or when d paints nothing. Drawn unturned, such a picture
  // is a plain copy instead of a resampling of its bucket's raster.
  CachedTexture* get_exact(const stage::Drawing& d, double sx, double sy, bool fast_edges = false);
  // The same for a picture drawn turned (or mirrored) with the linear part of `m` (its
  // translation aside), for the software compositor only: a still turned picture (a wreck at
  // an angle, a body lying where it fell) is then copied rather than resampled.
  CachedTexture* get_turned(const stage::Drawing& d, const stage::Matrix& m,
                            bool fast_edges = false);
  // Frames running that a picture must keep its exact scale to get a raster of its own: a still
  // picture drawn this many times looks as it does in a window that has shown it a while.
  static constexpr int kSteadyFrames = 3;
  // The silhouette of an entry on an SDL renderer (made on first call); null if it cannot be.
  const TextureSlot* white_of(const stage::Drawing& d, CachedTexture& e);

  // A pass over a frame's pictures that only gathers: while it lasts, a picture not in the cache
  // is noted (and null is returned) instead of rasterised there and then.
  void begin_prefetch() { prefetching_ = true; }
  // Ends the pass and rasterises every noted picture, on up to `threads` threads at once (the
  // rasters are the same as one by one). True when anything was noted: the pass's pictures were
  // then incomplete, and the frame is to be gathered again.
  bool end_prefetch(int threads);

  // Called once per drawn frame: ages entries and drops the stale ones.
  void end_frame();
  void clear();

  TextureMode mode() const { return mode_; }
  CacheStats stats() const;
  void reset_counters() { stats_.hits = stats_.misses = stats_.evictions = 0; }
  // 64 MB unless set: a busy day at 1920 x 1152 holds about half of that.
  void set_budget_bytes(size_t b) { budget_ = b; }
  size_t budget_bytes() const { return budget_; }
  // What counts against the budget now.
  size_t held_bytes() const;
  void set_max_age_frames(uint64_t f) { max_age_ = f; }
  int max_texture_size() const { return max_size_; }
  int page_width() const { return page_w_; }
  int page_height() const { return page_h_; }

 private:
  // How a drawing is rasterised: everything of a key but the drawing.
  struct Shape {
    int scale_q;  // raster scale in 1/4096 device pixels (bucketed) or 1/65536 (exact, turned)
    int blur;     // kExact, kTurned: an entry at the exact size (and turn) it is drawn at
    int scale_y_q = 0;
    int b_q = 0, c_q = 0;  // a turned entry's matrix: a = scale_q, b, c, d = scale_y_q
    bool fast = false;
    bool operator==(const Shape& o) const {
      return scale_q == o.scale_q && blur == o.blur && scale_y_q == o.scale_y_q && b_q == o.b_q &&
             c_q == o.c_q && fast == o.fast;
    }
  };
  static constexpr int kExact = -1, kTurned = -2;
  struct Key {
    std::string id;
    Shape s;
    bool operator==(const Key& o) const { return s == o.s && id == o.id; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.id) ^ (size_t(k.s.scale_q) * 0x9E3779B97F4A7C15ull) ^
             (size_t(k.s.scale_y_q) * 0xC2B2AE3D27D4EB4Full) ^ (size_t(k.s.blur + 2) << 17) ^
             (size_t(k.s.b_q) * 0x165667B19E3779F9ull) ^ (size_t(k.s.c_q) << 23) ^
             (size_t(k.s.fast) << 40);
    }
  };
  struct Streak {
    uint64_t first = 0, last = 0;  // frames
  };
  CachedTexture* adopt(Key key, Raster r, int blur_px);
  struct Request {
    Key key;
    const stage::Drawing* d;
    double sx, sy;
    int blur;
    stage::Matrix turn;  // a turned entry's matrix
  };
  Raster raster_of(const Request& q) const;
  CachedTexture* exact(const stage::Drawing& d, const Shape& shape, double sx, double sy,
                       const stage::Matrix& turn);
  std::vector<Request> requests_;  // noted by a prefetch pass, in the order it met them
  bool prefetching_ = false;
  // Entries found before, by drawing: a lookup without copying and hashing the id.
  struct MemoSlot {
    Shape s;
    CachedTexture* e;
  };
  struct Memo {
    std::string id;  // a drawing freed and another made at its address is told apart by this
    std::vector<MemoSlot> slots;
  };
  CachedTexture* recall(const stage::Drawing& d, const Shape& s);
  void remember(const stage::Drawing& d, const Key& k, CachedTexture* e);
  CachedTexture* found(CachedTexture& e);
  struct Page {
    SDL_Texture* tex = nullptr;  // null: given back, its place free for a new page
    ShelfPacker packer;
  };
  TextureSlot upload(std::vector<uint32_t>& px, int w, int h);
  void release(TextureSlot& s);
  void drop(CachedTexture& e);

  SDL_Renderer* renderer_;
  TextureMode mode_;
  // Lookups only: nothing walks this map in an order that reaches the picture.
  std::unordered_map<Key, std::unique_ptr<CachedTexture>, KeyHash> map_;
  std::unordered_map<Key, Streak, KeyHash> streaks_;      // exact scales asked for, not yet made
  std::unordered_map<const stage::Drawing*, Memo> memo_;  // emptied whenever an entry goes
  std::vector<Page> pages_;
  CacheStats stats_;
  uint64_t frame_ = 0;
  uint64_t max_age_ = 180;
  size_t budget_ = size_t(64) << 20;
  int max_size_ = 8192;
  int page_w_ = 2048, page_h_ = 2048;
};

}  // namespace render
