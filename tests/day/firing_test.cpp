// The gun: cadence, the HUD band, the magazine and its silent last shot, the reload and the R
// key, the damage by spread and scope, the drag offset of the cross-hair.
#include "combat/firing.h"

#include <gtest/gtest.h>

#include "combat/aim.h"
#include "hud_fixture.h"

namespace {

using hudtest::Hud;

struct Gun : Hud {
  Gun() { add_hud(); }
  int shots_so_far() const { return gs->ammo_pocet - gs->ammo_pocet_akt; }
};

TEST(Firing, FirstShotOnTheFirstFrameAfterThePressThenEverySecondFrame) {
  Gun g;
  g.stage->pointer_down(400, 300);
  EXPECT_TRUE(g.gs->strielanie);
  EXPECT_EQ(g.shots_so_far(), 0);  // the press itself fires nothing
  std::vector<int> shots;
  for (int f = 1; f <= 7; ++f) {
    g.frames(1);
    shots.push_back(g.shots_so_far());
  }
  EXPECT_EQ(shots, (std::vector<int>{1, 1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(g.sounds("vystrel01_zvuk"), 4);
  // Letting go stops the fire and puts the spread back to its first frame.
  EXPECT_GT(g.spread()->current_frame(), 1);
  g.stage->pointer_up(400, 300);
  g.frames(4);
  EXPECT_EQ(g.shots_so_far(), 4);
  EXPECT_EQ(g.spread()->current_frame(), 1);
}

// The player's shots play at the effects volume: full, or nothing with the effects off.
TEST(Firing, ThePlayersShotsPlayAtTheEffectsVolume) {
  for (double effects : {1.0, 0.0}) {
    Gun g;
    g.gs->transform2 = effects;
    g.gs->transform3 = 0.3 * effects;
    g.stage->pointer_down(400, 300);
    g.frames(4);
    ASSERT_EQ(g.sounds("vystrel01_zvuk"), 2);
    for (size_t i = 0; i < g.sound->played.size(); ++i) {
      if (g.sound->played[i] == "vystrel01_zvuk") {
        EXPECT_EQ(g.sound->volumes[i], effects);
      }
    }
  }
}

TEST(Firing, NothingFiresFromTheHudBandOrAButton) {
  {
    Gun g;  // a press in the band starts the spread, but no shot leaves
    g.stage->pointer_down(400, 120);
    g.frames(6);
    EXPECT_TRUE(g.gs->strielanie);
    EXPECT_GT(g.spread()->current_frame(), 1);
    EXPECT_EQ(g.shots_so_far(), 0);
  }
  {
    Gun g;  // a press on a bar button neither fires nor starts the spread
    auto w1 = g.hud("zbrane")->child("w1")->child("btn");
    stage::Rect r = w1->stage_bounds();
    g.stage->pointer_down(r.x + 5, r.y + 5);
    g.frames(6);
    EXPECT_FALSE(g.gs->strielanie);
    EXPECT_EQ(g.spread()->current_frame(), 1);
    EXPECT_EQ(g.shots_so_far(), 0);
  }
}

TEST(Firing, TheThirtiethShotStartsTheReloadSilently) {
  Gun g;
  ASSERT_EQ(g.gs->ammo_pocet, 30);
  g.stage->pointer_down(400, 300);
  g.frames(57);  // 29 shots
  EXPECT_EQ(g.gs->ammo_pocet_akt, 1);
  EXPECT_FALSE(combat::reload_running(*g.gs));
  EXPECT_EQ(g.clip("naboje")->current_frame(), 3);  // 1 of 30 left: 3 %
  g.frames(2);
  EXPECT_EQ(g.gs->ammo_pocet_akt, 0);
  EXPECT_EQ(g.sounds("vystrel01_zvuk"), 29);
  // The reload runs: no more shots, the spread held at 1, both indicators filling; 2.2 s
  // (53 frames) later the magazine is full again and, the trigger still held, fire resumes.
  int frames = 0;
  while (frames < 100 && g.gs->ammo_pocet_akt == 0) {
    g.frames(1);
    ++frames;
    if (frames == 2) {
      EXPECT_TRUE(combat::reload_running(*g.gs));
      EXPECT_EQ(g.spread()->current_frame(), 1);
      EXPECT_GT(g.clip("naboje")->current_frame(), 2);
    }
  }
  EXPECT_NEAR(frames, 53, 1);
  EXPECT_EQ(g.gs->ammo_pocet, 30);
  g.frames(4);
  EXPECT_LT(g.gs->ammo_pocet_akt, 30);
  EXPECT_GT(g.spread()->current_frame(), 1);
}

TEST(Firing, AnOddFrameOfTheCadenceChangesNothing) {
  Gun g;
  g.gs->strielanie = true;
  g.gs->cas_strielania = 5;
  auto gun = g.hud("puska")->child("mc");
  gun->set_position(100, 100);
  combat::strielaj(*g.gs, 0);
  EXPECT_EQ(g.gs->ammo_pocet_akt, 30);
  EXPECT_EQ(g.sounds("vystrel01_zvuk"), 0);
  EXPECT_EQ(gun->x(), 100);
  EXPECT_EQ(gun->y(), 100);
  // The next, even one fires and kicks the gun (then it glides back to rest).
  g.gs->cas_strielania = 6;
  gun->props().set("zaloha_x", 100.0);
  gun->props().set("zaloha_y", 100.0);
  combat::strielaj(*g.gs, 0);
  EXPECT_EQ(g.gs->ammo_pocet_akt, 29);
  EXPECT_GE(gun->y(), 100);
  g.frames(4);
  EXPECT_EQ(gun->x(), 100);
  EXPECT_EQ(gun->y(), 100);
}

TEST(Firing, DamageFallsWithTheSpreadAndRisesInTheScope) {
  struct Row {
    int weapon, f1, f10, f20, f38, scope1, scope38;
  };
  const Row table[] = {
      {1, 14, 12, 10, 6, 16, 7},
      {2, 17, 15, 13, 9, 20, 10},
      {3, 20, 18, 17, 12, 24, 14},
      {4, 26, 24, 22, 18, 31, 21},
  };
  for (const Row& r : table) {
    EXPECT_EQ(combat::shot_damage(r.weapon, 1, false), r.f1) << "weapon " << r.weapon;
    EXPECT_EQ(combat::shot_damage(r.weapon, 10, false), r.f10) << "weapon " << r.weapon;
    EXPECT_EQ(combat::shot_damage(r.weapon, 20, false), r.f20) << "weapon " << r.weapon;
    EXPECT_EQ(combat::shot_damage(r.weapon, 38, false), r.f38) << "weapon " << r.weapon;
    EXPECT_EQ(combat::shot_damage(r.weapon, 1, true), r.scope1) << "weapon " << r.weapon;
    EXPECT_EQ(combat::shot_damage(r.weapon, 38, true), r.scope38) << "weapon " << r.weapon;
  }
  // The scatter of the dirt mark: 10 below frame 10, then 10 + 1.5 f.
  EXPECT_EQ(combat::shot_scatter(9), 10);
  EXPECT_EQ(combat::shot_scatter(10), 25);
  EXPECT_EQ(combat::shot_scatter(38), 67);
}

TEST(Firing, AccuracySlowsTheSpreadsGrowth) {
  // The rate falls from a frame a frame at level 30 to half of one at 100, and stays there.
  struct Case {
    int32_t accuracy;
    double rate;
  } cases[] = {{10, 1.0}, {30, 1.0}, {65, 0.75}, {100, 0.5}, {130, 0.5}};
  for (const auto& k : cases) {
    EXPECT_DOUBLE_EQ(combat::spread_rate(k.accuracy), k.rate) << k.accuracy;
    Gun g;
    g.gs->accuracy_pocet1 = k.accuracy;
    g.gs->ammo_pocet = g.gs->ammo_pocet_akt = 100;  // no reload in the way
    g.stage->pointer_down(400, 300);
    g.frames(20);
    // 20 held frames grow the spread by 20 times the rate (a frame either way for the
    // animation's own step at the press).
    const double expected = 1 + 20 * k.rate;
    EXPECT_NEAR(g.spread()->current_frame(), expected, 1.5) << k.accuracy;
    // So the shots of a steady gun hit harder after the same time held.
    EXPECT_EQ(combat::shot_damage(1, combat::spread_frame(*g.gs), false),
              combat::shot_damage(1, g.spread()->current_frame(), false));
  }
  // The upgrade is felt: level 100 keeps the spread lower than level 30 after a second held.
  auto after_a_second = [](int32_t accuracy) {
    Gun g;
    g.gs->accuracy_pocet1 = accuracy;
    g.gs->ammo_pocet = g.gs->ammo_pocet_akt = 100;
    g.stage->pointer_down(400, 300);
    g.frames(24);
    return g.spread()->current_frame();
  };
  EXPECT_LT(after_a_second(100) + 8, after_a_second(30));
  EXPECT_GT(combat::shot_damage(1, after_a_second(100), false),
            combat::shot_damage(1, after_a_second(30), false));
}

TEST(Firing, DefaultReloadTimesAndMagazines) {
  Gun g;
  const double times[4] = {2.2, 1.66, 1.59, 1.02};
  const int mags[5] = {30, 40, 40, 50, 1};
  for (int w = 1; w <= 4; ++w) EXPECT_NEAR(combat::reload_time(*g.gs, w), times[w - 1], 1e-9);
  for (int w = 1; w <= 5; ++w) EXPECT_EQ(combat::magazine_of(*g.gs, w), mags[w - 1]);
}

TEST(ReloadKey, HeldDownStartsOneReloadAndAFullMagazineNone) {
  Gun g;
  g.frames(1);
  // At 80 % or more the key does nothing.
  g.clip("naboje")->goto_and_stop(80);
  g.stage->key_down(82);
  g.frames(2);
  EXPECT_FALSE(combat::reload_running(*g.gs));
  EXPECT_FALSE(g.gs->press_r);
  g.stage->key_up(82);
  // Below 80 % one press starts it; the key's repeats while held start nothing more, so the
  // reload ends 2.2 s after the press.
  g.clip("naboje")->goto_and_stop(50);
  g.gs->ammo_pocet_akt = 15;
  g.stage->key_down(82);
  EXPECT_TRUE(g.gs->press_r);
  for (int f = 0; f < 50; ++f) {
    g.frames(1);
    g.stage->key_down(82);
  }
  EXPECT_TRUE(combat::reload_running(*g.gs));
  g.frames(5);
  EXPECT_FALSE(combat::reload_running(*g.gs));
  EXPECT_EQ(g.gs->ammo_pocet_akt, 30);
  g.stage->key_up(82);
  EXPECT_FALSE(g.gs->press_r);
}

TEST(Aim, TheCrossHairMovesByTheFingersMovementOnlyWhileHeld) {
  Gun g;
  auto kurzor = g.hud("kurzor");
  ASSERT_EQ(kurzor->x(), 320);
  g.stage->pointer_move(600, 400);  // not held: the cross-hair stays
  EXPECT_EQ(kurzor->x(), 320);
  g.stage->pointer_down(600, 400);
  g.stage->pointer_move(630, 380);
  EXPECT_EQ(kurzor->x(), 350);
  EXPECT_EQ(kurzor->y(), 220);
  // The gun is posed towards it and shows once aimed right of x 250.
  auto gun = g.hud("puska")->child("mc");
  EXPECT_DOUBLE_EQ(gun->x(), 350 * 0.95);
  EXPECT_DOUBLE_EQ(gun->y(), 350 + (220 - 400) / 1.3 + 35);
  EXPECT_TRUE(gun->props().flag("prva_viditelnost"));
  EXPECT_DOUBLE_EQ(gun->props().num("zaloha_x"), gun->x());
  // Dragged into the HUD band, the cross-hair is hidden under the system pointer.
  g.stage->pointer_up(630, 380);
  g.stage->pointer_down(630, 300);
  g.stage->pointer_move(630, 200);
  g.stage->pointer_move(630, 190);
  EXPECT_LT(kurzor->y(), 150);
  EXPECT_FALSE(kurzor->visible());
  EXPECT_TRUE(g.stage->system_pointer_visible());
  // Back on the battlefield it shows again.
  g.stage->pointer_move(630, 330);
  g.stage->pointer_move(630, 331);
  EXPECT_TRUE(kurzor->visible());
  EXPECT_FALSE(g.stage->system_pointer_visible());
}

}  // namespace

namespace {

// A mouse is a finger: hovering over the HUD's buttons leaves the cross-hair where it was,
// and the next drag moves it from there by the pointer's movement.
TEST(Aim, HoveringTheHudLeavesTheCrossHairWhereItWas) {
  Gun g;
  auto kurzor = g.hud("kurzor");
  g.stage->pointer_down(500, 400);
  g.stage->pointer_move(520, 380);  // aimed at (340, 220)
  g.stage->pointer_up(520, 380);
  ASSERT_EQ(kurzor->x(), 340);
  ASSERT_EQ(kurzor->y(), 220);

  g.stage->pointer_move(745, 20);  // hovering over the restart button
  EXPECT_TRUE(g.stage->system_pointer_visible()) << "the pointer shows over a button";
  g.stage->pointer_move(400, 60);  // and across the HUD band
  EXPECT_EQ(kurzor->x(), 340);
  EXPECT_EQ(kurzor->y(), 220);
  g.stage->pointer_move(300, 300);  // back over the field, still not pressed
  EXPECT_EQ(kurzor->y(), 220);

  g.stage->pointer_down(300, 300);
  g.stage->pointer_move(310, 290);
  EXPECT_EQ(kurzor->x(), 350);
  EXPECT_EQ(kurzor->y(), 210);
}

}  // namespace

namespace {

// The cross-hair stands just below the magazine meter on every frame (just above the ground
// while an extra waits for its place). Standing there already, it is not restacked: the
// scene's children stay as they were and count as unchanged. Where it was left is kept only
// while the scene's children stay the same: each restacking below moves it again.
TEST(Aim, TheCrossHairFollowsTheMeterItStandsBelowAndStaysPutOtherwise) {
  Gun g;
  auto& scene = *g.gs->scene;
  auto kurzor = g.hud("kurzor"), naboje = g.hud("naboje");
  auto below_meter = [&] { return scene.child_index(kurzor.get()) + 1; };
  g.frames(1);
  ASSERT_EQ(below_meter(), scene.child_index(naboje.get()));
  const uint32_t settled = scene.children_version();
  g.frames(3);
  EXPECT_EQ(scene.children_version(), settled);
  // The meter moves up, to the bottom, to the top: the cross-hair follows each time.
  for (int to : {0, 2, scene.num_children() - 1}) {
    scene.set_child_index(naboje.get(), to);
    g.frames(1);
    EXPECT_EQ(below_meter(), scene.child_index(naboje.get())) << to;
  }
  // An armed extra puts it above the ground picture, wherever that stands.
  auto ground = g.hud("tien");
  g.gs->klip = ground;
  g.gs->strielanie_granatu = 1;
  for (int to : {scene.num_children() - 1, 0, 5}) {
    scene.set_child_index(ground.get(), to);
    g.frames(1);
    EXPECT_EQ(scene.child_index(kurzor.get()), scene.child_index(ground.get()) + 1) << to;
  }
}

}  // namespace
