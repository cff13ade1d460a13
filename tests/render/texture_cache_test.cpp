// Atlas pages on an SDL renderer: made as pictures need them, shared while they fit, given
// back once every picture on them is gone, and their place reused without moving the others.
#include "render/texture_cache.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

stage::DrawingPtr square(const std::string& id, double side) {
  return stage::make_drawing(id, {0, 0, side, side}, [side](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, side, side);
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, 0.8);
    cairo_fill(cr);
  });
}

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

TEST(TextureCache, PagesComeAsNeededAndGoOnceEmptyWithoutMovingTheOthers) {
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  render::TextureCache cache(t.renderer, render::TextureMode::sdl_premultiplied, 128, 128);
  cache.set_max_age_frames(2);
  EXPECT_EQ(cache.stats().pages, 0);  // nothing drawn, nothing held

  // Two 100 x 100 pictures (102 with their gutter) cannot share a 128 x 128 page.
  auto a = square("a", 100), b = square("b", 100), small = square("small", 10);
  render::CachedTexture* ea = cache.get(*a, 1, 1, 0);
  render::CachedTexture* eb = cache.get(*b, 1, 1, 0);
  ASSERT_TRUE(ea && eb);
  EXPECT_EQ(ea->pic.page, 0);
  EXPECT_EQ(eb->pic.page, 1);
  EXPECT_NE(ea->pic.tex, eb->pic.tex);
  EXPECT_EQ(cache.stats().pages, 2);

  // Only b stays in use: a ages out and its page goes back; b keeps its page and place.
  const render::AtlasRect b_area = eb->pic.area;
  for (int i = 0; i < 4; ++i) {
    cache.get(*b, 1, 1, 0);
    cache.end_frame();
  }
  EXPECT_EQ(cache.stats().pages, 1);
  eb = cache.get(*b, 1, 1, 0);
  EXPECT_EQ(eb->pic.page, 1);
  EXPECT_EQ(eb->pic.area.x, b_area.x);
  EXPECT_EQ(eb->pic.area.y, b_area.y);

  // A new picture that does not fit b's page takes the freed place 0 again.
  render::CachedTexture* ea2 = cache.get(*a, 1, 1, 0);
  ASSERT_NE(ea2, nullptr);
  EXPECT_EQ(ea2->pic.page, 0);
  EXPECT_EQ(cache.stats().pages, 2);
  // A small one fits beside a on a page already there.
  render::CachedTexture* es = cache.get(*small, 1, 1, 0);
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(cache.stats().pages, 2);

  cache.clear();
  cache.end_frame();
  EXPECT_EQ(cache.stats().pages, 0);
}

// The budget counts what is held, atlas pages whole: over it, the oldest pictures go (never one
// the last frame drew) until four fifths of it are left.
TEST(TextureCache, TheBudgetCountsWhatIsHeldAndKeepsTheLastFrame) {
  render::TextureCache soft(nullptr, render::TextureMode::pixman);
  std::vector<stage::DrawingPtr> d;
  for (int i = 0; i < 6; ++i) d.push_back(square("s" + std::to_string(i), 62));  // 64 x 64
  const size_t one = 64 * 64 * 4;
  soft.set_budget_bytes(3 * one);
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(soft.get(*d[size_t(i)], 1, 1, 0), nullptr);
    soft.end_frame();
    EXPECT_LE(soft.held_bytes(), 3 * one) << "frame " << i;
  }
  EXPECT_EQ(soft.held_bytes(), 2 * one) << "down to four fifths: the two newest";
  // Everything one frame draws stays, over the budget or not.
  for (auto& p : d) soft.get(*p, 1, 1, 0);
  soft.end_frame();
  EXPECT_EQ(soft.held_bytes(), 6 * one);

  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  render::TextureCache gpu(t.renderer, render::TextureMode::sdl_premultiplied, 128, 128);
  gpu.set_budget_bytes(128 * 128 * 4);  // one page
  auto a = square("a", 100), b = square("b", 100), small = square("small", 10);
  gpu.get(*a, 1, 1, 0);
  gpu.get(*small, 1, 1, 0);  // beside a: a page holds little, but counts whole
  gpu.end_frame();
  EXPECT_EQ(gpu.held_bytes(), 128u * 128 * 4);
  gpu.get(*b, 1, 1, 0);  // a page of its own
  gpu.end_frame();
  EXPECT_EQ(gpu.stats().pages, 1) << "a's page went back";
  ASSERT_NE(gpu.get(*b, 1, 1, 0), nullptr);
  EXPECT_EQ(gpu.get(*b, 1, 1, 0)->pic.page, 1);
}

}  // namespace
