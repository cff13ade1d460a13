// Atlas pages on an SDL renderer: made as pictures need them, shared while they fit, given
// back once every picture on them is gone, and their place reused without moving the others.
#include "render/texture_cache.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
