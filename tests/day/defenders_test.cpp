// The house's defenders in a fight: whom each slot shoots, how hard, and when each falls.
#include "combat/defenders.h"

#include <gtest/gtest.h>

#include "fight_fixture.h"

namespace {

using fighttest::Fight;

// A fight with the game's own defence pictures in the scenery and the given kinds bought.
struct Defence : Fight {
  // Each argument is the kind bought for slots 1 to 3 in turn: 1 to 3, or 0 for an empty slot.
  explicit Defence(int kind1 = 1, int kind2 = 1, int kind3 = 1) : Fight(true) {
    auto obrana = lib.make("obrana_mc");
    // slot() finds the defence by this name, and it has to hang in klip before the pictures are
    // set below.
    obrana->set_name("obrana");
    gs->klip->add_child(obrana);
    const int kinds[3] = {kind1, kind2, kind3};
    // Rows are slots, columns are kinds: l7, l8 and l9 stand for kinds 1, 2 and 3, and the digit
    // at the end is the slot. Defence(3, 0, 0) thus sets owned[0][2], which is l9_kupene1.
    bool* owned[3][3] = {{&gs->l7_kupene1, &gs->l8_kupene1, &gs->l9_kupene1},
                         {&gs->l7_kupene2, &gs->l8_kupene2, &gs->l9_kupene2},
                         {&gs->l7_kupene3, &gs->l8_kupene3, &gs->l9_kupene3}};
    for (int s = 0; s < 3; ++s)
      if (kinds[s] > 0) *owned[s][kinds[s] - 1] = true;
    // Comes after the flags, since it is what turns them into visible slots. A test that changes a
    // flag later has to call it again.
    combat::show_walls_and_defenders(*gs);
  }
  stage::Clip& slot(int k) { return *gs->klip->child("obrana")->clip("o" + std::to_string(k)); }
  // A soldier whose picture stands at stage (x, y).
  b2Body* at(int type, double x, double y) {
    // The body is made at one fixed spot and only its picture is moved. The defenders aim by the
    // picture, so a test can choose the target's place without running any physics.
    b2Body* b = soldier(type, 300, 275);
    rec(b).set_position(x, y);
    return b;
  }
  double life(b2Body* b) { return props(b).num("zivot"); }
};

TEST(Defenders, KindsAndDamageBeforeEndurance) {
  // The loss is 10 for each step of kind against type 1. Type 6 endures 3.2 times as much, so the
  // same 10 takes only 10 / 3.2 = 3.125.
  struct Case {
    int kind;
    int soldier_type;
    double loss;
  } cases[] = {{1, 1, 10}, {2, 1, 20}, {3, 1, 30}, {1, 6, 3.125}};
  for (const Case& c : cases) {
    Defence d(0, c.kind, 0);
    b2Body* s = d.at(c.soldier_type, 300, 400);
    // Fires directly, without the chance that defenders_step puts before a shot. The target's y of
    // 400 lies in the band of slot 2.
    combat::obrana_vystrel(*d.gs, d.slot(2));
    EXPECT_DOUBLE_EQ(d.life(s), 100 - c.loss) << c.kind << " on type " << c.soldier_type;
    EXPECT_EQ(d.sound->count("vystrel01_zvuk"), 1);
    EXPECT_EQ(d.sound->played.at(0).volume, d.gs->transform3) << "a defender's shot is quiet";
  }
}

TEST(Defenders, EachStandingDefenderShootsOneFrameInTwentyAtTheQuietVolume) {
  Defence d(1, 0, 0);
  // The two volumes are set apart so that a shot played at the wrong one is noticed.
  d.gs->transform2 = 1;
  d.gs->transform3 = 0.3;
  b2Body* s = d.at(1, 300, 350);
  constexpr int kFrames = 4000;
  for (int i = 0; i < kFrames; ++i) {
    d.props(s).set("zivot", 1e9);  // a target that never falls
    combat::defenders_step(*d.gs, 1);
  }
  // 200 expected; a rate of 1 in 10 or 1 in 40 would fall far outside.
  const std::vector<double> shots = d.sound->volumes("vystrel01_zvuk");
  // One in twenty over 4000 frames gives 200, with a standard deviation of about 14 for
  // independent draws, so 50 either way is a wide margin. One in ten would give about 400, one in
  // forty about 100.
  EXPECT_GT(shots.size(), 150u);
  EXPECT_LT(shots.size(), 250u);
  for (double v : shots) EXPECT_DOUBLE_EQ(v, 0.3);
}

TEST(Defenders, TheHighestKindBoughtForASlotShowsAndShoots) {
  Defence d(0, 0, 0);
  // Slot 2 gets kinds 1 and 3 together. Kind 3 wins: the slot shows frame 3 and the shot takes 30,
  // leaving 70.
  d.gs->l7_kupene2 = d.gs->l9_kupene2 = true;
  combat::show_walls_and_defenders(*d.gs);
  ASSERT_TRUE(d.slot(2).visible());
  EXPECT_EQ(d.slot(2).current_frame(), 3);
  EXPECT_FALSE(d.slot(1).visible());
  b2Body* s = d.at(1, 300, 400);
  combat::obrana_vystrel(*d.gs, d.slot(2));
  EXPECT_DOUBLE_EQ(d.life(s), 70);
}

TEST(Defenders, EachSlotShootsIntoItsBandOnlyAndPastX100) {
  // Slot 1 covers y below 400, slot 3 covers 400 and beyond, and slot 2 covers both; 399 and 400
  // test the edge. An x of exactly 100 is still out of reach.
  struct Case {
    double x, y;
    bool hit[3];
  } cases[] = {
      {300, 350, {true, true, false}},   {300, 450, {false, true, true}},
      {300, 399, {true, true, false}},   {300, 400, {false, true, true}},
      {100, 350, {false, false, false}}, {90, 450, {false, false, false}},
  };
  for (const Case& c : cases)
    for (int k = 1; k <= 3; ++k) {
      // A new fight for each pair, so a hit by one slot is not taken for a hit by the next.
      Defence d;
      b2Body* s = d.at(1, c.x, c.y);
      combat::obrana_vystrel(*d.gs, d.slot(k));
      EXPECT_EQ(d.life(s) < 100, c.hit[k - 1]) << "o" << k << " at " << c.x << "," << c.y;
    }
}

TEST(Defenders, TheEnemyNearestTheHouseIsShotFirst) {
  Defence d;
  b2Body* far = d.at(1, 250, 350);
  // The house is on the right, so the nearest enemy has the largest x. He is created second of the
  // three, so picking simply the first or the last body would fail.
  b2Body* near = d.at(1, 520, 360);
  b2Body* farther = d.at(1, 150, 340);
  combat::obrana_vystrel(*d.gs, d.slot(1));
  EXPECT_DOUBLE_EQ(d.life(near), 90);
  EXPECT_DOUBLE_EQ(d.life(far), 100);
  EXPECT_DOUBLE_EQ(d.life(farther), 100);
}

TEST(Defenders, AKillIsMadeAsThePlayersAre) {
  // A soldier: his ragdoll, one enemy fewer, his body tagged for removal.
  {
    Defence d(3, 0, 0);
    b2Body* s = d.at(1, 300, 300);
    // Less than the 30 that kind 3 takes, so one shot kills.
    d.props(s).set("zivot", 20);
    const int alive = d.gs->pocet_vojakov, killed = d.gs->pocet_zabitych;
    combat::obrana_vystrel(*d.gs, d.slot(1));
    EXPECT_EQ(d.gs->pocet_vojakov, alive - 1);
    EXPECT_EQ(d.gs->pocet_zabitych, killed + 1);
    // The body is only tagged at this point and not yet destroyed, which is why s can still be
    // read.
    EXPECT_EQ(base::meno(s), "znicit_zab");
    EXPECT_EQ(d.bodies("vojin").size(), 10u);
    EXPECT_FALSE(d.gs->luft);
  }
  // A car with a driver: its wreck, the driver thrown out, sparks and a ricochet.
  {
    Defence d(3, 0, 0);
    b2Body* c = d.car(1, 300, 275);
    d.rec(c).set_position(300, 300);
    d.props(c).set("zivot", 1);
    combat::obrana_vystrel(*d.gs, d.slot(1));
    EXPECT_EQ(base::meno(c), "znicit_zab");
    EXPECT_EQ(d.bodies("vrak").size(), 2u) << "the wreck and the driver's dropped weapon";
    EXPECT_EQ(d.bodies("vojin").size(), 10u);
    EXPECT_EQ(d.rec(c).as_clip()->current_frame(), 3);
    // Which of the three ricochets plays is left open; only their sum must be one.
    EXPECT_EQ(d.sound->count("hit_rico01_snd") + d.sound->count("hit_rico02_snd") +
                  d.sound->count("hit_rico03_snd"),
              1);
  }
}

TEST(Defenders, NoneBoughtNoneShownAndNoShot) {
  Defence d(0, 0, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(d.slot(k).visible());
  b2Body* s = d.at(1, 300, 350);
  // A single defender would fire about ten times in 200 steps, so silence here is no accident.
  for (int i = 0; i < 200; ++i) combat::defenders_step(*d.gs, 1);
  EXPECT_DOUBLE_EQ(d.life(s), 100);
}

TEST(Defenders, TheyFallAsTheHouseWeakens) {
  // The slots do not fall in their own order: o3 is already down at 250, o1 at 199, and o2 holds
  // out until somewhere between 150 and 99.
  struct Case {
    int zdravie;
    bool standing[3];
  } cases[] = {{250, {true, true, false}},
               {199, {false, true, false}},
               {150, {false, true, false}},
               {99, {false, false, false}}};
  for (const Case& c : cases) {
    Defence d(1, 2, 3);
    const int shooters = d.gs->pocet_strielacov;
    d.gs->zdravie = c.zdravie;
    combat::defenders_step(*d.gs, 2);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(d.slot(k).visible(), c.standing[k - 1]) << c.zdravie << " o" << k;
    EXPECT_EQ(d.gs->pocet_strielacov, shooters) << "a fallen defender is no enemy shooter";
    EXPECT_FALSE(d.gs->vlastny_vojak);
    // Only the standing ones shoot.
    b2Body* s = d.at(1, 300, 450);
    // A y of 450 is outside the band of o1, so only o2 and o3 decide the result. One defender left
    // standing averages 20 shots in 400 steps.
    for (int i = 0; i < 400; ++i) combat::defenders_step(*d.gs, 1);
    EXPECT_EQ(d.life(s) < 100, c.standing[1] || c.standing[2]) << c.zdravie;
  }
}

TEST(Defenders, AManFallsAsARagdollTheEmplacementBlowsUp) {
  Defence d(1, 0, 3);
  // Low enough for both to fall in the same step. The count of exactly 10 ragdoll bodies also
  // shows that the emplacement leaves none.
  d.gs->zdravie = 50;
  combat::defenders_step(*d.gs, 2);
  EXPECT_EQ(d.bodies("vojin").size(), 10u) << "the rifleman of o1";
  EXPECT_EQ(d.sound->count("mina_vybuch"), 1) << "the emplacement of o3";
}

}  // namespace

namespace {

// A defender shoots at a body whose tag holds "vojak" or "auto" anywhere, and at nothing else.
TEST(Defenders, TheirTargetsAreTaggedVojakOrAutoAnywhere) {
  struct Case {
    const char* tag;
    bool shot;
  } cases[] = {{"vojak1", true}, {"xvojak", true}, {"vojakx", true}, {"vojaq", false},
               {"auto", true},   {"xautox", true}, {"aut", false},   {"", false},
               {"ojak", false},  {"utoa", false},  {"v", false}};
  for (const Case& c : cases) {
    Defence d;
    b2Body* s = d.at(1, 300, 350);
    // Retagged after he is made, so place and life are the same in every case and the tag alone
    // decides.
    base::set_meno(s, c.tag);
    combat::obrana_vystrel(*d.gs, d.slot(1));
    EXPECT_EQ(d.life(s) < 100, c.shot) << c.tag;
  }
}

}  // namespace
