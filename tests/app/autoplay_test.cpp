// Whole days played through the stage's input by the bot, on the game's own art and layouts.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "day/day_scene.h"
#include "day/running_day.h"
#include "meta/scene_flow.h"
#include "world/layout_file.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

struct DayRun {
  std::string outcome;
  int levelka = 0;
  int zdravie = 0;
  long frames = 0;
};

DayRun play(int day, bool bot, long frames, uint32_t seed = 1) {
  auto stage = stage::Stage::create();
  stage::Library lib;
  art::build_library(lib);
  day::DayOptions opt;
  opt.day = day;
  opt.seed = seed;
  opt.days_dir = kDays;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*stage, lib, opt);
  app::Autoplay player;
  DayRun r;
  for (long f = 0; f < frames; ++f) {
    if (bot) player.step(*stage);
    stage->advance_frame();
    r.frames = f + 1;
    if (day::outcome(*gs) != "running" && (!bot || player.done())) break;
  }
  r.outcome = day::outcome(*gs);
  r.levelka = gs->levelka;
  r.zdravie = gs->zdravie;
  day::leave_day(*gs);
  return r;
}

// The first scenery's days (1 to 9) are won with the starting kit alone; later days need the
// shop (the campaign run judges those).
TEST(Autoplay, WinsTheFirstSceneryDaysWithTheStartingKit) {
  ASSERT_FALSE(world::shipped_days(kDays).empty());
  for (int day : world::shipped_days(kDays)) {
    if (day > 9) break;
    DayRun r = play(day, true, 4000);
    EXPECT_EQ(r.outcome, "won") << "day " << day << " after " << r.frames << " frames";
    EXPECT_EQ(r.levelka, day + 1) << "day " << day;
    EXPECT_GE(r.zdravie, 500) << "day " << day;
  }
}

TEST(Autoplay, ADayLeftAloneIsLost) {
  DayRun r = play(1, false, 4000);
  EXPECT_EQ(r.outcome, "lost");
  EXPECT_EQ(r.levelka, 1);
}

// A day entered as the game enters it after the shop, with the kit already owned set up by the
// caller, and left again at the end of the test.
struct KitDay {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  base::game_state gs;

  explicit KitDay(int day) {
    art::build_library(lib);
    gs.stage = stage.get();
    gs.library = &lib;
    gs.days_dir = kDays;
    gs.log = [](const std::string&) {};
    gs.levelka = day;
  }
  ~KitDay() { day::leave_day(gs); }

  void enter() {
    meta::follow_day(gs);
    day::enter_day_scene(gs);
  }
  // The bot plays until it is done or the frames run out; `each` sees every frame's number.
  template <class Each>
  void play(app::Autoplay& player, long frames, Each each) {
    for (long f = 0; f < frames && !player.done(); ++f) {
      player.step(*stage);
      stage->advance_frame();
      each(f);
    }
  }
};

TEST(Autoplay, TakesTheStrongestGunItOwnsFromTheBar) {
  KitDay d(5);
  d.gs.w2_kupene = d.gs.w4_kupene = true;
  d.enter();
  app::Autoplay player;
  int weapon_once_the_shade_lifted = 0;
  d.play(player, 4000, [&](long f) {
    if (f == 100) weapon_once_the_shade_lifted = d.gs.weapon_akt;
  });
  EXPECT_EQ(weapon_once_the_shade_lifted, 4);
  EXPECT_EQ(day::outcome(d.gs), "won");
  EXPECT_EQ(d.gs.weapon_akt, 4);
}

// Owning the rocket launcher costs a person-paced bot nothing: once it takes the heavy weapon up
// for a group it waits for the click's pause to tap that group, where a press of its aim used
// to fire the rocket wherever the cross-hair stood and the rush came through meanwhile.
TEST(Autoplay, OwningTheHeavyWeaponCostsTheRushNothing) {
  for (bool heavy : {false, true}) {
    KitDay d(24);
    d.gs.w2_kupene = d.gs.w3_kupene = d.gs.w4_kupene = true;
    d.gs.w5_kupene = heavy;
    d.enter();
    app::Autoplay player(*app::pace_named("human"), 1);
    d.play(player, 6000, [](long) {});
    EXPECT_EQ(day::outcome(d.gs), "won") << (heavy ? "with" : "without") << " the rocket launcher";
    EXPECT_GE(d.gs.zdravie, 900) << (heavy ? "with" : "without") << " the rocket launcher";
  }
}

}  // namespace
