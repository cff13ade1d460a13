// A picture scaled far beyond any screen is rasterised at the most a texture holds.
#include <cairo.h>
#include <gtest/gtest.h>

#include "render/raster.h"

namespace {

TEST(RasterCap, AHugeScaleDrawsWithinTheLimits) {
  stage::DrawingPtr d = stage::make_drawing("square", {-50, -20, 100, 40}, [](cairo_t* cr) {
    cairo_rectangle(cr, -50, -20, 100, 40);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_fill(cr);
  });
  // A small texture limit keeps the test quick; the game's is 8192 a side.
  for (double scale : {1e6, 1e4, 300.0}) {
    render::Raster r = render::rasterize(*d, scale, 4, 512);
    ASSERT_FALSE(r.empty()) << scale;
    EXPECT_LE(r.w, 512) << scale;
    EXPECT_LE(r.h, 512) << scale;
    EXPECT_EQ(r.pixels.size(), size_t(r.w) * size_t(r.h));
    // Still the whole picture: the scale dropped, not the edges.
    EXPECT_NEAR(r.local_w(), 100, 100 * 0.1) << scale;
  }
  // An ordinary scale is left as asked.
  render::Raster small = render::rasterize(*d, 2);
  EXPECT_DOUBLE_EQ(small.scale, 2);
}

}  // namespace
