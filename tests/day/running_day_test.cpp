// The frame loop, the body walk, the camera, the picture sync and keep-upright.
#include "day/running_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/picture_sync.h"
#include "base/world_object.h"
#include "day_fixture.h"
#include "world/catalogue.h"
#include "world/explosions.h"
#include "world/shake.h"

namespace {

using daytest::DayWorld;

b2Body* tagged_body(DayWorld& w, const std::string& tag, b2Vec2 at, bool dynamic = false) {
  auto pic = stage::DisplayObject::make();
  pic->props().set("meno", tag);
  w.gs->scene->add_child(pic);
  b2BodyDef def;
  def.type = dynamic ? b2_dynamicBody : b2_staticBody;
  def.position = at;
  b2Body* b = w.gs->the_world->create_body(def, pic);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b->CreateFixture(&box, dynamic ? 1.f : 0.f);
  return b;
}

TEST(BodyWalk, VisitsNewestFirstRemovesSafelyAndLeavesNewBodiesToTheNextFrame) {
  DayWorld w;
  w.load(daytest::kBasicDay);
  // Three heavy wrecks, oldest first; each explodes at its spot 1, which shows frame 2.
  std::vector<b2Body*> wrecks;
  for (int i = 0; i < 3; ++i) {
    b2Body* b = world::objekt(*w.gs, 10 + 20 * i, 10, 0, "vrak02");
    stage::DisplayObject* rec = base::record_of(b);
    rec->clip("miesto_vybuchu1")->goto_and_stop(2);
    wrecks.push_back(b);
  }
  base::obrazky(*w.gs);                            // the spots stand where their wrecks are
  base::set_meno(wrecks[2], "znicit_zab");         // newest: explodes, then rule 7 removes it
  base::record_of(wrecks[1])->set_visible(false);  // a hidden wreck: explodes, then rule 2
  const int before = w.gs->scene->num_children();
  day::body_walk(*w.gs);

  // Explosions were made in the walk order: newest wreck first.
  std::vector<double> xs;
  for (b2Body* e : w.bodies("vybuch")) xs.push_back(e->GetPosition().x);
  ASSERT_EQ(xs.size(), 3u);
  // The body list is newest first too, so the explosion of the oldest wreck leads it.
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_LT(xs[1], xs[2]);
  EXPECT_EQ(w.bodies("vrak").size(), 1u);
  EXPECT_EQ(w.bodies("znicit_zab").size(), 0u);
  EXPECT_EQ(w.gs->scene->num_children(), before + 3 - 2);
  // The explosions (one frame long, so finished) were made during the walk: the next walk
  // removes them.
  day::body_walk(*w.gs);
  EXPECT_EQ(w.bodies("vybuch").size(), 1u);  // the remaining wreck explodes again
}

TEST(BodyWalk, RemovalTakesThePictureItsTweensAndTheJoints) {
  DayWorld w;
  w.load(daytest::kBasicDay);
  b2Body* a = tagged_body(w, "znicit_zab", {0, 0}, true);
  b2Body* b = tagged_body(w, "krabica", {1, 0}, true);
  b2RevoluteJointDef jd;
  jd.Initialize(a, b, {0.5f, 0});
  w.gs->the_world->box2d().CreateJoint(&jd);
  auto pic = base::PhysicsWorld::record_ptr(a);
  w.stage->tweens().to(pic, stage::TweenProperty::alpha, 0, 5);
  const int joints = w.joint_count();
  day::body_walk(*w.gs);
  EXPECT_EQ(pic->parent(), nullptr);
  EXPECT_FALSE(w.stage->tweens().is_tweening(pic.get()));
  EXPECT_EQ(w.joint_count(), joints - 1);
  EXPECT_EQ(w.bodies("krabica").size(), 1u);
}

TEST(BodyWalk, RemovingTheBodyTheWalkVisitsNextMovesTheWalkOn) {
  DayWorld w;
  b2Body* a = tagged_body(w, "krabica", {0, 0});
  b2Body* b = tagged_body(w, "krabica", {2, 0});
  w.gs->walk_next = b;
  base::remove_body(*w.gs, b);
  EXPECT_EQ(w.gs->walk_next, a);
}

TEST(BodyWalk, BarrierIsDestroyedWithinTwelveUnitsOfTheAnchorInTheSameFrame) {
  struct Case {
    double distance;
    bool removed;
  } cases[] = {{12.0, false}, {11.99, true}};
  for (auto c : cases) {
    DayWorld w;
    w.load(daytest::kBasicDay);
    b2Vec2 at = w.gs->cart->GetPosition();
    at.x -= float(c.distance);
    tagged_body(w, "zabrana", at);
    day::body_walk(*w.gs);
    EXPECT_EQ(w.bodies("zabrana").empty(), c.removed) << c.distance;
    // Renamed by rule 6 and removed by rule 7 in the same walk: the walk read the new tag.
    EXPECT_TRUE(w.bodies("znicit_zab").empty()) << c.distance;
  }
}

// The walk keeps what it read of each tag from walk to walk: a tag written between two walks,
// in any way, is read anew by the next.
TEST(BodyWalk, ATagWrittenBetweenWalksIsReadAnew) {
  struct Case {
    const char* what;
    void (*write)(stage::PropertySet&);
    bool removed;
  } cases[] = {
      {"renamed", [](stage::PropertySet& p) { p.set("meno", "znicit_zab"); }, true},
      {"another field set", [](stage::PropertySet& p) { p.set("typ", 3); }, false},
      {"the same tag set again", [](stage::PropertySet& p) { p.set("meno", "krabica"); }, false},
      {"renamed after the tag was erased",
       [](stage::PropertySet& p) { p.erase("meno"), p.set("meno", "znicit_zab"); }, true},
      {"all fields cleared, then renamed",
       [](stage::PropertySet& p) { p.clear(), p.set("meno", "znicit_zab"); }, true},
  };
  for (auto c : cases) {
    DayWorld w;
    w.load(daytest::kBasicDay);
    b2Body* b = tagged_body(w, "krabica", {0, 0});
    day::body_walk(*w.gs);
    day::body_walk(*w.gs);  // read and kept
    c.write(base::record_of(b)->props());
    day::body_walk(*w.gs);
    EXPECT_EQ(w.bodies("krabica").empty(), c.removed) << c.what;
    EXPECT_TRUE(w.bodies("znicit_zab").empty()) << c.what;
  }
  // The wreck flag too: a heavy wreck whose flag goes and comes back stops and starts
  // exploding at its spot (a finished explosion is removed by the next walk).
  {
    DayWorld w;
    w.load(daytest::kBasicDay);
    b2Body* wreck = world::objekt(*w.gs, 10, 10, 0, "vrak02");
    base::record_of(wreck)->clip("miesto_vybuchu1")->goto_and_stop(2);
    base::obrazky(*w.gs);
    const bool flags[] = {true, false, true};
    for (bool flag : flags) {
      base::record_of(wreck)->props().set("vrak_kamionu", flag);
      day::body_walk(*w.gs);
      EXPECT_EQ(w.bodies("vybuch").size(), flag ? 1u : 0u) << flag;
    }
  }
  // Within one walk too: a grenade at rest is renamed for removal (to a tag of the same length
  // as its own) and removed in the same walk.
  DayWorld w;
  w.load(daytest::kBasicDay);
  tagged_body(w, "granat_abc", {0, 0});
  day::body_walk(*w.gs);
  EXPECT_TRUE(w.bodies("granat_abc").empty());
  EXPECT_TRUE(w.bodies("znicit_zab").empty());
}

TEST(FrameLoop, VictoryOnAnEmptyLayoutAndDefeatTakesPrecedence) {
  struct Case {
    int32_t zdravie;
    const char* anchor_tag;
  } cases[] = {{1000, "xxx"}, {1, "xxx"}, {0, "next_level"}, {-35, "next_level"}};
  for (auto c : cases) {
    DayWorld w;
    w.load(daytest::kBasicDay);
    w.gs->zdravie = w.gs->zdravie_zaloha = c.zdravie;
    day::on_enter_frame(*w.gs);
    EXPECT_EQ(base::meno(w.gs->cart), c.anchor_tag) << c.zdravie;
    EXPECT_EQ(w.gs->poskodenie_retaze, c.zdravie <= 0);
    EXPECT_EQ(w.gs->restart_vybehnuty, c.zdravie <= 0);  // the defeat sequence ran once
    day::on_enter_frame(*w.gs);  // a lost day stays lost, a won day stays won
    EXPECT_EQ(base::meno(w.gs->cart), c.anchor_tag);
  }
}

TEST(FrameLoop, AnEnemyLeftKeepsTheDayRunning) {
  DayWorld w;
  w.load(std::string(daytest::kBasicDay) + "obj_vojak01 100 180 0 10 10\n");
  ASSERT_EQ(w.gs->pocet_vojakov, 1);
  day::on_enter_frame(*w.gs);
  EXPECT_EQ(base::meno(w.gs->cart), "tank_telo");
  EXPECT_EQ(w.gs->cas, 1);
}

TEST(PictureSync, VisibilityEdgeRotationWrapAndDepthOffset) {
  struct Case {
    float x, y, angle;
    double rozdiel;  // NaN: none
    double pic_x, pic_y, rotation;
    bool visible;
  } cases[] = {
      {-10.f, 0, 0, NAN, -50, 0, 0, true},
      {-10.002f, 0, 0, NAN, -50.01, 0, 0, false},
      {0, 0, float(3 * M_PI / 2), NAN, 0, 0, -90, true},
      {0, 0, float(-M_PI), NAN, 0, 0, -180, true},
      {0, 0, float(M_PI), NAN, 0, 0, -180, true},  // halves go upwards
      {0, 0, float(7 * M_PI / 3), NAN, 0, 0, 60, true},
      {2, 10, 0, 4.0, 10, 30, 0, true},
      {2, 10, 0, -3.0, 10, 65, 0, true},
  };
  for (auto c : cases) {
    DayWorld w;
    w.gs->mierka = 5;
    w.gs->world_origin = {0, 0};
    b2Body* b = tagged_body(w, "krabica", {c.x, c.y});
    b->SetTransform({c.x, c.y}, c.angle);
    auto* rec = base::record_of(b);
    if (!std::isnan(c.rozdiel)) rec->props().set("rozdiel", c.rozdiel);
    rec->set_visible(!c.visible);
    base::obrazky(*w.gs);
    EXPECT_NEAR(rec->x(), c.pic_x, 1e-3) << c.x;
    EXPECT_NEAR(rec->y(), c.pic_y, 1e-3);
    EXPECT_NEAR(rec->rotation(), c.rotation, 1e-4) << c.angle;
    EXPECT_EQ(rec->visible(), c.visible) << c.x;
  }
}

// The picture's rotation, bit for bit as the library's rounding gives it, for every body angle
// the engine can hold near the whole turns, the half turns, zero (of either sign) and beyond.
TEST(PictureSync, TheRotationIsTheLibrarysBitForBit) {
  auto reference = [](double angle) {
    const double rot = angle * 180 / M_PI;
    const double turns = std::round(rot / 360 * 1e6) / 1e6;
    return rot - 360 * std::floor(turns + 0.5);
  };
  std::vector<float> angles = {0.f, -0.f, INFINITY, -INFINITY, NAN, 1e30f, -1e30f, 1e-30f};
  for (int k = -8; k <= 8; ++k) {
    float a = float(k * M_PI);
    for (int step = 0; step < 40; ++step) {
      angles.push_back(a), angles.push_back(-a);
      a = std::nextafter(a, INFINITY);
    }
  }
  for (int i = -5000; i <= 5000; ++i) angles.push_back(i * 0.0123f);
  for (float a : angles) {
    const double mine = base::picture_rotation(a), theirs = reference(a);
    EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << a;
  }
}

// The sync keeps what it read of a record's fields while they are not written: a depth offset
// that comes, changes or goes between two syncs, and a first sync undone, are followed.
TEST(PictureSync, FieldsWrittenBetweenSyncsAreReadAnew) {
  DayWorld w;
  w.gs->mierka = 5;
  w.gs->world_origin = {0, 0};
  b2Body* b = tagged_body(w, "krabica", {2, 10});
  auto* rec = base::record_of(b);
  stage::PropertySet& p = rec->props();
  p.set("initwidth", 100.0);
  p.set("initheight", 100.0);
  const struct {
    const char* what;
    void (*write)(stage::PropertySet&);
    double pic_y, scale;
  } steps[] = {
      {"at first", [](stage::PropertySet&) {}, 50, 5},
      {"an offset comes", [](stage::PropertySet& p) { p.set("rozdiel", 4.0); }, 30, 5},
      {"it changes", [](stage::PropertySet& p) { p.set("rozdiel", -3.0); }, 65, 5},
      {"another field", [](stage::PropertySet& p) { p.set("initwidth", 40.0); }, 65, 5},
      {"it goes", [](stage::PropertySet& p) { p.erase("rozdiel"); }, 50, 5},
      {"sized anew", [](stage::PropertySet& p) { p.erase("prvoprd"); }, 50, 2},
  };
  for (const auto& s : steps) {
    s.write(p);
    w.gs->mierka = s.scale;  // only a first sync takes the scale from it
    base::obrazky(*w.gs);
    w.gs->mierka = 5;
    EXPECT_NEAR(rec->y(), s.pic_y * s.scale / 5, 1e-9) << s.what;
    EXPECT_NEAR(rec->scale_x(), std::string(s.what) == "sized anew" ? 0.8 : 5, 1e-9) << s.what;
  }
}

TEST(PictureSync, TheScaleIsFixedAtTheFirstSync) {
  DayWorld w;
  b2Body* b = tagged_body(w, "krabica", {0, 0});
  auto* rec = base::record_of(b);
  rec->props().set("initwidth", 30.75);
  rec->props().set("initheight", 20.0);
  w.gs->mierka = 5.5;
  base::obrazky(*w.gs);
  EXPECT_DOUBLE_EQ(rec->scale_x(), 30.75 * 5.5 / 100);
  EXPECT_DOUBLE_EQ(rec->scale_y(), 20.0 * 5.5 / 100);
  EXPECT_FALSE(w.gs->prve_vykreslenie);
  w.gs->mierka = 10;
  base::obrazky(*w.gs);
  EXPECT_DOUBLE_EQ(rec->scale_x(), 30.75 * 5.5 / 100);
}

TEST(Camera, KeepsTheSceneryAtItsPlacePlusTheShake) {
  DayWorld w;
  w.load(daytest::kBasicDay);
  auto z = stage::DisplayObject::make("zemetras");
  w.gs->scene->add_child(z);
  z->set_position(3, -2);
  day::centruj(*w.gs);
  const b2Vec2 k = w.gs->klipko->GetPosition();
  EXPECT_EQ(w.gs->mierka, 5.5);
  EXPECT_NEAR(w.gs->world_origin.x, 720 - k.x * 5.5 + 3, 1e-9);
  EXPECT_NEAR(w.gs->world_origin.y, 276 - k.y * 5.5 - 2, 1e-9);
  base::obrazky(*w.gs);
  EXPECT_NEAR(w.gs->klip->x(), 723, 1e-9);
  EXPECT_NEAR(w.gs->klip->y(), 274, 1e-9);
}

TEST(KeepUpright, TorqueOnlyBeyondSixtyDegrees) {
  struct Case {
    double degrees;
    int torque_sign;
  } cases[] = {{60, 0}, {61, -1}, {-60, 0}, {-61, 1}, {61 + 360, -1}, {-61 - 720, 1}, {0, 0}};
  for (auto c : cases) {
    DayWorld w;
    b2Body* b = tagged_body(w, "krabica", {0, 0}, true);
    b->SetTransform({0, 0}, float(c.degrees * M_PI / 180));
    day::vyvazuj(*w.gs, b);
    w.gs->the_world->step(1.0 / 15, 5);
    const double expect = c.torque_sign * 300 * b->GetMass() / b->GetInertia() / 15;
    EXPECT_NEAR(b->GetAngularVelocity(), expect, 1e-3 * std::abs(expect) + 1e-6) << c.degrees;
  }
}

TEST(Shake, ThrowsTheViewAndSettlesWithinATenthOfASecond) {
  DayWorld w;
  auto z = stage::DisplayObject::make("zemetras");
  w.gs->scene->add_child(z);
  world::zatras(*w.gs, 30);
  EXPECT_LE(std::abs(z->x()), 30);
  EXPECT_LE(std::abs(z->y()), 30);
  EXPECT_TRUE(z->x() != 0 || z->y() != 0);
  for (int i = 0; i < 3; ++i) w.stage->advance_frame();  // 0.125 s at 24 frames/s
  EXPECT_EQ(z->x(), 0);
  EXPECT_EQ(z->y(), 0);
}

}  // namespace
