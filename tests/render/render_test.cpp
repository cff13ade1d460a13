// The renderer's picture: where shapes land, what colour transforms do to them, the letterbox.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "render/renderer.h"
#include "stage/stage.h"

namespace {

using stage::DisplayObject;

struct Rgb {
  int r, g, b;
};

// A square of side `side` centred on its registration point.
stage::DrawingPtr square(const std::string& id, double side, uint32_t rgb) {
  // The callback copies side and rgb, since it may run long after this function has returned. The
  // id stands for the picture in the texture cache: the cache test gets one raster from two
  // separate drawings that share an id. So give squares of another side or colour another id
  // within one test.
  return stage::make_drawing(id, {-side / 2, -side / 2, side, side}, [=](cairo_t* cr) {
    cairo_rectangle(cr, -side / 2, -side / 2, side, side);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                         (rgb & 255) / 255.0);
    cairo_fill(cr);
  });
}

// One headless output, one stage and the last frame read back. Call add(), then draw(), then at():
// at() reads the surface draw() stored, which is null before the first draw(), and later changes
// to the stage show only after another draw().
class Picture {
 public:
  // White stage and black bars, so that a sample tells background from letterbox.
  Picture(int w, int h) : r_(render::Renderer::headless(w, h)), stage_(stage::Stage::create()) {
    r_->set_background(0xFFFFFF);
    r_->set_bar_color(0x000000);
  }
  ~Picture() {
    if (shot_) SDL_FreeSurface(shot_);
  }
  stage::Stage& stage() { return *stage_; }
  render::Renderer& renderer() { return *r_; }
  // A null drawing makes a bare container, which the parent tests use. The returned object is the
  // one on the stage, so a test can go on changing it between draws.
  std::shared_ptr<DisplayObject> add(stage::DrawingPtr d, double x, double y) {
    auto o = DisplayObject::make("", std::move(d));
    o->set_position(x, y);
    stage_->add_child(o);
    return o;
  }
  void draw() {
    r_->draw(*stage_);
    r_->present();
    // A test may draw several times; the previous shot has to go before the pointer is
    // overwritten.
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = r_->read_pixels();
    // ASSERT needs a void function and returns only from draw(), so the calling test still runs on
    // after a failure here.
    ASSERT_NE(shot_, nullptr);
  }
  Rgb at(int x, int y) const {
    // pitch counts bytes and may include padding, so the row step is pitch / 4 pixels rather than
    // the width. Coordinates are output pixels, equal to stage units only at 800 x 480, and are
    // not range-checked.
    uint32_t p = static_cast<uint32_t*>(shot_->pixels)[y * (shot_->pitch / 4) + x];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }

 private:
  std::unique_ptr<render::Renderer> r_;
  std::shared_ptr<stage::Stage> stage_;
  // Owned here and freed by hand. The unique_ptr member makes the class uncopyable, so no second
  // Picture can free it again.
  SDL_Surface* shot_ = nullptr;
};

void expect_near(Rgb got, Rgb want, int tol, const char* what) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
}

const Rgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST(Render, RotatedScaledSquareLandsWhereItShould) {
  Picture p(800, 480);
  auto sq = p.add(square("red40", 40, 0xFF0000), 200, 150);
  sq->set_rotation(45);
  sq->set_scale(1.5, 1.5);  // half-diagonal 42.4
  p.draw();
  // The diamond holds the points where |dx| + |dy| is under 42.4: 38 is inside, 50 and 27 + 27 =
  // 54 are outside. Without the rotation the scaled square would reach 30 each way and cover (27,
  // 27).
  expect_near(p.at(200, 150), kRed, 2, "centre");
  expect_near(p.at(200 + 38, 150), kRed, 2, "a corner of the diamond, right");
  expect_near(p.at(200, 150 - 38), kRed, 2, "a corner of the diamond, up");
  // Inside the unrotated square but outside the diamond.
  expect_near(p.at(200 + 27, 150 + 27), kWhite, 2, "where an unrotated corner would be");
  expect_near(p.at(200 + 50, 150), kWhite, 2, "beyond the corner");
}

TEST(Render, ChildFollowsRotatedScaledParent) {
  Picture p(800, 480);
  auto parent = p.add(nullptr, 400, 240);
  parent->set_rotation(90);
  parent->set_scale(2, 2);
  auto child = DisplayObject::make("", square("red10", 10, 0xFF0000));
  // The offset (30, 0) doubles to (60, 0) and turns to (0, 60), as y grows downwards: device (400,
  // 300).
  child->set_position(30, 0);  // 90 degrees clockwise: straight down, times two
  parent->add_child(child);
  p.draw();
  expect_near(p.at(400, 300), kRed, 2, "child at parent-space (30, 0)");
  expect_near(p.at(460, 240), kWhite, 2, "where it would be unrotated");
}

TEST(Render, HiddenAndTransparentObjectsDrawNothing) {
  Picture p(800, 480);
  p.add(square("red20", 20, 0xFF0000), 100, 100)->set_visible(false);
  p.add(square("red20", 20, 0xFF0000), 200, 100)->set_alpha(0);
  p.draw();
  // Tolerance 0: even a faint trace of the object fails.
  expect_near(p.at(100, 100), kWhite, 0, "invisible");
  expect_near(p.at(200, 100), kWhite, 0, "alpha 0");
}

TEST(Render, LaterChildrenDrawOnTop) {
  Picture p(800, 480);
  p.add(square("red20", 20, 0xFF0000), 100, 100);
  p.add(square("blue20", 20, 0x0000FF), 110, 100);
  p.draw();
  // Red covers x 90 to 110 and blue 100 to 120, so 93 is red alone and 105 lies in the overlap.
  expect_near(p.at(93, 100), kRed, 2, "only red");
  expect_near(p.at(105, 100), {0, 0, 255}, 2, "blue over red");
}

struct ColourCase {
  const char* what;
  uint32_t fill;
  // Brightness multiplies each channel and clamps at 255: 0xC0 is 192, times 1.5 is 288, so 255.
  double alpha, brightness;
  uint32_t tint;
  // The share of the tint in the mix. For the flash case red is 32 * 0.25 + 255 * 0.75 = 199.
  double tint_amount;
  Rgb want;
};

class RenderColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RenderColour, ColourTransformOnWhite) {
  const ColourCase& c = GetParam();
  Picture p(800, 480);
  auto o = p.add(square("sq" + std::to_string(c.fill), 40, c.fill), 400, 240);
  o->set_alpha(c.alpha);
  o->set_brightness(c.brightness);
  o->set_tint(c.tint, c.tint_amount);
  p.draw();
  expect_near(p.at(400, 240), c.want, 3, c.what);
  expect_near(p.at(460, 240), kWhite, 0, "outside stays background");
}

// Cases are named by index because gtest names can't hold the spaces and commas in `what`.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderColour,
    ::testing::Values(
        ColourCase{"plain", 0xFF0000, 1, 1, 0, 0, {255, 0, 0}},
        ColourCase{"half alpha over white", 0xFF0000, 0.5, 1, 0, 0, {255, 128, 128}},
        ColourCase{"darker", 0x808080, 1, 0.5, 0, 0, {64, 64, 64}},
        ColourCase{"brighter", 0x404040, 1, 2, 0, 0, {128, 128, 128}},
        ColourCase{"brighter, clamped", 0xC08040, 1, 1.5, 0, 0, {255, 192, 96}},
        ColourCase{"full tint", 0xFF0000, 1, 1, 0x0000FF, 1, {0, 0, 255}},
        ColourCase{"half tint", 0xFF0000, 1, 1, 0x00FF00, 0.5, {128, 128, 0}},
        ColourCase{"white tint, flash", 0x204060, 1, 1, 0xFFFFFF, 0.75, {199, 207, 215}},
        ColourCase{"tint and half alpha", 0x000000, 0.5, 1, 0xFF0000, 1, {255, 128, 128}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Render, ParentColourTransformReachesChildren) {
  Picture p(800, 480);
  auto parent = p.add(nullptr, 0, 0);
  parent->set_alpha(0.5);
  parent->set_tint(0x0000FF, 1);
  auto child = DisplayObject::make("", square("red20", 20, 0xFF0000));
  child->set_position(300, 300);
  // The order shows in the result: with the parent's tint first, this would halve the blue and
  // give about (128, 128, 191).
  child->set_brightness(0.5);
  parent->add_child(child);
  p.draw();
  // The child's darkening is undone by the parent's full tint; then half alpha over white.
  expect_near(p.at(300, 300), {128, 128, 255}, 3, "tinted blue at half alpha");
}

TEST(Render, HorizontalBlurSpreadsSidewaysOnly) {
  Picture p(800, 480);
  auto o = p.add(square("black40", 40, 0x000000), 400, 240);
  o->set_blur_x(10);
  p.draw();
  // The left edge is at x = 380, so these sample 2 pixels inside and 3 outside. The vertical
  // checks below use the middle column, 20 pixels from either side edge, where the sideways blur
  // hardly reaches.
  Rgb inside_edge = p.at(400 - 20 + 2, 240), outside_edge = p.at(400 - 20 - 3, 240);
  EXPECT_GT(inside_edge.r, 20) << "the edge softens inwards";
  EXPECT_LT(outside_edge.r, 245) << "and spreads outwards";
  expect_near(p.at(400, 240 - 18), kBlack, 3, "top edge stays sharp");
  expect_near(p.at(400, 240 - 22), kWhite, 3, "nothing spreads upwards");
}

TEST(Render, StageIsLetterboxedIntoAWideOutput) {
  Picture p(1000, 480);  // scale 1, 100 pixel bars left and right
  // Stage x lands at device x + 100 and y is unchanged, so 10 becomes 110 and 790 becomes 890.
  p.add(square("red20", 20, 0xFF0000), 10, 10);
  p.add(square("red20", 20, 0xFF0000), 790, 470);
  p.draw();
  expect_near(p.at(50, 240), kBlack, 0, "left bar");
  expect_near(p.at(950, 240), kBlack, 0, "right bar");
  expect_near(p.at(110, 10), kRed, 2, "stage (10, 10)");
  expect_near(p.at(890, 470), kRed, 2, "stage (790, 470)");
  expect_near(p.at(902, 470), kBlack, 0, "the square is clipped at the stage's edge");
  expect_near(p.at(500, 240), kWhite, 0, "stage background");
}

TEST(Render, LargeOutputRastersAtDeviceResolution) {
  // At 1920 x 1152 (scale 2.4) an edge at stage x = 100.5 falls at device 241.2: crisp art makes
  // that a one-pixel step; an enlarged 800 x 480 bitmap would smear it over three pixels.
  Picture p(1920, 1152);
  auto o = p.add(stage::make_drawing("edge", {0, 0, 100, 100},
                                     [](cairo_t* cr) {
                                       // The fill starts half a unit inside the bounds, so the
                                       // edge under test is one cairo draws, not the border of the
                                       // raster.
                                       cairo_rectangle(cr, 0.5, 0, 99.5, 100);
                                       cairo_set_source_rgb(cr, 0, 0, 0);
                                       cairo_fill(cr);
                                     }),
                 100, 100);
  p.draw();
  EXPECT_GT(p.at(240, 400).r, 240) << "left of the edge";
  EXPECT_LT(p.at(242, 400).r, 12) << "right of the edge";
  // Pixel 241 spans 241 to 242 and the black starts at 241.2: 80 percent covered, so a grey near
  // 51.
  EXPECT_LT(p.at(241, 400).r, 100) << "the edge pixel is mostly covered";
  EXPECT_GT(p.at(241, 400).r, 20);
}

TEST(Render, TextureCacheRastersOncePerScaleBucket) {
  Picture p(800, 480);
  auto o = p.add(square("cached", 20, 0xFF0000), 100, 100);
  p.add(square("cached", 20, 0xFF0000), 200, 100);  // same picture, same bucket
  p.draw();
  // The counts run on across frames: misses staying at 1 after the second draw means nothing was
  // rastered again.
  auto s1 = p.renderer().cache_stats();
  EXPECT_EQ(s1.misses, 1u);
  EXPECT_EQ(s1.hits, 1u);
  EXPECT_EQ(s1.entries, 1u);
  o->set_x(300);  // moving and a tiny scale change stay in the bucket
  o->set_scale(1.02, 1.02);
  p.draw();
  EXPECT_EQ(p.renderer().cache_stats().misses, 1u);
  o->set_scale(2, 2);
  p.draw();
  EXPECT_EQ(p.renderer().cache_stats().misses, 2u);
  // The other object still draws at scale 1, so both rasters are held.
  EXPECT_EQ(p.renderer().cache_stats().entries, 2u);
}

TEST(Letterbox, MapsOutputToStageAndBack) {
  // The smaller of w / 800 and h / 480 wins and the rest is split into two equal bars: 1920 x 1080
  // gives min(2.4, 2.25) = 2.25, a stage 1800 wide and 60 on each side.
  struct Case {
    int w, h;
    double scale, ox, oy;
  } cases[] = {{800, 480, 1, 0, 0},     {1920, 1152, 2.4, 0, 0}, {1000, 480, 1, 100, 0},
               {800, 800, 1, 0, 160},   {400, 240, 0.5, 0, 0},   {1920, 1080, 2.25, 60, 0},
               {2560, 1600, 3.2, 0, 32}};
  for (auto& c : cases) {
    auto lb = render::Letterbox::fit(c.w, c.h);
    EXPECT_DOUBLE_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(lb.ox, c.ox) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(lb.oy, c.oy) << c.w << "x" << c.h;
    auto tl = lb.to_stage(c.ox, c.oy);
    EXPECT_NEAR(tl.x, 0, 1e-9);
    EXPECT_NEAR(tl.y, 0, 1e-9);
    auto br = lb.to_stage(c.ox + 800 * c.scale, c.oy + 480 * c.scale);
    EXPECT_NEAR(br.x, 800, 1e-9);
    EXPECT_NEAR(br.y, 480, 1e-9);
    // At 800 x 800 this point lies in the top bar, at stage y = 45 - 160 = -115. The round trip
    // holds only if to_stage doesn't clamp to the stage.
    auto back = lb.to_device(lb.to_stage(123, 45));
    EXPECT_NEAR(back.x, 123, 1e-9);
    EXPECT_NEAR(back.y, 45, 1e-9);
  }
  // Points in the bars fall outside the stage.
  EXPECT_LT(render::Letterbox::fit(1000, 480).to_stage(50, 10).x, 0);
}

}  // namespace

namespace {

TEST(RenderObjectPng, FramesTheObjectByItsBounds) {
  auto o = stage::DisplayObject::make("", square("red30", 30, 0xFF0000));
  o->set_position(500, 500);  // its own placement does not matter
  std::string path = ::testing::TempDir() + "holdout_object.png";
  std::string err;
  ASSERT_TRUE(render::render_object_png(*o, path, 2, 5, 0x0000FF, &err)) << err;
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr);
  // The loaded file's pixel layout may vary; px below needs 32-bit ARGB words.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 80);  // (30 + 2 * 5) * 2
  EXPECT_EQ(s->h, 80);
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; };
  EXPECT_EQ(px(40, 40) & 0xFFFFFF, 0xFF0000u);
  // The margin of 5 is scaled too, to 10 pixels, so (3, 3) shows the background colour.
  EXPECT_EQ(px(3, 3) & 0xFFFFFF, 0x0000FFu);
  SDL_FreeSurface(s);
}

}  // namespace
