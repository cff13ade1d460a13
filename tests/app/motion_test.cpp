// Motion between day frames: the pictures of the bodies slide between their last two places for
// a present and are put back exactly, so the day goes on as if nothing had been drawn.
#include "app/motion.h"

#include <gtest/gtest.h>

#include "app/pacing.h"
#include "art/library.h"
#include "base/world_object.h"
#include "day/day_runner.h"
#include "day/state_hash.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

struct Day {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs;
  Day() {
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = 1;
    opt.days_dir = kDays;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*stage, lib, opt);
  }
  ~Day() {
    if (gs) day::leave_day(*gs);
  }
};

TEST(BodyMotion, PicturesSlideBetweenFramesAndComeBackExactly) {
  Day a, b;
  app::BodyMotion motion;
  bool slid = false;
  for (int f = 0; f < 200; ++f) {
    a.stage->advance_frame();
    b.stage->advance_frame();
    motion.note_frame(a.gs.get());
    // Three presents between each two frames, as at 72 Hz.
    for (double t : {0.25, 0.5, 0.75}) {
      if (motion.apply(t)) slid = true;
      motion.restore();
    }
    ASSERT_EQ(day::state_hash(*a.gs), day::state_hash(*b.gs)) << "frame " << f;
  }
  EXPECT_GT(motion.bodies(), 0u);
  EXPECT_TRUE(slid) << "the soldiers walk: some picture must have moved between frames";
}

TEST(BodyMotion, HalfWayIsBetweenTheTwoPlaces) {
  Day d;
  app::BodyMotion motion;
  std::map<const stage::DisplayObject*, std::pair<double, double>> before;
  for (int f = 0; f < 120; ++f) d.stage->advance_frame();
  motion.note_frame(d.gs.get());
  for (b2Body* b = d.gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
    if (auto* r = base::record_of(b)) before[r] = {r->x(), r->y()};
  d.stage->advance_frame();
  motion.note_frame(d.gs.get());
  ASSERT_TRUE(motion.apply(0.5));
  int checked = 0;
  for (b2Body* b = d.gs->the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    auto* r = base::record_of(b);
    if (!r || !before.count(r)) continue;
    const double bx = before[r].first;
    motion.restore();
    const double ax = r->x();
    motion.apply(0.5);
    if (ax == bx) continue;
    EXPECT_NEAR(r->x(), (ax + bx) / 2, 1e-9);
    ++checked;
  }
  motion.restore();
  EXPECT_GT(checked, 0);
}

TEST(BodyMotion, WithoutAWorldNothingMoves) {
  app::BodyMotion motion;
  motion.note_frame(nullptr);
  EXPECT_FALSE(motion.apply(0.5));
  motion.restore();
}

TEST(BodyMotion, AnglesBlendTheShortWayRound) {
  struct Case {
    double a, b, t, want;
  } cases[] = {{170, -170, 0.5, 180}, {-170, 170, 0.5, -180}, {10, 30, 0.25, 15}, {0, 0, 0.7, 0}};
  for (const Case& c : cases) EXPECT_NEAR(app::blend_angle(c.a, c.b, c.t), c.want, 1e-9);
}

TEST(PacingStats, LatencyIsFromEachEventToThePresentAfterIt) {
  app::PacingStats st;
  EXPECT_EQ(st.latency_ms(0.5), -1);
  // Events at 100 and 104 are shown by the present at 110; the one at 4294967290 (the tick count
  // about to wrap) by the present at 6.
  st.input(100);
  st.input(104);
  st.present(110, true);
  st.present(127, true);
  st.input(4294967290u);
  st.present(6, true);
  EXPECT_EQ(st.latencies(), 3u);
  EXPECT_EQ(st.latency_ms(0.5), 10);
  EXPECT_EQ(st.latency_ms(0.95), 12);
  EXPECT_EQ(st.latency_ms(0), 6);
  st.elapsed(0.05, true);
  st.elapsed(10, false);
  st.present(200, false);
  EXPECT_EQ(st.presents(), 4);
  EXPECT_NEAR(st.presents_per_second(), 3 / 0.05, 1e-9);
}

}  // namespace
