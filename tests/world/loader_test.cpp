// The loader's passes: depth order, the main pass rules, ground pins, hinges, clean-up.
#include "world/loader.h"

#include <gtest/gtest.h>

#include "day/day_fixture.h"
#include "world/pieces.h"

namespace {

using daytest::DayWorld;
using daytest::kBasicDay;

// `at` and `len` cut a fixed window out of the name, and the number at its start is the value:
// "k1_12x" from index 3 for 2 characters gives 12. A window that runs past the end uses what is
// there, and one with no number, or wholly outside the name, gives 0.
TEST(Loader, NameParametersAreFixedIndexNumbers) {
  struct Case {
    const char* name;
    size_t at, len;
    double value;
  } cases[] = {{"k1_1", 3, 2, 1},           {"k1_12x", 3, 2, 12},
               {"k1_a", 3, 2, 0},           {"k1_", 3, 2, 0},
               {"kr1_05otoc", 4, 2, 5},     {"hv1_100", 4, 3, 100},
               {"hv1_-5", 4, 3, -5},        {"ciel1_3", 6, 1, 3},
               {"klb1_limit003", 10, 3, 3}, {"klb1_motol050", 10, 3, 50},
               {"sp_1.5", 3, 3, 1.5},       {"x", 5, 3, 0}};
  for (auto c : cases) EXPECT_EQ(world::name_number(c.name, c.at, c.len), c.value) << c.name;
}

// The lines are deliberately not in order of y (300, 250, 200, 280), so stacking by file order
// would fail. A piece with a larger y gets a higher scene index.
TEST(Loader, SoldiersTreesAndVehiclesAreStackedByTheirHeightOnScreen) {
  DayWorld w;
  w.load(std::string(kBasicDay) +
         "obj_vojak01 100 300 0 10 10\n"
         "obj_strom01 150 250 0 10 10\n"
         "obj_vojak02 120 200 0 10 10\n"
         "obj_auto01  90 280 0 10 10\n");
  auto by_type = [&](const std::string& tag) { return w.index_of(base::record_of(w.body(tag))); };
  EXPECT_LT(by_type("vojak2"), by_type("strom"));  // y 200 below y 250
  EXPECT_LT(by_type("strom"), by_type("auto"));    // y 250 below y 280
  EXPECT_LT(by_type("auto"), by_type("vojak1"));   // y 280 below y 300
  EXPECT_EQ(w.gs->pocet_vojakov, 3);
}

TEST(Loader, TheSameNameTwiceMakesTwoPieces) {
  DayWorld w;
  w.load(std::string(kBasicDay) + "k1_2 100 100 0 20 20\nk1_2 140 100 0 20 20\n");
  EXPECT_EQ(w.bodies("kocka").size(), 3u);  // with the floor
}

TEST(Loader, AGroundPinSitsOnTheGroundLineAtTheMarkersX) {
  struct Case {
    const char* marker;
    bool picture;
  } cases[] = {{"klb1_limit003", true}, {"klb1x_limit003", false}};
  for (auto c : cases) {
    // A fresh world for each marker keeps the joint count at exactly 1, so the head of the joint
    // list below is the pin under test.
    DayWorld w;
    w.load(std::string("kopce1 420 161 0 10 10\nobj_tractor 400 200 0 30 20\n") + c.marker +
           " 400 160 0 4 4\n");  // 40 pixels above the tractor's centre
    ASSERT_EQ(w.joint_count(), 1) << c.marker;
    auto* j = static_cast<b2RevoluteJoint*>(w.gs->the_world->box2d().GetJointList());
    EXPECT_EQ(j->GetBodyA(), w.gs->the_world->ground());
    EXPECT_EQ(j->GetBodyB(), w.gs->cart);
    EXPECT_NEAR(j->GetAnchorB().x, world::layout_x(400), 1e-4);
    // The marker's y of 160 is ignored: the pin takes its x from the marker and its y from
    // poloha_a.
    EXPECT_NEAR(j->GetAnchorB().y, w.gs->poloha_a, 1e-4);
    EXPECT_TRUE(j->IsLimitEnabled());
    // "limit003" means 3 degrees either way, about 0.052 radians. The extra 'x' in "klb1x" shifts
    // the digits by one place, yet the limit must come out the same.
    EXPECT_NEAR(j->GetUpperLimit(), 3 * M_PI / 180, 1e-6);
    EXPECT_NEAR(j->GetLowerLimit(), -3 * M_PI / 180, 1e-6);
    EXPECT_TRUE(j->GetCollideConnected());
    bool marker = false;
    for (auto& ch : w.gs->scene->children())
      marker |= ch->as_clip() && ch->as_clip()->symbol().name == "joint_mc";
    EXPECT_EQ(marker, c.picture) << c.marker;
  }
}

TEST(Loader, APinWithAMotorTurnsTheWayItsNameSays) {
  DayWorld w;
  w.load(std::string("kopce1 420 161 0 10 10\nobj_tractor 400 200 0 30 20\n") +
         "klb1_motol050 400 200 0 4 4\n");
  auto* j = static_cast<b2RevoluteJoint*>(w.gs->the_world->box2d().GetJointList());
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->IsMotorEnabled());
  // "050" is read as 50 and must reach the joint as a speed of -5, so both the scale and the sign
  // are pinned here.
  EXPECT_NEAR(j->GetMotorSpeed(), -5, 1e-6);
  EXPECT_EQ(j->GetMaxMotorTorque(), 100000);
}

// The two boxes are 40 wide and 20 apart, so they overlap, and the marker at 110 lies over both.
// The marker at 300 has no shape beneath it and must add no joint.
TEST(Loader, BodyHingesJoinTheShapesUnderTheMarker) {
  DayWorld w;
  w.load(std::string(kBasicDay) +
         "k1_4 100 100 0 40 20\n"
         "k1_4 120 100 0 40 20\n"
         "klb2_limit010 110 100 0 4 4\n"
         "klb2 300 60 0 4 4\n");  // over nothing
  ASSERT_EQ(w.joint_count(), 2);  // the anchor's pin and one hinge
  int hinges = 0;
  for (b2Joint* j = w.gs->the_world->box2d().GetJointList(); j; j = j->GetNext()) {
    // The anchor's own pin has the ground as body A, which is how it is told apart from a hinge
    // between two boxes.
    if (j->GetBodyA() == w.gs->the_world->ground()) continue;
    ++hinges;
    // Unlike a ground pin, a hinge turns off collision between its two bodies; these overlap, so
    // contact would push them apart against the joint.
    EXPECT_FALSE(j->GetCollideConnected());
    EXPECT_NEAR(j->GetAnchorA().x, world::layout_x(110), 1e-4);
  }
  EXPECT_EQ(hinges, 1);
}

// bod1 points gather until a bodk adds the last corner and closes the loop. The bod1 after it
// starts a chain that is never closed, and so leaves no fixture.
TEST(Loader, EdgeChainsCloseAtBodk) {
  DayWorld w;
  w.load(std::string(kBasicDay) +
         "bod1 10 10 0 2 2\nbod1 60 10 0 2 2\nbodk 60 60 0 2 2\nbod1 90 90 0 2 2\n");
  int chains = 0;
  for (b2Fixture* f = w.gs->the_world->ground()->GetFixtureList(); f; f = f->GetNext()) {
    ASSERT_EQ(f->GetType(), b2Shape::e_chain);
    auto* chain = static_cast<b2ChainShape*>(f->GetShape());
    EXPECT_EQ(chain->m_count, 4);  // a loop of three corners repeats the first
    EXPECT_EQ(f->GetFriction(), 5);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.2f);
    ++chains;
  }
  EXPECT_EQ(chains, 1);
  EXPECT_FALSE(w.gs->scene->child("bod1"));  // point markers leave the scene
}

TEST(Loader, FixedIndexParametersReachTheirPieces) {
  DayWorld w;
  w.load(std::string(kBasicDay) +
         "kr1_04 100 40 0 10 10\n"
         "kr1_01otoc 130 40 0 10 10\n"
         "ko1_07 160 40 0 10 10\n"
         "ko1_02 190 40 0 10 10\n"
         "hv1_005 220 40 0 10 10\n"
         "tr1_3 250 40 0 20 20\n"
         "ciel1_2 280 40 0 20 20\n"
         "sp_03 300 40 0 20 20\n"
         "t1x 320 40 0 20 50\n");
  b2Body* pole = nullptr;
  int balls = 0, big_wheels = 0, small_wheels = 0;
  // The ball, both wheels and the pole share the tag "tycka", so they are told apart by their
  // clip: symbol name for balls and wheels, no clip at all for the pole.
  for (b2Body* b : w.bodies("tycka")) {
    auto* c = base::record_of(b)->as_clip();
    if (c && c->symbol().name == "Symbol2_exp") {
      ++balls;
      EXPECT_EQ(b->GetFixtureList()->GetDensity(), 1);
    }
    if (c && c->symbol().name == "kolo1_mc") {
      // Frame 7 marks the big wheel, whose angular damping is a tenth of the small one's: 1.5
      // against 15.
      const bool big = c->current_frame() == 7;
      ++(big ? big_wheels : small_wheels);
      EXPECT_EQ(b->GetAngularDamping(), big ? 1.5f : 15.f);
    }
    if (!c) pole = b;
  }
  EXPECT_EQ(balls, 1);         // "kr1_04": a ball of type 4
  EXPECT_EQ(big_wheels, 1);    // "ko1_07"
  EXPECT_EQ(small_wheels, 1);  // "ko1_02": the tyre counter shows frame 1 (0.5 + 0.5)
  EXPECT_TRUE(w.body("xxx"));  // ball type 1
  EXPECT_EQ(base::record_of(w.body("hviezda"))->props().num("sila"), 5);
  EXPECT_EQ(base::record_of(w.body("trojuholnik"))->as_clip()->current_frame(), 3);
  EXPECT_FALSE(w.body("hranica_lava")->GetFixtureList()->IsSensor());
  EXPECT_EQ(base::record_of(w.body("spotrebic"))->as_clip()->current_frame(), 3);
  ASSERT_TRUE(pole);  // "t1x": a pole with an empty picture; its placed height is not used
  b2AABB box = pole->GetFixtureList()->GetAABB(0);
  // Box2D may report a fixture's box slightly larger than its shape, hence the wide tolerance.
  EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 0.6, 0.05);
  // Ball placeholders are removed from the scene, while the wheel's stays as a hidden child.
  for (const char* gone : {"kr1_04", "kr1_01otoc"}) EXPECT_FALSE(w.gs->scene->child(gone));
  EXPECT_TRUE(w.gs->scene->child("ko1_07"));
  EXPECT_FALSE(w.gs->scene->child("ko1_07")->visible());
}

TEST(Loader, TheSceneryFollowsTheDay) {
  struct Case {
    int day;
    const char* picture;
  } cases[] = {{1, "kopce_mc"},   {9, "kopce_mc"},   {10, "kopce13_mc"}, {19, "kopce13_mc"},
               {20, "kopce8_mc"}, {29, "kopce8_mc"}, {30, "kopce12_mc"}, {40, "kopce12_mc"}};
  for (auto c : cases) {
    // The function takes a frame, which is the day plus one: day 9 is frame 10 and keeps kopce_mc,
    // day 10 is frame 11 and changes. The cases cover both sides of each change.
    EXPECT_EQ(world::scenery_for_frame(c.day + 1), c.picture) << c.day;
    DayWorld w;
    w.gs->levelka = c.day;
    w.load(kBasicDay);
    EXPECT_EQ(w.gs->klip->as_clip()->symbol().name, c.picture);
    EXPECT_EQ(w.gs->klip->name(), "kopce");
    EXPECT_TRUE(w.gs->klipko->GetFixtureList()->IsSensor());
    EXPECT_EQ(w.gs->klipko->GetType(), b2_staticBody);
  }
}

TEST(Loader, BoxTypes) {
  struct Case {
    int type;
    const char* tag;
    bool is_static, sensor, picture;
  } cases[] = {{1, "kocka", true, false, false}, {2, "kocka", false, false, true},
               {3, "kocka", false, false, true}, {4, "kocka", false, false, true},
               {5, "tycka", false, false, true}, {6, "enemy", true, true, false},
               {7, "tycka", true, true, true},   {9, "kocka", false, false, true}};
  for (auto c : cases) {
    DayWorld w;
    world::kocka(*w.gs, 0, 0, 2, 1, 0, c.type);
    // Box2D puts a new body at the head of its list, so the head is the box just made.
    b2Body* b = w.gs->the_world->box2d().GetBodyList();
    EXPECT_EQ(base::meno(b), c.tag) << c.type;
    EXPECT_EQ(b->GetType() == b2_staticBody, c.is_static) << c.type;
    EXPECT_EQ(b->GetFixtureList()->IsSensor(), c.sensor) << c.type;
    auto* clip = base::record_of(b)->as_clip();
    EXPECT_EQ(clip != nullptr, c.picture) << c.type;
    if (clip) {
      // For boxes with a picture, the type number doubles as the clip's frame.
      EXPECT_EQ(clip->current_frame(), c.type);
    }
    EXPECT_EQ(base::record_of(b)->props().num("initwidth"), 40);
  }
  DayWorld w;
  world::kocka(*w.gs, 0, 0, 2, 1, 0, 2);
  // The mass is copied out before the second box takes over the head of the list. Both boxes have
  // the same size, so the ratio of 5 between types 2 and 4 is one of density.
  const float heavy = w.gs->the_world->box2d().GetBodyList()->GetMass();
  world::kocka(*w.gs, 10, 0, 2, 1, 0, 4);
  EXPECT_FLOAT_EQ(heavy, 5 * w.gs->the_world->box2d().GetBodyList()->GetMass());
}

// Three outcomes are told apart: floor and point placeholders are removed, those of the scenery
// and the tractor stay but are hidden, and a name the loader gives no meaning stays visible.
TEST(Loader, CleanUpRemovesPointAndFloorPlaceholdersButKeepsOthersHidden) {
  DayWorld w;
  w.load(std::string(kBasicDay) + "v1 10 10 0 20 20\nsomething_else 10 10 0 5 5\n");
  EXPECT_FALSE(w.gs->scene->child("k1_1"));
  EXPECT_FALSE(w.gs->scene->child("v1"));
  EXPECT_FALSE(w.gs->scene->child("kopce1")->visible());
  EXPECT_FALSE(w.gs->scene->child("obj_tractor")->visible());
  EXPECT_TRUE(w.gs->scene->child("something_else")->visible());
}

}  // namespace
