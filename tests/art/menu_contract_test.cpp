// The menu scene's and the start-up's pictures: every name, frame and label the menu and
// start-up rules drive, checked on live clips, and the few behaviours the art itself carries
// (button hover and return, the intro's hand-back, the icon holder, the scene's frame jumps).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "art/library.h"
#include "art/startup.h"
#include "game_art.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

// A child by a path "a/b/c" below a live clip.
DisplayObject* reach(DisplayObject* from, const std::string& path) {
  size_t a = 0;
  while (from && a < path.size()) {
    size_t b = path.find('/', a);
    if (b == std::string::npos) b = path.size();
    from = from->child(path.substr(a, b - a)).get();
    a = b + 1;
  }
  return from;
}

struct Need {
  Need(std::string p, int frames = 1, std::vector<std::string> kids = {},
       std::vector<std::string> ls = {})
      : path(std::move(p)), min_frames(frames), children(std::move(kids)), labels(std::move(ls)) {}
  std::string path;  // "symbol" or "symbol/child/child"
  int min_frames;
  std::vector<std::string> children;
  std::vector<std::string> labels;
};

// Builds each root once and lists every entry that falls short, all at once.
void check(const std::vector<Need>& table) {
  std::vector<std::string> missing;
  for (const auto& n : table) {
    std::string root = n.path.substr(0, n.path.find('/'));
    auto top = testart::library().make(root);
    if (!top) {
      missing.push_back(n.path + ": no symbol " + root);
      continue;
    }
    DisplayObject* at = top.get();
    if (root.size() < n.path.size()) at = reach(top.get(), n.path.substr(root.size() + 1));
    if (!at) {
      missing.push_back(n.path + ": missing");
      continue;
    }
    Clip* c = at->as_clip();
    if (!c) {
      if (n.min_frames > 1 || !n.labels.empty()) missing.push_back(n.path + ": not a clip");
    } else if (c->total_frames() < n.min_frames) {
      missing.push_back(n.path + ": " + std::to_string(c->total_frames()) + " frames, needs " +
                        std::to_string(n.min_frames));
    }
    for (auto& child : n.children)
      if (!at->child(child)) missing.push_back(n.path + ": no child " + child);
    for (auto& l : n.labels)
      if (!c || !c->has_label(l)) missing.push_back(n.path + ": no label \"" + l + "\"");
  }
  std::string all;
  for (auto& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << table.size()
                               << " entries fall short:" << all;
}

TEST(MenuArtContract, SceneLevelPieces) {
  const std::string m = "scene_level";
  std::vector<Need> t = {
      {m, 6, {"obrazok",  "minitank",    "skorko",      "play1", "play_nev", "new1",
              "new_nev",  "options1",    "options_nev", "how1",  "how_nev",  "more1",
              "more_nev", "how_menu",    "otazka",      "tien",  "bases",    "efekty5",
              "hudba5",   "efekty5_nev", "hudba5_nev",  "ikona", "stranka"}},
      {m + "/obrazok", 1, {"mc"}},
      {m + "/skorko", 1, {"skorko2"}},
      {m + "/how_menu", 1, {"close2"}},
      {m + "/otazka", 1, {"yes_nev", "no_nev", "cancel_nev"}},
      {m + "/bases", 1, {"base01", "base02", "base03", "base04"}},
      {m + "/efekty5", 2},
      {m + "/hudba5", 2},
      {m + "/ikona", 3, {"podklad"}},
      {"options_menu_mc1",
       1,
       {"close1", "resume1", "sound_effects", "music", "low", "middle", "high", "shop"}},
      {"options_menu_mc1/sound_effects", 3},
      {"options_menu_mc1/music", 3},
      {"options_menu_mc1/low", 4},
      {"options_menu_mc1/middle", 4},
      {"options_menu_mc1/high", 4},
      {"scene_start", 6},
      {"intro_mc", 99},
  };
  for (const char* b : {"play1", "new1", "how1", "more1"})
    t.push_back({m + "/" + b, 2, {}, {"naspat"}});
  t.push_back({m + "/options1", 2});
  for (int i = 1; i <= 4; ++i) t.push_back({m + "/bases/base0" + std::to_string(i), 1, {"ziara"}});
  check(t);

  auto scene = testart::library().make(m);
  auto* score = dynamic_cast<stage::TextField*>(reach(scene.get(), "skorko/skorko2"));
  ASSERT_NE(score, nullptr) << "skorko2 is a text field the menu writes the total into";
}

// The scene's own frames: frame 1 passes on to 5 and plays, frame 6 holds.
TEST(MenuArtContract, SceneFramesPassToFiveAndHoldOnSix) {
  auto scene = testart::library().make("scene_level");
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->current_frame(), 5);
  EXPECT_TRUE(scene->playing());
  scene->advance();
  EXPECT_EQ(scene->current_frame(), 6);
  scene->advance();
  EXPECT_EQ(scene->current_frame(), 6) << "the menu stays on its set-up frame";
}

// Over plays from frame 2 and settles lit; out plays from "naspat" and comes to rest on 1.
TEST(MenuArtContract, MainMenuButtonsHoverAndReturn) {
  for (const char* name : {"play1", "new1", "how1", "more1", "options1"}) {
    SCOPED_TRACE(name);
    auto scene = testart::library().make("scene_level");
    Clip* b = scene->clip(name);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->playing()) << "a button rests until pointed at";
    b->goto_and_play(2);
    for (int i = 0; i < 30; ++i) b->advance();
    EXPECT_FALSE(b->playing());
    int lit = b->current_frame();
    EXPECT_GT(lit, 2);
    if (b->has_label("naspat")) {
      EXPECT_LT(lit, *b->symbol().frame_of("naspat")) << "the hover must stop before the return";
      b->goto_and_play("naspat");
    } else {
      b->goto_and_play(1);
    }
    for (int i = 0; i < 30; ++i) b->advance();
    EXPECT_EQ(b->current_frame(), 1);
    EXPECT_FALSE(b->playing());
  }
}

// The lit face's "go" chevron at the right end stands clear of the caption: a few columns
// just left of it hold no dark ink in the caption's band.
TEST(MenuArtContract, TheHoverChevronStandsClearOfTheCaption) {
  for (const char* symbol : {"play1_mc", "new1_mc", "how1_mc", "more1_mc", "options1_mc"}) {
    SCOPED_TRACE(symbol);
    const stage::Symbol* s = testart::library().find(symbol);
    ASSERT_TRUE(s && s->tracks.size() >= 2);
    const stage::DrawingPtr lit = s->tracks[1].content.drawing;  // the lit face
    ASSERT_TRUE(lit);
    const double w = lit->bounds.w - 6, h = lit->bounds.h - 8, r = h / 2;
    const double chevron = w / 2 - r * 0.8;  // its stroke reaches from -5.3 to +4.3 round this
    constexpr int k = 4;                     // pixels per unit
    const int pw = int(lit->bounds.w * k), ph = int(lit->bounds.h * k);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(img);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -lit->bounds.x, -lit->bounds.y);
    lit->paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const unsigned char* px = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    auto dark = [&](double x, double y) {
      const int ix = int((x - lit->bounds.x) * k), iy = int((y - lit->bounds.y) * k);
      const unsigned char* p = px + iy * stride + ix * 4;  // premultiplied BGRA, opaque here
      return 0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0] < 0.35 * 255;
    };
    int inked = 0;
    for (double x = chevron - 10; x < chevron - 6; x += 0.25)
      for (double y = -h * 0.3; y < h * 0.3; y += 0.25) inked += dark(x, y);
    EXPECT_EQ(inked, 0);
    int chevron_ink = 0;
    for (double y = -6; y <= 6; y += 0.25) chevron_ink += dark(chevron - 1, y);
    EXPECT_GT(chevron_ink, 0) << "the chevron itself is where it is looked for";
    cairo_surface_destroy(img);
  }
}

// The how-to panel's pictures stay inside it: nothing is painted right of its border and its
// shadow, where the last picture's rifle used to reach.
TEST(MenuArtContract, TheHowToPicturesStayInsideThePanel) {
  const stage::Symbol* s = testart::library().find("how_menu_mc");
  ASSERT_TRUE(s && s->drawing);
  const stage::Rect b = s->drawing->bounds;
  constexpr int k = 2;
  const int pw = int(b.w * k), ph = int(b.h * k);
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(img);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -b.x, -b.y);
  s->drawing->paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  const unsigned char* px = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  // The panel spans 600 units from its left edge; its shadow falls 3 further right.
  const double outside = b.x + 4 + 600 + 4;
  int painted = 0;
  for (int iy = 0; iy < ph; ++iy)
    for (int ix = int((outside - b.x) * k); ix < pw; ++ix) painted += px[iy * stride + ix * 4 + 3];
  EXPECT_EQ(painted, 0);
  cairo_surface_destroy(img);
}

// Placed where the rules put them, the panels stand in the middle of the stage; where the
// rules park them, they are wholly off it.
TEST(MenuArtContract, PanelsCentreWhereTheRulesPlaceThem) {
  struct Case {
    const char* symbol;
    double x, y;
    bool on_stage;
  };
  const Case cases[] = {
      {"how_menu_mc", 320, 0, true},          {"how_menu_mc", -700, 0, false},
      {"how_menu_mc", -800, 0, false},        {"otazka_mc", 442, 240, true},
      {"otazka_mc", 1600, 240, false},        {"options_menu_mc1", 440, 300, true},
      {"options_menu_mc1", -400, 300, false}, {"bases_mc", 1000, 240, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " at x " + std::to_string(int(c.x)));
    auto root = DisplayObject::make();
    auto pic = testart::library().make(c.symbol);
    ASSERT_TRUE(pic);
    pic->set_position(c.x, c.y);
    root->add_child(pic);
    stage::Rect b = pic->bounds_in(root.get());
    if (c.on_stage) {
      EXPECT_NEAR(b.x + b.w / 2, 400, 12);
      EXPECT_NEAR(b.y + b.h / 2, 240, 16);
      EXPECT_GE(b.x, 0);
      EXPECT_LE(b.right(), 800);
    } else {
      EXPECT_TRUE(b.right() < 0 || b.x > 800) << "seen at " << b.x << ".." << b.right();
    }
  }
  // The base intro: the shown base at (400, 0) inside `bases` at x 97, grown to 1.3.
  for (const char* base : {"base01", "base02", "base03", "base04"}) {
    SCOPED_TRACE(base);
    auto root = DisplayObject::make();
    auto bases = testart::library().make("bases_mc");
    root->add_child(bases);
    bases->set_position(97, 240);
    auto shown = bases->child(base);
    ASSERT_TRUE(shown);
    shown->set_position(400, 0);
    shown->set_scale(1.3, 1.3);
    auto rays = shown->child("ziara");
    ASSERT_TRUE(rays);
    EXPECT_NEAR(rays->global_position().x, 400, 5) << "the card and its rays centre on the stage";
  }
}

// The intro plays its 99 frames, holds the last and lets the start-up scene go on.
TEST(MenuArtContract, IntroHandsBackToTheStartUpScene) {
  auto start = testart::library().make("scene_start");
  ASSERT_TRUE(start);
  start->goto_and_play(6);
  EXPECT_FALSE(start->playing()) << "the scene waits on frame 6 for the intro";
  Clip* intro = start->clip("intro");
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->total_frames(), 99);
  int steps = 0;
  while (intro->playing() && steps < 200) intro->advance(), ++steps;
  EXPECT_EQ(steps, 98);
  EXPECT_EQ(intro->current_frame(), 99);
  EXPECT_TRUE(start->playing()) << "frame 99 resumes the start-up scene";
}

// The icon holder shows the fetched picture it finds on a parent, or tries again.
TEST(MenuArtContract, IconHolderTakesTheFetchedIconOnFrameThree) {
  auto holder_without = testart::library().make("ikona_mc");
  ASSERT_TRUE(holder_without);
  holder_without->advance();
  holder_without->advance();
  EXPECT_EQ(holder_without->current_frame(), 1) << "no icon: back to frame 1";
  EXPECT_TRUE(holder_without->playing());

  auto root = DisplayObject::make();
  auto icon = DisplayObject::make("nacitana_ikona");
  root->props().set_ptr("nacitana_ikona", icon);
  auto holder = testart::library().make("ikona_mc");
  root->add_child(holder);
  holder->advance();
  holder->advance();
  EXPECT_EQ(holder->current_frame(), 3);
  EXPECT_FALSE(holder->playing());
  EXPECT_EQ(icon->parent(), holder.get());
  EXPECT_FALSE(holder->child("podklad")->visible());
}

TEST(MenuArtContract, IconWritesA256PixelPng) {
  auto dir = std::filesystem::temp_directory_path() / "holdout_icon_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "holdout.png").string();
  std::string err;
  ASSERT_TRUE(art::write_icon_png(path, 256, &err)) << err;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 256);
  EXPECT_EQ(cairo_image_surface_get_height(s), 256);
  cairo_surface_flush(s);
  auto alpha = [&](int x, int y) {
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(row)[x] >> 24;
  };
  EXPECT_EQ(alpha(128, 128), 255u) << "the tile is solid";
  EXPECT_EQ(alpha(1, 1), 0u) << "its rounded corners are clear";
  cairo_surface_destroy(s);
  std::filesystem::remove_all(dir);

  EXPECT_FALSE(art::write_icon_png((dir / "no" / "such" / "dir.png").string(), 256, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
