// The first day's hints leave: after the first kill or 8 s, never over the scope, and a
// reload hint once the magazine first runs low; later days show none.
#include "day/hints.h"

#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "stage/text_field.h"

namespace {

struct HintDay {
  std::shared_ptr<stage::Stage> st = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs;
  explicit HintDay(int n) {
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = n;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*st, lib, opt);
  }
  ~HintDay() { day::leave_day(*gs); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) st->advance_frame();
  }
  stage::ObjectPtr text() const { return base::scene_child(*gs, "text_bonus"); }
  std::string words() const { return text()->as_text()->text(); }
  bool showing() const { return text()->visible() && text()->alpha() > 0; }
};

TEST(Hints, TheAimingHintLeavesAfterEightSecondsAndNeverCoversTheScope) {
  HintDay d(1);
  d.frames(2);
  ASSERT_TRUE(d.showing());
  EXPECT_EQ(d.words(), day::kAimHint);
  d.gs->press_space = true;
  d.frames(1);
  EXPECT_FALSE(d.showing()) << "hidden under the scope";
  d.gs->press_space = false;
  d.frames(1);
  EXPECT_TRUE(d.showing());
  d.frames(8 * 24 + 24);
  EXPECT_FALSE(d.showing());
}

TEST(Hints, TheFirstKillEndsItThenALowMagazineShowsTheReloadHintOnce) {
  HintDay d(1);
  d.frames(2);
  d.text()->set_visible(false);  // what the score event of a kill does
  d.frames(2);
  EXPECT_FALSE(d.showing());
  d.gs->ammo_pocet_akt = d.gs->ammo_pocet / 4;
  d.frames(1);
  ASSERT_TRUE(d.showing());
  EXPECT_EQ(d.words(), day::kReloadHint);
  d.frames(6 * 24);
  EXPECT_FALSE(d.showing());
  d.gs->ammo_pocet_akt = d.gs->ammo_pocet;
  d.frames(2);
  d.gs->ammo_pocet_akt = 1;
  d.frames(24);
  EXPECT_FALSE(d.showing()) << "only the first time";
}

TEST(Hints, LaterDaysShowNoneButTheLineOnANewEnemy) {
  HintDay d(4);  // nothing new comes on day 4
  d.frames(2);
  EXPECT_FALSE(d.showing());
  d.gs->ammo_pocet_akt = 1;
  d.frames(24);
  EXPECT_FALSE(d.showing());
  // Day 13 brings the first officers: the line names them for 6 s, then fades.
  HintDay n(13);
  n.frames(2);
  EXPECT_TRUE(n.showing());
  EXPECT_EQ(n.words().rfind("NEW: OFFICERS", 0), 0u) << n.words();
  n.gs->ammo_pocet_akt = 1;  // no reload hint after it
  n.frames(6 * 24 + 24);
  EXPECT_FALSE(n.showing());
}

}  // namespace
