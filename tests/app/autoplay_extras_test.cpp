// The bot's strikes: on a real day it spends extras on groups of enemies and fires the heavy
// weapon, all through the stage's input, and still wins.
#include "app/autoplay_extras.h"

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "art/library.h"
#include "day/day_runner.h"
#include "stage/clip.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

struct StrikeRun {
  std::string outcome;
  int e4_left = 0;
  int heavy_blasts = 0;  // frames the heavy weapon's timer started on
  int weapon = 0;        // the weapon in hand at the end
};

StrikeRun play(bool extras, long frames) {
  auto stage = stage::Stage::create();
  stage::Library lib;
  art::build_library(lib);
  day::DayOptions opt;
  opt.day = 5;
  opt.days_dir = kDays;
  opt.log = [](const std::string&) {};
  opt.prepare = [extras](base::game_state& g) {
    g.e4_kupene = extras ? 3 : 0;
    g.w5_kupene = true;
  };
  auto gs = day::start_day(*stage, lib, opt);
  app::Autoplay player;
  StrikeRun r;
  int last_timer = 1;
  for (long f = 0; f < frames && !player.done(); ++f) {
    player.step(*stage);
    stage->advance_frame();
    auto timer = gs->scene->clip("casovac_granat");
    const int now = timer && timer->clip("mc") ? timer->clip("mc")->current_frame() : 1;
    if (timer && timer->current_frame() == 5 && last_timer == 1 && now > 1) ++r.heavy_blasts;
    last_timer = now;
  }
  r.outcome = day::outcome(*gs);
  r.e4_left = gs->e4_kupene;
  r.weapon = gs->weapon_akt;
  day::leave_day(*gs);
  return r;
}

TEST(AutoplayExtras, StrikesAGroupWithAnExtraAndWins) {
  const StrikeRun r = play(true, 4000);
  EXPECT_EQ(r.outcome, "won");
  EXPECT_LT(r.e4_left, 3) << "an extra was used";
}

TEST(AutoplayExtras, WithNoExtraLeftItFiresTheHeavyWeaponAndGoesBackToItsGun) {
  const StrikeRun r = play(false, 4000);
  EXPECT_EQ(r.outcome, "won");
  EXPECT_GT(r.heavy_blasts, 0);
  EXPECT_EQ(r.weapon, 1);
}

}  // namespace
