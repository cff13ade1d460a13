// The software compositor and the atlas: a golden picture, windows agreeing with screenshots,
// SDL's software path agreeing with pixman, redraws skipped when nothing changed, the packer.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "render/atlas.h"
#include "render/renderer.h"
#include "stage/stage.h"

namespace {

using stage::DisplayObject;

stage::DrawingPtr disc(const std::string& id, double r, uint32_t rgb, double outline) {
  return stage::make_drawing(
      id, {-r - outline, -r - outline, 2 * (r + outline), 2 * (r + outline)}, [=](cairo_t* cr) {
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                             (rgb & 255) / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.8);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
      });
}

stage::DrawingPtr bar(const std::string& id, double w, double h, uint32_t rgb) {
  return stage::make_drawing(id, {-w / 2, -h / 2, w, h}, [=](cairo_t* cr) {
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                         (rgb & 255) / 255.0);
    cairo_fill(cr);
  });
}

// A small scene with every kind of draw: turned, stretched, faded, darkened, brightened,
// tinted, blurred, overlapping, and partly outside the stage.
std::shared_ptr<stage::Stage> scene() {
  auto s = stage::Stage::create();
  auto add = [&](stage::DrawingPtr d, double x, double y) {
    auto o = DisplayObject::make("", std::move(d));
    o->set_position(x, y);
    s->add_child(o);
    return o;
  };
  add(bar("ground", 820, 200, 0x6FA84A), 400, 420);
  add(bar("beam", 300, 24, 0x8B5A2B), 220, 120)->set_rotation(27);
  auto wide = add(disc("sun", 60, 0xF2C94C, 4), 620, 110);
  wide->set_scale(1.3, 0.8);
  add(disc("ball", 40, 0x2D9CDB, 3), 300, 300)->set_alpha(0.5);
  add(disc("ball", 40, 0x2D9CDB, 3), 360, 300)->set_brightness(0.4);
  add(disc("ball", 40, 0x2D9CDB, 3), 420, 300)->set_brightness(1.8);
  add(disc("ball", 40, 0x2D9CDB, 3), 480, 300)->set_tint(0xFF2020, 0.6);
  auto blurred = add(bar("streak", 120, 30, 0x333333), 600, 300);
  blurred->set_blur_x(12);
  add(bar("edge", 100, 60, 0xAA3377), 790, 30)->set_rotation(-15);
  return s;
}

struct Shot {
  SDL_Surface* s = nullptr;
  explicit Shot(SDL_Surface* p) : s(p) {}
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  uint32_t at(int x, int y) const {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
  }
};

// Largest channel difference, and the share of pixels differing by more than `tol`.
std::pair<int, double> compare(const Shot& a, const Shot& b, int tol) {
  int worst = 0;
  long over = 0;
  for (int y = 0; y < a.s->h; ++y)
    for (int x = 0; x < a.s->w; ++x) {
      uint32_t p = a.at(x, y), q = b.at(x, y);
      int m = 0;
      for (int c = 0; c < 24; c += 8)
        m = std::max(m, std::abs(int((p >> c) & 255) - int((q >> c) & 255)));
      worst = std::max(worst, m);
      over += m > tol;
    }
  return {worst, double(over) / (double(a.s->w) * a.s->h)};
}

Shot draw_headless(stage::Stage& s, int w, int h, int threads = 0) {
  auto r = render::Renderer::headless(w, h, nullptr, threads);
  r->set_background(0xDDEEFF);
  for (int i = 0; i < render::TextureCache::kSteadyFrames; ++i) r->draw(s);
  return Shot(r->read_pixels());
}

TEST(Compositor, MatchesTheGoldenPicture) {
  auto s = scene();
  Shot got = draw_headless(*s, 400, 240);
  ASSERT_NE(got.s, nullptr);
  const std::string path =
      std::string(HOLDOUT_SOURCE_DIR) + "/tests/render/golden/scene_400x240.png";
  if (std::getenv("HOLDOUT_UPDATE_GOLDEN")) {
    SDL_SetSurfaceBlendMode(got.s, SDL_BLENDMODE_NONE);
    ASSERT_EQ(IMG_SavePNG(got.s, path.c_str()), 0);
  }
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr) << path;
  Shot want(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(raw);
  ASSERT_EQ(want.s->w, 400);
  ASSERT_EQ(want.s->h, 240);
  // Rounding may move by a step or two; a shifted or wrongly coloured shape moves far more.
  auto [worst, share] = compare(got, want, 6);
  EXPECT_LT(share, 0.002) << "pixels off by more than 6, worst " << worst;
  EXPECT_LE(worst, 64);
}

TEST(Compositor, ThreadsDoNotChangeThePicture) {
  auto s = scene();
  Shot one = draw_headless(*s, 1000, 600, 1), four = draw_headless(*s, 1000, 600, 4);
  EXPECT_EQ(compare(one, four, 0).first, 0);
}

TEST(Compositor, SoftwareWindowShowsWhatTheScreenshotHolds) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* win = SDL_CreateWindow("t", 0, 0, 640, 400, 0);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  {
    setenv("HOLDOUT_RENDERER", "software", 1);  // whatever the video driver could offer
    auto r = render::Renderer::for_window(win);
    unsetenv("HOLDOUT_RENDERER");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->is_software());
    r->set_background(0xDDEEFF);
    auto s = scene();
    for (int i = 0; i < render::TextureCache::kSteadyFrames; ++i) r->draw(*s);
    // What SDL holds for the window, read back through SDL itself.
    Shot shown(SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.s->pixels,
                                   shown.s->pitch),
              0);
    r->present();
    Shot saved(r->read_pixels());
    Shot headless = draw_headless(*s, 640, 400);
    EXPECT_EQ(compare(shown, saved, 0).first, 0) << "window and its screenshot";
    EXPECT_EQ(compare(shown, headless, 0).first, 0) << "window and a headless picture";
  }
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Compositor, SdlSoftwarePathDrawsTheSamePicture) {
  // The straight-alpha path (renderers without premultiplied blending) against pixman: the same
  // shapes, colours and transforms; only resampling differs, along edges.
  auto s = scene();
  auto sdl = render::Renderer::headless_sdl(800, 480);
  sdl->set_background(0xDDEEFF);
  sdl->draw(*s);
  Shot a(sdl->read_pixels()), b = draw_headless(*s, 800, 480);
  auto [worst, share] = compare(a, b, 24);
  EXPECT_LT(share, 0.02) << "worst " << worst;
  // Inside the shapes they agree closely: faded, darkened, brightened and tinted balls.
  for (int x : {300, 360, 420, 480})
    for (int c = 0; c < 24; c += 8)
      EXPECT_NEAR(int((a.at(x, 300) >> c) & 255), int((b.at(x, 300) >> c) & 255), 3)
          << "ball at " << x;
}

TEST(Compositor, UnchangedPictureIsNotDrawnAgain) {
  auto s = scene();
  auto r = render::Renderer::headless(400, 240);
  EXPECT_TRUE(r->draw_if_changed(*s)) << "the first picture";
  // The stretched sun settles on a raster of its own size over a few drawn frames.
  for (int i = 1; i < render::TextureCache::kSteadyFrames; ++i) r->draw(*s);
  EXPECT_FALSE(r->draw_if_changed(*s));
  auto ball = s->child_at(3);
  ball->set_x(ball->x() + 0.5);
  EXPECT_TRUE(r->draw_if_changed(*s)) << "moved";
  EXPECT_FALSE(r->draw_if_changed(*s));
  ball->set_tint(0x00FF00, 0.3);
  EXPECT_TRUE(r->draw_if_changed(*s)) << "tinted";
  r->set_background(0x123456);
  EXPECT_TRUE(r->draw_if_changed(*s)) << "another background";
  r->set_output_size(800, 480);
  EXPECT_TRUE(r->draw_if_changed(*s)) << "another size";
  EXPECT_FALSE(r->draw_if_changed(*s));
}

TEST(Compositor, PictureHoldingAnOffBucketSizeGetsItsOwnRaster) {
  auto s = stage::Stage::create();
  auto o = DisplayObject::make("", bar("held", 200, 100, 0x000000));
  o->set_position(400, 240);
  o->set_scale(1.03, 0.97);  // a layout's stretch: between scale buckets
  s->add_child(o);
  auto r = render::Renderer::headless(800, 480);
  r->set_background(0xFFFFFF);
  for (int i = 0; i < render::TextureCache::kSteadyFrames; ++i) r->draw(*s);
  EXPECT_EQ(r->cache_stats().misses, 2u) << "the bucket's raster, then one of its own size";
  Shot held(r->read_pixels());
  // Its edges land where the stretch puts them: x 400 -+ 103, y 240 -+ 48.5.
  auto grey = [&](int x, int y) { return int(held.at(x, y) & 255); };
  EXPECT_LT(grey(298, 240), 10);
  EXPECT_GT(grey(296, 240), 245);
  EXPECT_LT(grey(501, 240), 10);
  EXPECT_GT(grey(504, 240), 245);
  EXPECT_LT(grey(400, 192), 10);
  EXPECT_GT(grey(400, 190), 245);
  // A size that keeps changing goes back to its bucket's raster (made again, since the exact
  // one replaced it) and gets no raster per size.
  for (int i = 0; i < 8; ++i) {
    o->set_scale(1.03 + 0.001 * i, 0.97);
    r->draw(*s);
  }
  EXPECT_EQ(r->cache_stats().misses, 3u);
}

// The compositor's ways of drawing: a picture that keeps its turn is copied from a raster of
// its own (as is one turned by a hair), an opaque picture's inside replaces the frame's pixels,
// and the picture stays the same but for the turned outlines.
TEST(Compositor, StillPicturesAreCopiedWhateverTheirTurn) {
  auto s = stage::Stage::create();
  auto ground = DisplayObject::make("", bar("ground", 900, 200, 0x6FA84A));
  ground->set_position(400, 420);
  s->add_child(ground);
  auto beam = DisplayObject::make("", bar("beam", 300, 24, 0x8B5A2B));
  beam->set_position(220, 160);
  beam->set_rotation(27);
  s->add_child(beam);
  auto hair = DisplayObject::make("", bar("hair", 200, 40, 0x2D9CDB));
  hair->set_position(600, 200);
  hair->set_rotation(0.002);  // a 143rd of a pixel across its width
  s->add_child(hair);
  auto r = render::Renderer::headless(800, 480, nullptr, 1);
  r->set_background(0xDDEEFF);
  r->draw(*s);
  Shot first(r->read_pixels());
  EXPECT_GT(r->path_pixels().turned, 6000) << "the beam, resampled";
  EXPECT_GT(r->path_pixels().replaced, 800 * 150) << "the ground's inside";
  EXPECT_LT(r->path_pixels().filled, 800 * 340) << "no background under the ground's rows";
  for (int i = 1; i < render::TextureCache::kSteadyFrames; ++i) r->draw(*s);
  Shot steady(r->read_pixels());
  EXPECT_EQ(r->path_pixels().turned, 0);
  EXPECT_EQ(r->path_pixels().scaled, 0);
  auto [worst, share] = compare(first, steady, 24);
  EXPECT_LT(share, 0.002) << "outlines only, worst " << worst;
  EXPECT_EQ(compare(first, steady, 0).second > 0, true) << "the beam was drawn afresh";
  EXPECT_EQ(steady.at(220, 160), first.at(220, 160)) << "the beam's middle";
  EXPECT_EQ(steady.at(600, 200), first.at(600, 200));
  EXPECT_EQ(steady.at(400, 420), first.at(400, 420));
  // Turning on every frame, it is resampled again from the raster it had, and gets no raster
  // per angle.
  const uint64_t misses = r->cache_stats().misses;
  for (int i = 1; i <= 6; ++i) {
    beam->set_rotation(27 + i);
    r->draw(*s);
    EXPECT_GT(r->path_pixels().turned, 6000);
  }
  EXPECT_EQ(r->cache_stats().misses, misses);
}

TEST(ShelfPacker, AreasStayInsideTheirPageAndNeverOverlap) {
  render::ShelfPacker p(512, 384);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> side(1, 90);
  std::vector<render::AtlasRect> live;
  auto check = [&] {
    for (size_t i = 0; i < live.size(); ++i) {
      const auto& a = live[i];
      ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 512 && a.y + a.h <= 384);
      for (size_t j = i + 1; j < live.size(); ++j) {
        const auto& b = live[j];
        ASSERT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
            << "areas " << i << " and " << j << " overlap";
      }
    }
  };
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 120; ++i)
      if (auto r = p.alloc(side(rng), side(rng))) live.push_back(*r);
    check();
    // Give back every other one; the freed room is used again.
    std::vector<render::AtlasRect> kept;
    for (size_t i = 0; i < live.size(); ++i) (i % 2 ? kept.push_back(live[i]) : p.release(live[i]));
    live = kept;
  }
  long area = 0;
  for (auto& r : live) area += long(r.w) * r.h;
  EXPECT_EQ(p.used_area(), area);
  for (auto& r : live) p.release(r);
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(p.used_area(), 0);
  // An emptied page takes a picture as large as the page again; a larger one never fits.
  EXPECT_TRUE(p.alloc(512, 384).has_value());
  EXPECT_FALSE(p.alloc(1, 1).has_value());
  EXPECT_FALSE(render::ShelfPacker(64, 32).alloc(65, 1).has_value());
  EXPECT_FALSE(render::ShelfPacker(64, 32).alloc(1, 33).has_value());
}

}  // namespace
