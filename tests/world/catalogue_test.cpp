// Catalogue objects, marker shapes, the hinge maker's throw, explosions.
#include "world/catalogue.h"

#include <gtest/gtest.h>

#include "day/day_fixture.h"
#include "world/bodies.h"
#include "world/day_world.h"
#include "world/explosions.h"
#include "world/pieces.h"

namespace {

using daytest::DayWorld;
using daytest::kBasicDay;

// Box2D links a body's fixtures in a list, so the count comes from walking it to its null end.
// Sensors count as well, and a body without fixtures gives 0.
int shape_count(b2Body* b) {
  int n = 0;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

TEST(Catalogue, TreesLiveOnTheGroundLineButShowWherePlaced) {
  DayWorld w;
  w.load(std::string(kBasicDay) + "obj_strom01 150 200 0 10 10\nobj_strom02 180 300 0 10 10\n");
  for (const char* name : {"obj_strom01", "obj_strom02"}) {
    auto placeholder = w.gs->scene->child(name);
    b2Body* tree = nullptr;
    // Both placeholders become bodies tagged "strom", so the tag can't tell them apart and x does.
    // The tolerance allows for positions that Box2D stores as floats.
    for (b2Body* b : w.bodies("strom"))
      if (std::abs(b->GetPosition().x - world::layout_x(placeholder->x())) < 1e-3) tree = b;
    ASSERT_TRUE(tree) << name;
    // The placed heights differ (200 and 300), yet both bodies stand at the same y, 4 below the
    // tractor's line held in poloha_a. The placed height comes back only in the picture, which
    // obrazky() moves from the body's position.
    EXPECT_NEAR(tree->GetPosition().y, w.gs->poloha_a + 4, 1e-4);
    base::obrazky(*w.gs);  // loading scale 10, origin (0, 0)
    EXPECT_NEAR(base::record_of(tree)->y(), world::layout_y(placeholder->y()) * 10, 1e-3) << name;
    EXPECT_EQ(base::record_of(tree)->props().num("pocet_zasahov"), 0);
    // Box2D never lets two fixtures with the same negative group collide. The tractor's fixture
    // has -1 too, so it passes through the trees.
    EXPECT_EQ(tree->GetFixtureList()->GetFilterData().groupIndex, -1);
  }
}

TEST(Catalogue, SoldiersAndVehicles) {
  struct Case {
    const char* name;
    const char* tag;
    const char* label;  // of the figure; "" for vehicles
    int vydrz;
  } cases[] = {{"vojak01", "vojak1", "run", 100},  {"vojak03", "vojak3", "run", 150},
               {"vojak04", "vojak4", "walk", 200}, {"vojak05", "vojak5", "walk", 200},
               {"vojak06", "vojak6", "run", 320},  {"auto01", "auto", "", 600}};
  DayWorld w;
  w.load(kBasicDay);
  int count = 0;
  // One world serves all the cases, so pocet_vojakov must rise by one with each object. The
  // vehicle counts too: after auto01 it is 6.
  for (auto c : cases) {
    b2Body* b = world::objekt(*w.gs, 0, 0, 0.5, c.name);
    ++count;
    auto* rec = base::record_of(b);
    EXPECT_EQ(base::meno(b), c.tag);
    EXPECT_EQ(b->GetType(), b2_staticBody) << c.name;
    EXPECT_FLOAT_EQ(b->GetAngle(), 0.5f);
    EXPECT_EQ(rec->props().num("vydrz"), c.vydrz) << c.name;
    EXPECT_EQ(rec->props().num("zivot"), 100);
    // The fallback of -1 lies outside the accepted range [0, 340), so a record without the
    // property fails the next check instead of passing as 0.
    const double odstup = rec->props().num("odstup", -1);
    EXPECT_GE(odstup, 0);
    EXPECT_LT(odstup, 340);
    // An empty label starts with the terminating zero, which selects the vehicle branch. Figures
    // start with their bar hidden, the vehicle with its bar shown.
    if (*c.label) {
      EXPECT_EQ(rec->clip("chlap")->current_label(), c.label) << c.name;
      EXPECT_FALSE(rec->child("bar")->visible());
    } else {
      EXPECT_EQ(rec->props().num("typ"), 1);
      EXPECT_EQ(rec->props().num("cislo"), 3);
      EXPECT_TRUE(rec->child("bar")->visible());
    }
    EXPECT_EQ(w.gs->pocet_vojakov, count);
  }
}

TEST(Catalogue, MarkerQuadsMakeShapesAndSensors) {
  DayWorld w;
  w.load(kBasicDay);
  b2Body* car = world::objekt(*w.gs, 0, 0, 0, "auto01");  // bbbb1..8 and sensor0
  ASSERT_EQ(shape_count(car), 2);
  // Box2D lists fixtures newest first: shape 1 then shape 0.
  b2Fixture* s1 = car->GetFixtureList();
  b2Fixture* s0 = s1->GetNext();
  EXPECT_TRUE(s0->IsSensor());
  EXPECT_FALSE(s1->IsSensor());
  // The car stands at the origin unturned, so world bounds equal the drawn ones divided by 3.2: 20
  // / 3.2 = 6.25 and 5 / 3.2 = 1.5625. The tolerance of 0.02 leaves room for the thin skin Box2D
  // adds around polygons.
  b2AABB box = s0->GetAABB(0);
  EXPECT_NEAR(box.lowerBound.x, -20 / 3.2, 0.02);
  EXPECT_NEAR(box.upperBound.y, 5 / 3.2, 0.02);
  auto* rec = base::record_of(car);
  for (const char* m : {"bbbb1", "bbbb5", "bbbb8", "sensor0"})
    EXPECT_FALSE(rec->child(m)->visible()) << m;
  EXPECT_EQ(s0->GetFriction(), 0);
  EXPECT_FLOAT_EQ(s0->GetRestitution(), 0.2f);

  b2Body* tractor = w.gs->cart;
  EXPECT_EQ(tractor->GetType(), b2_dynamicBody);
  EXPECT_EQ(tractor->GetFixtureList()->GetFilterData().groupIndex, -1);
  EXPECT_NEAR(tractor->GetFixtureList()->GetDensity(), 0.1, 1e-6);
  EXPECT_EQ(tractor->GetFixtureList()->GetFriction(), 10);
  EXPECT_FALSE(base::record_of(tractor)->child("komin")->visible());
  // The tractor's own height is the reference line from which trees and wrecks take their y.
  EXPECT_FLOAT_EQ(w.gs->poloha_a, tractor->GetPosition().y);
}

// The four cases are corners all on one line, a corner that dents inwards at (2, 2), edges that
// cross, and a repeated corner. The crossed quad's signed area also sums to 0 (-100 + 100), yet it
// must be reported as not convex, so the order or kind of the checks matters.
TEST(Catalogue, BadMarkerQuadsAreReportedByPictureName) {
  struct Case {
    double corners[8];  // bbbb1..bbbb4 (x, y)
    const char* problem;
  } cases[] = {
      {{0, 0, 10, 0, 20, 0, 30, 0}, "truck01_mc: shape has no area"},
      {{0, 0, 10, 0, 2, 2, 0, 10}, "truck01_mc: shape not convex"},
      {{0, 0, 10, 10, 10, 0, 0, 10}, "truck01_mc: shape not convex"},  // crossed
      {{0, 0, 0, 0, 10, 10, 0, 10}, "truck01_mc: shape two corners coincide"},
  };
  for (auto c : cases) {
    DayWorld w;
    // An empty library leaves truck01_mc with just the four markers added below, so the single log
    // entry can come from no other shape.
    w.lib = stage::Library();
    auto& s = w.lib.define("truck01_mc", 1);
    for (int i = 0; i < 4; ++i)
      s.add_drawing("bbbb" + std::to_string(i + 1), nullptr, 1, -1,
                    stage::place(c.corners[2 * i], c.corners[2 * i + 1]));
    // A rejected shape doesn't stop the object: the body is still returned, with no fixtures. The
    // message names the library picture, not the "tractor" asked for.
    b2Body* b = world::objekt(*w.gs, 0, 0, 0, "tractor");
    EXPECT_EQ(shape_count(b), 0);
    ASSERT_EQ(w.log.size(), 1u);
    EXPECT_EQ(w.log[0], c.problem);
  }
}

// Reversing the corner order flips the sign of every turn, so a check has to compare the turns
// with each other rather than expect one sign. In the last quad the turn at (1, 0) is zero, which
// must not count as a change of sign.
TEST(Catalogue, ConvexQuadsInEitherWindingAreAccepted) {
  EXPECT_EQ(world::polygon_problem({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), "");
  EXPECT_EQ(world::polygon_problem({{0, 1}, {1, 1}, {1, 0}, {0, 0}}), "");
  EXPECT_EQ(world::polygon_problem({{0, 0}, {1, 0}, {2, 0}, {1, 1}}), "");  // a straight corner
}

TEST(Catalogue, WrecksJumpBurnAndTheHeavyOnesExplodeLater) {
  struct Case {
    const char* name;
    bool heavy;
  } cases[] = {{"vrak01", false}, {"vrak03", true}};
  for (auto c : cases) {
    DayWorld w;
    w.load(kBasicDay);
    b2Body* b = world::objekt(*w.gs, 10, 0, 0, c.name);
    auto* rec = base::record_of(b);
    EXPECT_EQ(rec->props().flag("vrak_kamionu"), c.heavy) << c.name;
    // The wreck was asked for at y 0, so its shift down to the ground line and its final y are the
    // same number, and rozdiel must hold it.
    EXPECT_NEAR(b->GetPosition().y, w.gs->poloha_a + 4, 1e-4);
    EXPECT_NEAR(rec->props().num("rozdiel"), w.gs->poloha_a + 4, 1e-4);
    // This is the speed an impulse of -200 gives: a mass of 50 would start at -4. No frame is
    // advanced before the check, because a world step could change the velocity.
    EXPECT_NEAR(b->GetLinearVelocity().y, -200 / b->GetMass(), 1e-2);
    EXPECT_TRUE(w.stage->tweens().is_tweening(rec, stage::TweenProperty::alpha));
    EXPECT_NEAR(rec->child("mc")->scale_x(), 0.01, 1e-9);
  }
}

TEST(Catalogue, EffectsStackAboveTheGivenDepth) {
  DayWorld w;
  w.load(kBasicDay);
  // An effect goes in one place above this index, so 2 gives 3. The crate made below ignores it
  // and lands on top of the scene.
  w.gs->efekt_vrstva = 2;
  b2Body* blood = world::objekt(*w.gs, 0, 0, 0, "krv01");
  EXPECT_EQ(w.index_of(base::record_of(blood)), 3);
  EXPECT_EQ(blood->GetType(), b2_staticBody);
  b2Body* crate = world::objekt(*w.gs, 0, 0, 0, "bedna01");
  EXPECT_EQ(w.index_of(base::record_of(crate)), w.gs->scene->num_children() - 1);
  EXPECT_EQ(base::meno(crate), "krabica");
  EXPECT_EQ(world::objekt(*w.gs, 0, 0, 0, "nothing"), nullptr);
}

// A draw nearer to zero than 40 is pushed 40 further out in its own direction: -30 gives -70,
// while -40 stays as it is. With luft the result is then divided by 3, so -30 gives -70 / 3. With
// own set the answer is 10, whatever the draw or luft.
TEST(Klbik, TheThrowsHorizontalPush) {
  struct Case {
    double drawn;
    bool luft, own;
    double dx;
  } cases[] = {{-30, false, false, -70},      {20, false, false, 60},
               {-120, false, false, -120},    {30, false, false, 70},
               {-39.9, false, false, -79.9},  {-40, false, false, -40},
               {-30, true, false, -70.0 / 3}, {-100, true, false, -100.0 / 3},
               {-30, false, true, 10},        {-30, true, true, 10}};
  for (auto c : cases) EXPECT_NEAR(world::throw_dx(c.drawn, c.luft, c.own), c.dx, 1e-9) << c.drawn;
}

TEST(Klbik, JoinsAtTheMarkerAndThrowsTheFreshRagdoll) {
  for (bool luft : {false, true}) {
    DayWorld w;
    w.gs->luft = luft;
    // Each part is a 1 x 1 box of density 1, so its mass is 1. Its picture carries the name and
    // depth offset and is put on the scene before the body is made with it.
    auto make = [&](b2Vec2 at, double rozdiel) {
      auto pic = stage::DisplayObject::make();
      pic->props().set("meno", "vojin");
      pic->props().set("rozdiel", rozdiel);
      w.gs->scene->add_child(pic);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = at;
      b2Body* b = w.gs->the_world->create_body(def, pic);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      b->CreateFixture(&box, 1);
      return b;
    };
    b2Body* leg = make({0, 10}, 3);
    b2Body* foot = make({0, 11}, 3);
    b2Body* torso = make({0, 8}, 3);
    // klbik() finds the throw through these two fields: body b is compared with leg22_body, and
    // the push goes to body_body, which needn't be part of the joint.
    w.gs->leg22_body = leg;
    w.gs->body_body = torso;
    // The marker keeps its default place on the leg's picture, so it lies at that picture's
    // origin. The hinge follows the picture at (5, 7), not the leg's body, which stays at (0, 10).
    auto marker = stage::DisplayObject::make("klb_foot2");
    base::record_of(leg)->add_child(marker);
    base::record_of(leg)->set_position(50, 70);  // stage pixels, scale 10: world (5, 7)
    // Not the lower right leg as body b: a plain hinge.
    b2Joint* j = world::klbik(*w.gs, foot, torso, *marker, -0.5, 0.5);
    ASSERT_TRUE(j);
    EXPECT_NEAR(j->GetAnchorA().x, 5, 1e-5);
    EXPECT_NEAR(j->GetAnchorA().y, 7 + 3, 1e-5);  // plus body a's depth offset
    EXPECT_EQ(torso->GetLinearVelocity().x, 0);
    // The lower right leg as body b: the torso is pushed.
    world::klbik(*w.gs, foot, leg, *marker, -0.5, 0.5);
    // Velocity times mass gives back the impulse. Its size is checked as a range: 40 to 120
    // sideways, or a third of that with luft, in line with throw_dx().
    const float m = torso->GetMass();
    const b2Vec2 v = torso->GetLinearVelocity();
    EXPECT_GE(std::abs(v.x * m), luft ? 40.0 / 3 - 1e-4 : 40 - 1e-4);
    EXPECT_LE(std::abs(v.x * m), luft ? 40 + 1e-4 : 120 + 1e-4);
    if (luft) {
      EXPECT_GE(v.y * m, -160 - 1e-3);
      EXPECT_LE(v.y * m, -155 + 1e-3);
    } else {
      EXPECT_GE(v.y * m, -1e-4);
      EXPECT_LE(v.y * m, 5 + 1e-4);
    }
    // Only the throw with luft also sets the torso spinning.
    EXPECT_EQ(torso->GetAngularVelocity() != 0, luft);
  }
}

TEST(Explosions, StackBelowTheCrossHairOrTheGunAndSoundEachTime) {
  for (bool aiming : {true, false}) {
    DayWorld w;
    w.load(kBasicDay);
    auto puska = stage::DisplayObject::make("puska");
    auto kurzor = stage::DisplayObject::make("kurzor");
    w.gs->scene->add_child(puska);
    w.gs->scene->add_child(stage::DisplayObject::make("between"));
    w.gs->scene->add_child(kurzor);
    kurzor->set_visible(aiming);
    // The cross-hair is the reference while it is visible, otherwise the gun is.
    auto& ref = aiming ? kurzor : puska;
    // The picture lying directly under the reference before the explosions.
    auto below = w.gs->scene->child_at(w.index_of(ref.get()) - 1);
    world::vybuch(*w.gs, 3, 4, 1);
    world::vybuch(*w.gs, 5, 6, 2);
    auto blasts = w.bodies("vybuch");
    ASSERT_EQ(blasts.size(), 2u);
    // The newest body comes first in the list, so index 0 is the second explosion.
    auto* second = base::record_of(blasts[0]);
    auto* first = base::record_of(blasts[1]);
    // The expected order upwards is first, second, below, reference. Each blast goes in under the
    // picture that lay beneath the reference, so a later blast covers an earlier one but neither
    // covers that picture.
    EXPECT_EQ(w.index_of(first) + 1, w.index_of(second));
    EXPECT_EQ(w.index_of(second) + 1, w.index_of(below.get()));
    EXPECT_EQ(w.index_of(below.get()) + 1, w.index_of(ref.get()));
    EXPECT_EQ(first->as_clip()->symbol().name, "vybuch_mc");
    EXPECT_EQ(second->as_clip()->symbol().name, "vybuch_mc2");
    EXPECT_EQ(first->props().num("initwidth"), 15);
    EXPECT_EQ(blasts[0]->GetType(), b2_staticBody);
    EXPECT_TRUE(blasts[0]->GetFixtureList()->IsSensor());
    // Both kinds play the same sound, and the second blast plays it again although the first has
    // just started it.
    EXPECT_EQ(w.sound->played, (std::vector<std::string>{"mina_vybuch", "mina_vybuch"}));
  }
}

TEST(Explosions, TheScoreEventHidesTheBonusText) {
  DayWorld w;
  auto bonus = stage::DisplayObject::make("text_bonus");
  w.gs->scene->add_child(bonus);
  // No day is loaded here: the event needs just the scene with its text_bonus child.
  world::skore(*w.gs, 0, 0, 100);
  EXPECT_FALSE(bonus->visible());
}

}  // namespace
