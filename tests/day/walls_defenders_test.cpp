// What the house shows of its bought defence at the start of a day.
#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "game_art.h"
#include "stage/clip.h"

namespace {

// Purchases are set as flags in the prepare callback, start_day builds the day, and the test then
// reads the frames of the resulting clips. Two flags in one group check that the highest one wins,
// whatever else is owned.
TEST(HouseDefence, HighestWallAndHighestDefenderKindPerSlotShow) {
  auto st = stage::Stage::create();
  day::DayOptions opt;
  opt.day = 1;
  opt.log = [](const std::string&) {};
  opt.prepare = [](base::game_state& gs) {
    gs.l1_kupene = gs.l3_kupene = true;    // walls 1 and 3: wall 3 shows
    gs.l7_kupene2 = gs.l9_kupene2 = true;  // slot 2: kinds 1 and 3, kind 3 shows
    gs.l8_kupene3 = true;                  // slot 3: kind 2
  };
  auto gs = day::start_day(*st, testart::library(), opt);
  ASSERT_TRUE(gs->klip);
  auto* vreca = gs->klip->clip("vreca");
  ASSERT_NE(vreca, nullptr);
  // The bare wall takes frame 1, so wall n shows on frame n + 1: wall 3 gives 4.
  EXPECT_EQ(vreca->current_frame(), 4);
  auto obrana = gs->klip->child("obrana");
  ASSERT_TRUE(obrana);
  struct Slot {
    const char* name;
    // Slot frames have no such offset: kind 3 is frame 3. An empty slot is hidden instead, so its
    // 0 is a filler that is not compared.
    bool visible;
    int frame;
  } slots[] = {{"o1", false, 0}, {"o2", true, 3}, {"o3", true, 2}};
  for (const Slot& s : slots) {
    auto* o = obrana->clip(s.name);
    ASSERT_NE(o, nullptr) << s.name;
    EXPECT_EQ(o->visible(), s.visible) << s.name;
    if (s.visible) {
      EXPECT_EQ(o->current_frame(), s.frame) << s.name;
    }
  }
  day::leave_day(*gs);
}

// Without a prepare callback the test sets no purchase flags, which leaves the defaults to be
// shown.
TEST(HouseDefence, NothingBoughtShowsNoSlotAndTheBareWall) {
  auto st = stage::Stage::create();
  day::DayOptions opt;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*st, testart::library(), opt);
  ASSERT_TRUE(gs->klip);
  EXPECT_EQ(gs->klip->clip("vreca")->current_frame(), 1);
  for (const char* name : {"o1", "o2", "o3"})
    EXPECT_FALSE(gs->klip->child("obrana")->child(name)->visible()) << name;
  day::leave_day(*gs);
}

}  // namespace
