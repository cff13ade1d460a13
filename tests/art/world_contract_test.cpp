// The world pictures hold every name, frame, label and child the game drives, their shape
// markers make usable bodies, and the effects end themselves.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/scenery_paint.h"
#include "game_art.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

// A failed lookup is recorded without stopping the test, and the null pointer still goes back to
// the caller.
std::shared_ptr<Clip> make(const std::string& name) {
  auto c = testart::library().make(name);
  EXPECT_TRUE(c) << name;
  return c;
}

// A stage with one picture on it, to run its animation as the game would.
struct OnStage {
  // Declared before pic, so the stage exists by the time the constructor body adds the picture to
  // it.
  std::shared_ptr<stage::Stage> st = stage::Stage::create();
  std::shared_ptr<Clip> pic;
  explicit OnStage(const std::string& name) : pic(make(name)) { st->add_child(pic); }
  // The stage moves the clips on it, so a picture has to be its child before these steps have any
  // effect on the picture or its nested clips.
  void frames(int n) {
    for (int i = 0; i < n; ++i) st->advance_frame();
  }
};

// Each scenery has to offer the same child names, because one loop body drives them all.
const std::vector<std::string> kSceneries = {"kopce_mc", "kopce13_mc", "kopce8_mc", "kopce12_mc"};
const std::vector<std::string> kObjects = {
    "truck01_mc",  "vrak_truck_obj", "auto01_obj",   "auto02_obj",  "auto03_obj",
    "auto04_obj",  "vrak01_obj",     "vrak02_obj",   "vrak03_obj",  "vrak04_obj",
    "strom01_obj", "strom02_obj",    "granat01_obj", "bedna01_obj", "headshot01_obj",
    "krv01_obj",   "rico01_obj",     "prach01_obj",  "prsk01_obj"};

TEST(WorldArt, FrameCountsTheRulesRelyOn) {
  const struct {
    const char* name;
    // A lower bound, not an exact count: a picture may gain frames, but it must still have the
    // frame numbers that are jumped to or waited for.
    int min_frames;
  } table[] = {{"auto01_obj", 3},       {"auto04_obj", 3},      {"vreca_mc", 7},
               {"obrana_slot_mc", 3},   {"krv01_obj", 17},      {"rico", 11},
               {"prach02", 30},         {"prskavka01_mc", 16},  {"spina", 14},
               {"miesto_vybuchu", 151}, {"strom_anim", 7},      {"strom_anim2", 7},
               {"kolo1_mc", 6},         {"hviezda_mc", 5},      {"hviezda_ligot_mc", 34},
               {"ciel_mc", 2},          {"zabrana_mc", 2},      {"granat_mc", 2},
               {"vrak_ohen01_mc", 11},  {"vrak_ohen02_mc", 11}, {"Symbol1_exp", 8},
               {"Symbol2_exp", 7},      {"hlava_kruh_mc", 2},   {"vybuch_mc", 10},
               {"vybuch_mc2", 10}};
  for (auto& t : table) {
    const stage::Symbol* s = testart::library().find(t.name);
    // Stops the test here on a missing symbol, since the next line reads through the pointer.
    ASSERT_TRUE(s) << t.name;
    EXPECT_GE(s->frames, t.min_frames) << t.name;
  }
  for (auto& n : kSceneries) EXPECT_EQ(testart::library().find(n)->tracks.empty(), false) << n;
  // Exact, unlike the table above: the house test steps frame by frame to 31 and expects the house
  // hidden and stopped there.
  EXPECT_EQ(testart::library().find("dom_leto")->frames, 31);
}

TEST(WorldArt, SceneryChildrenAndLines) {
  for (auto& n : kSceneries) {
    SCOPED_TRACE(n);
    auto k = make(n);
    for (const char* c : {"dom", "ruiny", "obrana", "vreca", "hlina", "aktivator", "stopka"})
      EXPECT_TRUE(k->child(c)) << c;
    // Fails if either flag is on, so both the scenery itself and its children have to ignore the
    // pointer.
    EXPECT_FALSE(k->mouse_enabled() || k->mouse_children());  // pointer off
    EXPECT_TRUE(k->clip("dom")->find("miesto_vybuchu"));
    EXPECT_FALSE(k->child("ruiny")->visible());
    // Enemies come from the left: activation, then the stop line, then the house.
    auto day = DisplayObject::make("dayscene");
    day->add_child(k);
    // Place and scale are set before anything is measured, because the global positions and stage
    // bounds below are the picture's own coordinates carried through them.
    k->set_position(720, 276);
    k->set_scale(0.941, 0.887);
    double akt = k->child("aktivator")->global_position().x;
    double stop = k->child("stopka")->global_position().x;
    double house = k->child("dom")->global_position().x;
    EXPECT_GT(akt, 0);
    // The gaps are in stage units after scaling: the stop line lies more than 200 to the right of
    // the activation line, and the house more than 60 beyond the stop line.
    EXPECT_LT(akt + 200, stop);
    EXPECT_LT(stop + 60, house);
    // The scenery covers the stage with room for shakes.
    stage::Rect b = k->stage_bounds();
    EXPECT_LE(b.x, -20);
    EXPECT_LE(b.y, -20);
    EXPECT_GE(b.right(), 820);
    EXPECT_GE(b.bottom(), 500);
    // The ground starts below the sky: a shot into the sky leaves no dirt.
    EXPECT_GT(k->child("hlina")->stage_bounds().y, 150);
    // Defender slots: every kind has its defender and muzzle fire.
    Clip* obrana = k->clip("obrana");
    for (const char* slot : {"o1", "o2", "o3"}) {
      Clip* o = obrana->clip(slot);
      ASSERT_TRUE(o) << slot;
      for (int kind = 1; kind <= 3; ++kind) {
        // The frame number of a slot is the defender kind, so the children looked up next are
        // those present on that kind's frame.
        o->goto_and_stop(kind);
        EXPECT_EQ(o->current_frame(), kind);
        EXPECT_TRUE(o->child("zablesk")) << slot << kind;
        if (kind == 3) {
          EXPECT_TRUE(o->child("mc")) << slot;
        }
      }
      // Reads the symbol's whole timeline instead of the live children, which show only the
      // current frame. Just one track may be both named "mc" and drawn with "chlap"; an "mc" track
      // with other content adds 0.
      const stage::Symbol& ss = o->symbol();
      int men = 0;
      for (auto& t : ss.tracks) men += t.name == "mc" && t.content.symbol == "chlap";
      EXPECT_EQ(men, 1);
    }
    // No stage frame has run here, so the wall must already be at rest on frame 1 when it is made.
    Clip* wall = k->clip("vreca");
    EXPECT_FALSE(wall->playing());
    EXPECT_EQ(wall->current_frame(), 1);
  }
}

TEST(WorldArt, HouseStandsUntilPlayedThenCollapsesAndHidesAt31) {
  OnStage s("kopce_mc");
  Clip* dom = s.pic->clip("dom");
  // The house must hold frame 1 while the stage runs; otherwise the lockstep count after play()
  // would start from the wrong frame.
  s.frames(5);
  EXPECT_EQ(dom->current_frame(), 1);
  dom->play();
  std::vector<stage::Point> blasts;
  // One stage frame moves the house exactly one frame, so f is both the loop count and the
  // expected frame. The spot is sampled at frames 5, 10, 15, 20, 25 and 30, which gives the six
  // blasts counted below.
  for (int f = 2; f <= 31; ++f) {
    s.frames(1);
    ASSERT_EQ(dom->current_frame(), f);
    if (f % 5 == 0) {
      auto spot = dom->child("miesto_vybuchu");
      ASSERT_TRUE(spot) << f;
      blasts.push_back(spot->global_position());
    }
  }
  EXPECT_FALSE(dom->visible());
  EXPECT_FALSE(dom->playing());
  // The blasts move round the house.
  ASSERT_EQ(blasts.size(), 6u);
  EXPECT_NE(blasts[0].x, blasts[1].x);
}

TEST(WorldArt, TheHouseHalvesMeetWithoutASeam) {
  // Both halves of the walls and of the roof painted at a scale and an offset that put the
  // middle inside a pixel, as on a window: no column down the middle lets the sky through.
  for (art::scen::Mood m : {art::scen::Mood::summer, art::scen::Mood::winter}) {
    const art::scen::Look look = art::scen::look_of(m);
    constexpr int kW = 240, kH = 220;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(img);
    // Puts the middle at x = 120.37, inside pixel column 120. Two plain antialiased edges meeting
    // there would cover 0.37 and 0.63 of it and leave an opacity of 1 - 0.63 * 0.37 = 0.77, about
    // 196 of 255, which the limit of 250 below catches. The ground line is at y = 210 and the
    // house rises from it towards smaller y.
    cairo_translate(cr, kW / 2 + 0.37, kH - 10);
    cairo_scale(cr, 1.13, 1.13);
    for (int side = 0; side < 2; ++side) art::scen::paint_house_walls(cr, look, side);
    for (int side = 0; side < 2; ++side) art::scen::paint_house_roof(cr, look, side);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, so that pending drawing has
    // reached the memory.
    cairo_surface_flush(img);
    const unsigned char* px = cairo_image_surface_get_data(img);
    // Rows are stepped by the stride, as cairo may pad a row beyond width * 4 bytes.
    const int stride = cairo_image_surface_get_stride(img);
    // From just under the ridge to just above the footing, in the two middle columns.
    int see_through = 0;
    // Covers rows 210 - 192 = 18 up to 189 in columns 120 and 121. Byte 3 of a pixel is its alpha
    // on a little-endian machine, and each pixel below 250 adds one to the count.
    for (int y = kH - 10 - int(170 * 1.13); y < kH - 10 - 20; ++y)
      for (int x = kW / 2; x <= kW / 2 + 1; ++x) see_through += px[y * stride + x * 4 + 3] < 250;
    EXPECT_EQ(see_through, 0);
    cairo_surface_destroy(img);
  }
}

TEST(WorldArt, VehiclesCarryTheirPartsAndCrews) {
  const struct {
    const char* name;
    int wheels;
    std::vector<std::string> crew;
  } table[] = {{"auto01_obj", 2, {"chlap"}},
               {"auto02_obj", 3, {}},
               {"auto03_obj", 8, {}},
               {"auto04_obj", 3, {"chlap", "chlap1", "chlap2"}}};
  for (auto& t : table) {
    SCOPED_TRACE(t.name);
    OnStage s(t.name);
    Clip& v = *s.pic;
    for (const char* c : {"sensor0", "ciel", "plech", "mc", "bar", "zablesk"})
      EXPECT_TRUE(v.child(c)) << c;
    EXPECT_TRUE(v.find("bar.maska"));
    for (const char* z : {"zablesk1", "zablesk2", "zablesk3"})
      EXPECT_TRUE(v.clip("zablesk")->clip(z));
    int wheels = 0;
    // Looks only at kolo1 to kolo8, so 8 is the largest count it can return, and a vehicle with
    // more wheels would need a longer loop.
    for (int i = 1; i <= 8; ++i) wheels += v.clip("kolo" + std::to_string(i)) != nullptr;
    EXPECT_EQ(wheels, t.wheels);
    EXPECT_TRUE(v.clip("kolo1")->playing());
    std::vector<std::string> crew;
    // Collects names in track order, so the comparison fixes the order of the crew as well as who
    // is in it.
    for (auto& tr : v.symbol().tracks)
      if (tr.content.symbol == "chlap") crew.push_back(tr.name);
    EXPECT_EQ(crew, t.crew);
    // Frame 1 drives and stays; frames 2 and 3 stay too.
    s.frames(3);
    EXPECT_EQ(v.current_frame(), 1);
    // Playing from frame 2 would run on to frame 3 if frame 2 did not stop the clip, so the two
    // stage frames that follow prove the stop. Frame 3 is tried the same way further down.
    v.goto_and_play(2);
    s.frames(2);
    EXPECT_EQ(v.current_frame(), 2);
    // Firing: the gun and the muzzle fire play once and come back to rest.
    Clip* gun = v.clip("mc");
    Clip* flash = v.clip("zablesk")->clip("zablesk1");
    gun->play();
    flash->play();
    s.frames(1);
    EXPECT_GT(gun->current_frame(), 1);
    EXPECT_GT(flash->current_frame(), 1);
    // Nine stage frames have passed since play(), so both animations must have finished and
    // returned to frame 1 by then.
    s.frames(8);
    EXPECT_EQ(gun->current_frame(), 1);
    EXPECT_FALSE(gun->playing());
    EXPECT_EQ(flash->current_frame(), 1);
    EXPECT_FALSE(flash->playing());
    v.goto_and_play(3);
    s.frames(2);
    EXPECT_EQ(v.current_frame(), 3);
    EXPECT_TRUE(v.child("sensor0"));
  }
}

// Quads from markers, as the catalogue reads them: vertex i of shape k is bbbb(4k+4-i).
TEST(WorldArt, MarkerQuadsAreConvexWithArea) {
  for (auto& n : kObjects) {
    SCOPED_TRACE(n);
    auto pic = make(n);
    ASSERT_TRUE(pic->child("bbbb1"));
    int shapes = 0;
    double top = 0;
    for (int k = 0; k < 4; ++k) {
      // The first missing group ends the list, so groups must be numbered without gaps: bbbb1 to
      // bbbb4, then bbbb5 to bbbb8, up to four shapes.
      if (!pic->child("bbbb" + std::to_string(4 * k + 1))) break;
      ++shapes;
      stage::Point v[4];
      for (int i = 0; i < 4; ++i) {
        // Markers are read backwards, which sets the winding: shape 0 runs bbbb4, bbbb3, bbbb2,
        // bbbb1, and shape 1 starts at bbbb8.
        auto m = pic->child("bbbb" + std::to_string(4 * k + 4 - i));
        ASSERT_TRUE(m) << "shape " << k << " vertex " << i;
        // The vertices are scaled down by 3.2, so the limit of 0.5 on an edge below means 1.6 in
        // picture units. The top on the next line stays in picture units.
        v[i] = {m->x() / 3.2, m->y() / 3.2};
        top = std::min(top, m->y());
      }
      double area = 0;
      int sign = 0;
      for (int i = 0; i < 4; ++i) {
        auto a = v[i], b = v[(i + 1) % 4], c = v[(i + 2) % 4];
        // Shoelace sum, twice the signed area, hence the halving below. The sign follows the
        // winding, so the check takes the absolute value and accepts either direction.
        area += a.x * b.y - b.x * a.y;
        // Cross product of the two edges meeting at b: its sign is the direction of the turn, and
        // 0 means the three points lie on a line. Four turns of one sign make the quad convex and
        // also rule out one that crosses itself, which turns twice each way.
        double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        EXPECT_NE(s, 0) << "shape " << k << " has a straight corner";
        if (sign == 0) sign = s;
        EXPECT_EQ(s, sign) << "shape " << k << " is not convex";
        EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 0.5) << "shape " << k << " edge " << i;
      }
      EXPECT_GT(std::abs(area) / 2, 0.5) << "shape " << k;
    }
    EXPECT_GE(shapes, 1);
    // True for names that begin with "strom". Up is negative y, so the highest marker must be at
    // -12.8 or above it on screen.
    if (n.rfind("strom", 0) == 0) {
      EXPECT_LE(top, -12.8) << "a tree must reach the ground line";
    }
  }
  EXPECT_TRUE(make("krv01_obj")->child("sensor0"));
  EXPECT_TRUE(make("auto03_obj")->child("sensor0"));
}

TEST(WorldArt, EffectsEndThemselves) {
  const struct {
    const char* name;
    int frames;  // the end comes within this many stage frames
  } table[] = {{"krv01_obj", 17},
               {"rico01_obj", 11},
               {"prach01_obj", 30},
               {"prsk01_obj", 16},
               {"headshot01_obj", 20}};
  for (auto& t : table) {
    SCOPED_TRACE(t.name);
    OnStage s(t.name);
    // The test plants its own value, and the effect announces its end by overwriting it.
    s.pic->props().set("meno", std::string("prach"));
    // Brackets the end from both sides: krv01_obj must still hold "prach" after 15 stage frames
    // and "znicit_zab" after 18.
    s.frames(t.frames - 2);
    EXPECT_EQ(s.pic->props().text("meno"), "prach") << "ended too early";
    s.frames(3);
    EXPECT_EQ(s.pic->props().text("meno"), "znicit_zab");
  }
  // The spark hides itself when it is over.
  OnStage r("rico01_obj");
  r.frames(12);
  EXPECT_FALSE(r.pic->child("mc")->visible());
}

TEST(WorldArt, GrenadeAndWreckAndTreePieces) {
  auto g = make("granat01_obj");
  Clip* look = g->clip("mc");
  ASSERT_TRUE(look);
  look->goto_and_stop(2);
  EXPECT_EQ(look->current_frame(), 2);
  EXPECT_TRUE(make("truck01_mc")->child("komin"));
  for (const char* w : {"vrak01_obj", "vrak02_obj", "vrak03_obj", "vrak04_obj"}) {
    auto v = make(w);
    EXPECT_TRUE(v->clip("mc")) << w;
    EXPECT_TRUE(v->child("plech")) << w;
  }
  // A tree's damage animation stands still and removes the tree at its frame 7.
  for (const char* t : {"strom01_obj", "strom02_obj"}) {
    OnStage s(t);
    s.pic->props().set("meno", std::string("strom"));
    Clip* mc = s.pic->clip("mc");
    s.frames(3);
    EXPECT_EQ(mc->current_frame(), 1) << t;
    // Five steps from frame 1 reach frame 6, where the tree must still stand. The sixth step lands
    // on 7, and the name must change within next_frame() itself, as no stage frame runs in
    // between.
    for (int i = 0; i < 5; ++i) mc->next_frame();
    EXPECT_EQ(s.pic->props().text("meno"), "strom") << t;
    mc->next_frame();
    EXPECT_EQ(mc->current_frame(), 7);
    EXPECT_EQ(s.pic->props().text("meno"), "znicit_zab") << t;
  }
}

TEST(WorldArt, HeavyWreckSpotsGoOffOneAfterAnother) {
  for (const char* w : {"vrak02_obj", "vrak03_obj", "vrak04_obj"}) {
    SCOPED_TRACE(w);
    OnStage s(w);
    // Holds the stage frame at which each spot went off. Frames count from 1, so 0 is free to mean
    // "not yet".
    int when[5] = {0, 0, 0, 0, 0};
    for (int f = 1; f <= 240; ++f) {  // within the wreck's ten seconds
      s.frames(1);
      for (int k = 1; k <= 5; ++k) {
        Clip* spot = s.pic->clip("miesto_vybuchu" + std::to_string(k));
        ASSERT_TRUE(spot);
        EXPECT_FALSE(spot->visible());
        // The frame that counts differs by spot: 2 for spot 1, 5 for spot 2, up to 14 for spot 5.
        // A spot that lingers on it or plays again meets a nonzero entry and fails.
        if (spot->current_frame() == 3 * k - 1) {
          EXPECT_EQ(when[k - 1], 0) << "spot " << k << " goes off twice";
          when[k - 1] = f;
        }
      }
    }
    for (int k = 0; k < 5; ++k) {
      EXPECT_GT(when[k], 0) << "spot " << k + 1 << " never goes off";
      if (k > 0) {
        // Each spot follows the one before by at least six stage frames, which also fixes their
        // order.
        EXPECT_GE(when[k], when[k - 1] + 6);
      }
    }
  }
  // The light wreck has none.
  EXPECT_FALSE(make("vrak01_obj")->child("miesto_vybuchu1"));
}

TEST(WorldArt, SplashTakesItselfOutAndSpotsRest) {
  OnStage s("kopce_mc");
  auto splash = make("spina_mc");
  s.pic->add_child(splash);
  // The local pointer keeps the splash alive after it leaves the scenery, so its parent can still
  // be asked.
  s.frames(16);
  EXPECT_EQ(splash->parent(), nullptr);

  OnStage spot("miesto_vybuchu");
  EXPECT_FALSE(spot.pic->visible());
  spot.frames(3);
  EXPECT_EQ(spot.pic->current_frame(), 1);
  spot.pic->play();
  // Longer than the 150 steps to the last frame, so a spot that looped instead of stopping would
  // not be found on 151.
  spot.frames(200);
  EXPECT_EQ(spot.pic->current_frame(), 151);

  OnStage boom("vybuch_mc");
  int last = boom.pic->total_frames();
  // From frame 1 this is just enough to reach the last frame; an animation that stops early falls
  // short.
  boom.frames(last - 1);
  EXPECT_EQ(boom.pic->current_frame(), last);
}

TEST(WorldArt, FlagHillHidesItsFlagOnDay24Only) {
  // Day 23 is the control: the flag must show there, so a flag that is hidden on both days fails.
  for (int day : {23, 24}) {
    auto holder = DisplayObject::make("dayscene");
    holder->props().set("levelka", day);
    // Made unstarted so that the day can be in place on the parent and the hill attached before
    // start() runs; starting it earlier would leave it no day to go by.
    auto hill = testart::library().make_unstarted("kopce15_mc");
    holder->add_child(hill);
    hill->start();
    EXPECT_EQ(hill->child("vlajocka")->visible(), day != 24) << day;
  }
}

TEST(WorldArt, LesserPieces) {
  auto ball = make("Symbol2_exp");
  // The face is looked up only after the jump, so it has to be present on frame 7.
  ball->goto_and_stop(7);
  Clip* face = ball->clip("hlava");
  ASSERT_TRUE(face);
  face->goto_and_stop(2);
  EXPECT_EQ(face->current_frame(), 2);
  auto star = make("hviezda_mc");
  star->goto_and_stop(5);
  EXPECT_TRUE(star->clip("mc"));
  EXPECT_TRUE(star->child("sipka"));
  EXPECT_FALSE(star->child("sipka")->visible());
  EXPECT_FALSE(make("bod1_exp")->visible());
  for (const char* n : {"spotrebic_mc", "trojuholnik_exp", "trojuholnik_lavy_exp", "tycka_exp",
                        "mina_exp", "joint_mc", "kolo1_mc", "Symbol1_exp"}) {
    auto p = make(n);
    EXPECT_FALSE(p->playing()) << n;
    EXPECT_GT(p->local_bounds().w, 0) << n;
  }
}

}  // namespace
