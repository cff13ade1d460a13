// The stage's drawing quality as the renderer draws it: low rasterises at the stage's own
// 800 x 480 scale and stretches, middle rasterises at the output's resolution, high adds the
// blur filters.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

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
  // The stripes, device x 200..280 at row 240: whole-pixel stripes at middle and high, a grey
  // wash at low (its raster had half a pixel per stripe).
  EXPECT_GT(contrast(middle, 204, 276, 240), 200);
  EXPECT_GT(contrast(high, 204, 276, 240), 200);
  EXPECT_LT(contrast(low, 204, 276, 240), 80);
  // The blurred block's left edge (device x 800): sharp without the filter, a ramp with it.
  const int y = 460;
  EXPECT_GT(middle.grey(798, y), 240);
  EXPECT_LT(middle.grey(802, y), 15);
  EXPECT_GT(low.grey(798, y), 240);
  const int ramp = high.grey(800, y);
  EXPECT_GT(ramp, 40);
  EXPECT_LT(ramp, 215) << "the blur spreads the edge";
  EXPECT_NE(low.px, middle.px);
  EXPECT_NE(middle.px, high.px);
}

}  // namespace
