// With the game's own art and day layout, and nobody defending, the enemies come, halt and
// shoot the house down.
#include <gtest/gtest.h>

#include "art/library.h"
#include "base/world_object.h"
#include "day/day_runner.h"

namespace {

TEST(DayAttack, UndefendedDayOneIsLostToEnemiesThatHaltedFirst) {
  auto stage = stage::Stage::create();
  stage::Library lib;
  art::build_library(lib);
  day::DayOptions opt;
  opt.day = 1;
  opt.seed = 3;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*stage, lib, opt);
  ASSERT_TRUE(gs->cart);
  const int enemies = gs->pocet_vojakov;
  ASSERT_GT(enemies, 0);
  int frames = 0;
  bool fired_before_all_moving = false;
  while (day::outcome(*gs) == "running" && frames < 4000) {
    const int health = gs->zdravie;
    stage->advance_frame();
    ++frames;
    if (gs->zdravie < health) {
      // Whoever fired had halted: every enemy still moving has no stop flag yet.
      int halted = 0;
      for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
        if (base::record_of(b) && base::record_of(b)->props().has("zastav")) ++halted;
      fired_before_all_moving |= halted == 0;
    }
  }
  EXPECT_EQ(day::outcome(*gs), "lost") << frames << " frames, health " << gs->zdravie;
  EXPECT_FALSE(fired_before_all_moving);
  EXPECT_EQ(gs->pocet_vojakov, enemies);
  day::leave_day(*gs);
}

}  // namespace
