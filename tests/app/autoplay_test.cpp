// Whole days played through the stage's input by the bot, on the game's own art and layouts.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "meta/scene_flow.h"

namespace {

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
  day::day_options opt;
  opt.day = day;
  opt.seed = seed;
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

TEST(Autoplay, WinsTheFirstFiveDays) {
  for (int day = 1; day <= 5; ++day) {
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

TEST(Autoplay, TakesTheStrongestGunItOwnsFromTheBar) {
  auto stage = stage::Stage::create();
  stage::Library lib;
  art::build_library(lib);
  base::game_state gs;
  gs.stage = stage.get();
  gs.library = &lib;
  gs.days_dir = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";
  gs.log = [](const std::string&) {};
  gs.levelka = 5;
  gs.w2_kupene = gs.w4_kupene = true;
  day::attach_loop(gs);
  meta::enter_day_scene(gs);
  app::Autoplay player;
  for (long f = 0; f < 4000 && !player.done(); ++f) {
    player.step(*stage);
    stage->advance_frame();
    if (f == 100) EXPECT_EQ(gs.weapon_akt, 4);  // once the shade has lifted
  }
  EXPECT_EQ(day::outcome(gs), "won");
  EXPECT_EQ(gs.weapon_akt, 4);
  day::leave_day(gs);
}

}  // namespace
