#include "render/texture_cache.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace render {

namespace {

// Blending premultiplied colour: src + dst * (1 - src alpha), for colour and alpha alike.
SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The box of texels with any coverage, grown by one texel so that filtering at its edge still
// reads the transparent neighbours; the whole raster if it is all transparent.
AtlasRect content_of(const Raster& r) {
  int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
  for (int y = 0; y < r.h; ++y) {
    const uint32_t* row = r.pixels.data() + size_t(y) * r.w;
    int first = 0;
    while (first < r.w && !(row[first] >> 24)) ++first;
    if (first == r.w) continue;
    int last = r.w - 1;
    while (!(row[last] >> 24)) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return AtlasRect{0, 0, r.w, r.h};
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(r.w - 1, x1 + 1), y1 = std::min(r.h - 1, y1 + 1);
  return AtlasRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A large box of fully opaque texels, or an empty one: rows are taken while the opaque span they
// share stays at least half the content's width, and the largest such box is kept. A picture
// copied over the frame can simply replace the frame's pixels there.
AtlasRect opaque_of(const Raster& r, const AtlasRect& content) {
  AtlasRect best{0, 0, 0, 0};
  const int x_end = content.x + content.w, least = std::max(1, content.w / 2);
  int top = 0, lo = 0, hi = 0;  // the run of rows so far and the span they share
  bool running = false;
  for (int y = content.y; y < content.y + content.h; ++y) {
    // This row's longest span of opaque texels.
    const uint32_t* row = r.pixels.data() + size_t(y) * r.w;
    int l = 0, h = 0;
    for (int x = content.x; x < x_end;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int e = x;
      while (e < x_end && (row[e] >> 24) == 255) ++e;
      if (e - x > h - l) l = x, h = e;
      x = e;
    }
    const int nlo = running ? std::max(lo, l) : l, nhi = running ? std::min(hi, h) : h;
    if (nhi - nlo >= least) {
      if (!running) top = y;
      running = true, lo = nlo, hi = nhi;
    } else if (h - l >= least) {
      running = true, top = y, lo = l, hi = h;  // a new run from this row
    } else {
      running = false;
    }
    if (running && long(hi - lo) * (y - top + 1) > long(best.w) * best.h)
      best = AtlasRect{lo, top, hi - lo, y - top + 1};
  }
  return best;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, TextureMode mode, int page_w, int page_h)
    : renderer_(r), mode_(mode) {
  SDL_RendererInfo info;
  if (r && SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0)
    max_size_ = std::min({max_size_, info.max_texture_width, info.max_texture_height});
  page_w_ = std::min(page_w, max_size_), page_h_ = std::min(page_h, max_size_);
}

TextureCache::~TextureCache() {
  clear();
  for (Page& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

int TextureCache::bucket_of(double scale, double base) {
  if (!(scale > 0) || !(base > 0)) return 0;
  int b = int(std::lround(std::log2(scale / base) * 8));
  return std::clamp(b, -64, 40);
}

double TextureCache::bucket_scale(int bucket, double base) {
  return base * std::exp2(bucket / 8.0);
}

TextureSlot TextureCache::upload(std::vector<uint32_t>& px, int w, int h) {
  TextureSlot s;
  if (mode_ == TextureMode::sdl_premultiplied && w + 2 <= page_w_ && h + 2 <= page_h_) {
    // Onto an atlas page, inside a one-texel transparent gutter so that filtering at the
    // picture's edge never reads a neighbour.
    const int gw = w + 2, gh = h + 2;
    std::optional<AtlasRect> area;
    size_t page = 0;
    for (; page < pages_.size() && !area; ++page)
      if (pages_[page].tex) area = pages_[page].packer.alloc(gw, gh);
    if (area) {
      --page;
    } else {
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, page_w_, page_h_);
      if (!t) return s;
      SDL_SetTextureBlendMode(t, premultiplied_blend());
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      // A page given back earlier keeps its place, so that other pages' numbers hold.
      page = 0;
      while (page < pages_.size() && pages_[page].tex) ++page;
      if (page == pages_.size()) pages_.push_back(Page{nullptr, ShelfPacker(page_w_, page_h_)});
      pages_[page] = Page{t, ShelfPacker(page_w_, page_h_)};
      area = pages_[page].packer.alloc(gw, gh);
      if (!area) return s;
    }
    // The picture, then the transparent gutter around it (the area may hold an old picture's
    // texels): no padded copy of the raster.
    SDL_Texture* tex = pages_[page].tex;
    SDL_Rect inner{area->x + 1, area->y + 1, w, h};
    SDL_UpdateTexture(tex, &inner, px.data(), w * 4);
    const std::vector<uint32_t> zeros(size_t(std::max(gw, gh)), 0);
    const SDL_Rect edges[4] = {{area->x, area->y, gw, 1},
                               {area->x, area->y + gh - 1, gw, 1},
                               {area->x, area->y + 1, 1, h},
                               {area->x + gw - 1, area->y + 1, 1, h}};
    for (const SDL_Rect& e : edges) SDL_UpdateTexture(tex, &e, zeros.data(), e.w * 4);
    const float pw = float(page_w_), ph = float(page_h_);
    s.tex = pages_[page].tex, s.page = int(page), s.area = *area;
    s.u0 = (area->x + 1) / pw, s.v0 = (area->y + 1) / ph;
    s.u1 = (area->x + 1 + w) / pw, s.v1 = (area->y + 1 + h) / ph;
    return s;
  }
  // A texture of its own: wider than a page, or for a renderer without premultiplied blending.
  if (mode_ == TextureMode::sdl_straight) to_straight_alpha(px, w, h);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return s;
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(
      t, mode_ == TextureMode::sdl_premultiplied ? premultiplied_blend() : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  s.tex = t;
  return s;
}

CachedTexture* TextureCache::found(CachedTexture& e) {
  // The gathering pass and the pass that first uses a prefetched picture are not hits.
  if (!prefetching_ && !e.fresh) ++stats_.hits;
  if (!prefetching_) e.fresh = false;
  e.last_used = frame_;
  return e.w > 0 ? &e : nullptr;
}

CachedTexture* TextureCache::recall(const stage::Drawing& d, const Shape& shape) {
  auto it = memo_.find(&d);
  if (it == memo_.end() || it->second.id != d.id) return nullptr;
  for (const MemoSlot& m : it->second.slots)
    if (m.s == shape) return m.e;
  return nullptr;
}

void TextureCache::remember(const stage::Drawing& d, const Key& k, CachedTexture* e) {
  Memo& m = memo_[&d];
  if (m.id != d.id) m = Memo{d.id, {}};
  m.slots.push_back(MemoSlot{k.s, e});
}

CachedTexture* TextureCache::get(const stage::Drawing& d, double scale, double base, int blur_px,
                                 bool fast_edges) {
  int bucket = bucket_of(scale, base);
  double s = bucket_scale(bucket, base);
  const Shape shape{int(std::lround(s * 4096)), blur_px, 0, 0, 0, fast_edges};
  if (CachedTexture* e = recall(d, shape)) return found(*e);
  Key key{d.id, shape};
  auto it = map_.find(key);
  if (it != map_.end()) {
    remember(d, key, it->second.get());
    return found(*it->second);
  }
  Request q{key, &d, s, s, blur_px, {}};
  if (prefetching_) {
    if (std::none_of(requests_.begin(), requests_.end(),
                     [&](const Request& r) { return r.key == key; }))
      requests_.push_back(q);
    return nullptr;
  }
  ++stats_.misses;
  CachedTexture* e = adopt(key, raster_of(q), blur_px);
  remember(d, key, map_[key].get());
  return e;
}

CachedTexture* TextureCache::get_exact(const stage::Drawing& d, double sx, double sy,
                                       bool fast_edges) {
  if (!(sx > 0) || !(sy > 0) || sx > 64 || sy > 64) return nullptr;
  const int sx_q = int(std::lround(sx * 65536)), sy_q = int(std::lround(sy * 65536));
  return exact(d, Shape{sx_q, kExact, sy_q, 0, 0, fast_edges}, sx_q / 65536.0, sy_q / 65536.0, {});
}

CachedTexture* TextureCache::get_turned(const stage::Drawing& d, const stage::Matrix& m,
                                        bool fast_edges) {
  if (mode_ != TextureMode::pixman) return nullptr;
  for (double v : {m.a, m.b, m.c, m.d})
    if (!(std::abs(v) <= 64)) return nullptr;
  auto q = [](double v) { return int(std::lround(v * 65536)); };
  const Shape shape{q(m.a), kTurned, q(m.d), q(m.b), q(m.c), fast_edges};
  const stage::Matrix turn{shape.scale_q / 65536.0,
                           shape.b_q / 65536.0,
                           shape.c_q / 65536.0,
                           shape.scale_y_q / 65536.0,
                           0,
                           0};
  return exact(d, shape, turn.max_scale(), turn.max_scale(), turn);
}

// An entry at the size (and turn) a picture is drawn at, made once it has kept it a while.
CachedTexture* TextureCache::exact(const stage::Drawing& d, const Shape& shape, double sx,
                                   double sy, const stage::Matrix& turn) {
  if (CachedTexture* e = recall(d, shape)) return found(*e);
  Key key{d.id, shape};
  auto it = map_.find(key);
  if (it != map_.end()) {
    remember(d, key, it->second.get());
    return found(*it->second);
  }
  // Asked for on a few frames running: worth a raster of its own.
  Streak& st = streaks_[key];
  if (st.first == 0 || st.last < frame_) st.first = frame_ + 1;
  st.last = frame_ + 1;
  if (st.last - st.first < kSteadyFrames - 1) return nullptr;
  streaks_.erase(key);
  // An upright picture's bucket rasters go at the end of a frame that no longer uses them (a
  // turned one's stay: other pictures of the same drawing, turned otherwise, still use them).
  if (shape.blur == kExact)
    if (auto m = memo_.find(&d); m != memo_.end() && m->second.id == d.id)
      for (const MemoSlot& slot : m->second.slots)
        if (slot.s.blur == 0 && slot.s.scale_y_q == 0 && slot.s.fast == shape.fast)
          slot.e->superseded = true;
  Request q{key, &d, sx, sy, 0, turn};
  if (prefetching_) {
    requests_.push_back(q);
    return nullptr;
  }
  ++stats_.misses;
  CachedTexture* e = adopt(key, raster_of(q), 0);
  remember(d, key, map_[key].get());
  return e;
}

Raster TextureCache::raster_of(const Request& q) const {
  if (q.key.s.blur == kTurned) return rasterize_turned(*q.d, q.turn, max_size_, q.key.s.fast);
  return rasterize(*q.d, q.sx, q.blur, max_size_, q.sy, q.key.s.fast);
}

bool TextureCache::end_prefetch(int threads) {
  prefetching_ = false;
  if (requests_.empty()) return false;
  std::vector<Request> requests = std::move(requests_);
  requests_.clear();
  // A drawing about to get a raster of its own size no longer needs its bucket rasters: the
  // frame is gathered again, and they go before the new raster is made, not after.
  std::vector<Key> superseded;
  for (const Request& q : requests) {
    if (q.key.s.blur != kExact) continue;
    auto m = memo_.find(q.d);
    if (m == memo_.end() || m->second.id != q.d->id) continue;
    for (const MemoSlot& slot : m->second.slots)
      if (slot.e->superseded) superseded.push_back(Key{q.d->id, slot.s});
  }
  for (const Key& k : superseded) {
    auto it = map_.find(k);
    if (it == map_.end()) continue;
    drop(*it->second);
    map_.erase(it);
    ++stats_.evictions;
  }
  stats_.entries = map_.size();
  // In runs of at most about 8 MB of pixels, so that a frame of new pictures does not hold
  // all its rasters at once before they go to the pages.
  constexpr double kRunBytes = 8 << 20;
  for (size_t first = 0; first < requests.size();) {
    size_t last = first;
    double bytes = 0;
    while (last < requests.size() && (last == first || bytes < kRunBytes)) {
      const Request& q = requests[last++];
      bytes += (q.d->bounds.w * q.sx + 2) * (q.d->bounds.h * q.sy + 2) * 4;
    }
    std::vector<Raster> rasters(last - first);
    std::atomic<size_t> next{first};
    auto work = [&] {
      for (size_t i; (i = next++) < last;) {
        rasters[i - first] = raster_of(requests[i]);
      }
    };
    std::vector<std::thread> helpers;
    const size_t n = std::min(last - first, size_t(std::max(1, threads)));
    for (size_t t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    // Into the cache (and onto the renderer's pages) in the order the pass met them.
    for (size_t i = first; i < last; ++i) {
      ++stats_.misses;
      adopt(requests[i].key, std::move(rasters[i - first]), requests[i].blur);
      if (auto it = map_.find(requests[i].key); it != map_.end()) it->second->fresh = true;
    }
    first = last;
  }
  return true;
}

CachedTexture* TextureCache::adopt(Key key, Raster r, int blur_px) {
  auto e = std::make_unique<CachedTexture>();
  e->last_used = frame_;
  e->blur = blur_px;
  e->fast_edges = key.s.fast;
  if (!r.empty()) {
    e->w = r.w, e->h = r.h, e->scale = r.scale, e->scale_y = r.scale_y;
    e->origin_x = r.origin_x, e->origin_y = r.origin_y;
    e->local_from_texel = r.local_from_texel;
    e->bytes = size_t(r.w) * r.h * 4;
    e->content = content_of(r);
    e->opaque = opaque_of(r, e->content);
    if (mode_ == TextureMode::pixman) {
      e->pixels = std::move(r.pixels);
      e->image = pixman_image_create_bits(PIXMAN_a8r8g8b8, e->w, e->h, e->pixels.data(), e->w * 4);
    } else {
      e->pic = upload(r.pixels, r.w, r.h);
    }
    if (!e->image && !e->pic.tex) e->w = e->h = 0, e->bytes = 0;
  }
  stats_.bytes += e->bytes;
  CachedTexture* out = e->w > 0 ? e.get() : nullptr;
  map_[std::move(key)] = std::move(e);
  stats_.entries = map_.size();
  return out;
}

const TextureSlot* TextureCache::white_of(const stage::Drawing& d, CachedTexture& e) {
  if (e.white.tex) return &e.white;
  if (!e.pic.tex) return nullptr;
  // Rasterise again rather than keep every picture's pixels around for the rare tinted use.
  Raster r = rasterize(d, e.scale, e.blur, max_size_, e.scale_y, e.fast_edges);
  if (r.w != e.w || r.h != e.h) return nullptr;
  std::vector<uint32_t> px = silhouette(r);
  e.white = upload(px, e.w, e.h);
  if (!e.white.tex) return nullptr;
  e.bytes += size_t(e.w) * e.h * 4;
  stats_.bytes += size_t(e.w) * e.h * 4;
  return &e.white;
}

void TextureCache::release(TextureSlot& s) {
  if (!s.tex) return;
  if (s.page >= 0)
    pages_[size_t(s.page)].packer.release(s.area);
  else
    SDL_DestroyTexture(s.tex);
  s = TextureSlot{};
}

void TextureCache::drop(CachedTexture& e) {
  memo_.clear();
  if (e.image) pixman_image_unref(e.image);
  e.image = nullptr;
  release(e.pic);
  release(e.white);
  stats_.bytes -= std::min(stats_.bytes, e.bytes);
  e.pixels = {};
  e.w = e.h = 0, e.bytes = 0;
}

void TextureCache::end_frame() {
  ++frame_;
  // Streaks broken last frame are forgotten (erasing only: the order of the walk is immaterial).
  for (auto it = streaks_.begin(); it != streaks_.end();)
    it = it->second.last < frame_ ? streaks_.erase(it) : std::next(it);
  // Stale pictures (an old text, a scale no longer used) go after a few seconds.
  for (auto it = map_.begin(); it != map_.end();) {
    const CachedTexture& e = *it->second;
    if (frame_ - e.last_used > max_age_ || (e.superseded && e.last_used + 1 < frame_)) {
      drop(*it->second);
      it = map_.erase(it);
      ++stats_.evictions;
    } else {
      ++it;
    }
  }
  if (held_bytes() > budget_) {
    // Oldest first, down to four fifths of the budget; what the last frame drew stays. (The
    // order of entries used on the same frame does not reach the picture: they all go or stay
    // by what they free.)
    std::vector<std::pair<uint64_t, Key>> order;
    for (auto& [k, v] : map_)
      if (v->last_used + 1 < frame_) order.push_back({v->last_used, k});
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) {
      return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
    });
    for (auto& [used, k] : order) {
      if (held_bytes() <= budget_ * 4 / 5) break;
      auto it = map_.find(k);
      drop(*it->second);
      map_.erase(it);
      ++stats_.evictions;
    }
  }
  stats_.entries = map_.size();
  // A page that holds nothing any more goes back to the renderer.
  for (Page& p : pages_)
    if (p.tex && p.packer.empty()) {
      SDL_DestroyTexture(p.tex);
      p.tex = nullptr;
    }
}

size_t TextureCache::held_bytes() const {
  if (mode_ != TextureMode::sdl_premultiplied) return stats_.bytes;
  size_t bytes = 0;
  for (const Page& p : pages_)
    if (p.tex && !p.packer.empty()) bytes += size_t(page_w_) * page_h_ * 4;
  for (const auto& [k, v] : map_) {
    if (v->pic.tex && v->pic.page < 0) bytes += size_t(v->w) * v->h * 4;
    if (v->white.tex && v->white.page < 0) bytes += size_t(v->w) * v->h * 4;
  }
  return bytes;
}

void TextureCache::clear() {
  for (auto& [k, v] : map_) drop(*v);
  map_.clear();
  streaks_.clear();
  memo_.clear();
  stats_.entries = 0;
  stats_.bytes = 0;
}

CacheStats TextureCache::stats() const {
  CacheStats s = stats_;
  s.pages = 0;
  for (const Page& p : pages_) s.pages += p.tex != nullptr;
  return s;
}

}  // namespace render
