// The stage's drawing quality as the renderer draws it: every level rasterises at the output's
// resolution; low antialiases outlines the fast way, middle the fine way, high adds the blur
// filters.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/renderer.h"
#include "stage/stage.h"

namespace {

using Q = stage::Stage::Quality;

// Fine stripes (detail that only a full-resolution raster keeps) and a blurred block.
std::shared_ptr<stage::Stage> scene() {
  auto s = stage::Stage::create();
  auto stripes = stage::DisplayObject::make(
      "stripes", stage::make_drawing("q/stripes", {0, 0, 40, 40}, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < 40; ++i) {
          cairo_rectangle(cr, i, 0, 0.5, 40);  // half a stage pixel: a whole device pixel at 2x
          cairo_fill(cr);
        }
      }));
  stripes->set_position(100, 100);
  s->add_child(stripes);
  auto block = stage::DisplayObject::make(
      "block", stage::make_drawing("q/block", {0, 0, 60, 60}, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 60, 60);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
      }));
  block->set_position(400, 200);
  block->set_blur_x(20);
  s->add_child(block);
  // A disc: its outline is where the two ways of antialiasing part.
  auto disc = stage::DisplayObject::make(
      "disc", stage::make_drawing("q/disc", {-30, -30, 60, 60}, [](cairo_t* cr) {
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
      }));
  disc->set_position(600, 100);
  s->add_child(disc);
  return s;
}

struct Picture {
  std::vector<uint32_t> px;
  int w = 0;
  int grey(int x, int y) const { return int(px[size_t(y) * w + x] & 255); }
};

Picture draw(Q q) {
  auto s = scene();
  s->set_quality(q);
  auto r = render::Renderer::headless(1600, 960);
  r->set_background(0xFFFFFF);
  r->draw(*s);
  SDL_Surface* sf = r->read_pixels();
  Picture p;
  p.w = sf->w;
  for (int y = 0; y < sf->h; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sf->pixels) + y * sf->pitch);
    p.px.insert(p.px.end(), row, row + sf->w);
  }
  SDL_FreeSurface(sf);
  return p;
}

// How far apart neighbouring pixels of a row run are: high for crisp stripes, low for smeared.
int contrast(const Picture& p, int x0, int x1, int y) {
  int most = 0;
  for (int x = x0; x < x1; ++x) most = std::max(most, std::abs(p.grey(x, y) - p.grey(x + 1, y)));
  return most;
}

TEST(DrawingQuality, ThreeLevelsDrawThreeDifferentPictures) {
  const Picture low = draw(Q::low), middle = draw(Q::middle), high = draw(Q::high);
  // The stripes, device x 200..280 at row 240: whole-pixel stripes at every level (a raster at
  // the stage's own scale would have had half a pixel per stripe, a grey wash).
  EXPECT_GT(contrast(low, 204, 276, 240), 200);
  EXPECT_GT(contrast(middle, 204, 276, 240), 200);
  EXPECT_GT(contrast(high, 204, 276, 240), 200);
  // The blurred block's left edge (device x 800): sharp without the filter, a ramp with it.
  const int y = 460;
  EXPECT_GT(middle.grey(798, y), 240);
  EXPECT_LT(middle.grey(802, y), 15);
  EXPECT_GT(low.grey(798, y), 240);
  const int ramp = high.grey(800, y);
  EXPECT_GT(ramp, 40);
  EXPECT_LT(ramp, 215) << "the blur spreads the edge";
  EXPECT_LT(low.grey(802, y), 15);
  EXPECT_NE(middle.px, high.px);
  // Low and middle part only on the disc's outline (centre device 1200, 200, radius 60).
  int differ = 0;
  for (size_t i = 0; i < low.px.size(); ++i) {
    if (low.px[i] == middle.px[i]) continue;
    ++differ;
    const double x = double(i % size_t(low.w)) + 0.5 - 1200,
                 y = double(i / size_t(low.w)) + 0.5 - 200;
    ASSERT_NEAR(std::hypot(x, y), 60, 1.5)
        << "pixel " << i % size_t(low.w) << "," << i / size_t(low.w);
  }
  EXPECT_GT(differ, 0);
}

}  // namespace
