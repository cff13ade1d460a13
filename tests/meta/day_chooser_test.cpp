// The shop's day chooser: the days it offers, a day chosen is the day played, an earlier day
// won pays its own reward and keeps the highest day reached, and the campaign complete (day 40
// won) opens on day 40.
#include <gtest/gtest.h>

#include "meta/day_entry.h"
#include "meta/menu_scene.h"
#include "meta/saved_progress.h"
#include "meta/shop_days.h"
#include "meta/shop_fixture.h"

namespace {

using shoptest::Shop;

// A shop with `reached` stored as the highest day and `current` the day in play.
struct Chooser : Shop {
  Chooser(int reached, int current) : Shop(0, current) {
    meta::store(*gs).set("levelik", reached);
    open();
  }
  int shown() const { return meta::day_in_text(text("lvl")); }
  bool arrow_answers(const char* arrow) const {
    auto a = at(arrow);
    auto b = a->stage_bounds();
    return a->contains(stage->hit_target(b.x + b.w / 2, b.y + b.h / 2));
  }
};

TEST(DayChooser, OffersTheDaysReachedAndOpensOnTheCurrentOne) {
  struct Case {
    int reached, current, opens_on, last;
  } cases[] = {
      {7, 7, 7, 7},      // the day being climbed
      {12, 5, 5, 12},    // after an earlier day was played again
      {1, 1, 1, 1},      // the first day: both arrows rest
      {41, 41, 40, 40},  // the campaign complete: day 40, never 41
  };
  for (const auto& k : cases) {
    Chooser c(k.reached, k.current);
    EXPECT_EQ(c.text("lvl"), "DAY " + std::to_string(k.opens_on)) << k.reached;
    EXPECT_EQ(meta::last_day_offered(*c.gs), k.last);
    // Up to the last day offered, and no further: the arrow beyond it takes no press.
    while (c.arrow_answers("lvl_next")) c.press("lvl_next");
    EXPECT_EQ(c.shown(), k.last) << k.reached;
    meta::day_later(*c.gs);
    EXPECT_EQ(c.shown(), k.last);
    while (c.arrow_answers("lvl_prev")) c.press("lvl_prev");
    EXPECT_EQ(c.shown(), 1) << k.reached;
    EXPECT_FALSE(c.arrow_answers("lvl_prev"));
    meta::day_earlier(*c.gs);
    EXPECT_EQ(c.shown(), 1);
  }
}

TEST(DayChooser, TheDayChosenIsTheDayPlayed) {
  Chooser c(12, 12);
  for (int i = 0; i < 8; ++i) c.press("lvl_prev");
  ASSERT_EQ(c.text("lvl"), "DAY 4");
  c.press("playko");  // day 4 opens no base: the day starts at once
  EXPECT_EQ(c.gs->levelka, 4);
  EXPECT_FALSE(meta::shop_screen(*c.gs));
}

TEST(DayChooser, AnEarlierDayWonPaysItsRewardAndKeepsTheDayReached) {
  hudtest::Hud h;
  meta::store(*h.gs).set("levelik", 12);
  h.gs->peniaze = 3000;
  enter_day(h, 5);
  h.frames(1);  // no enemy: won at once
  ASSERT_EQ(day::outcome(*h.gs), "won");
  EXPECT_EQ(h.gs->peniaze, 3000 + 500 + 140 * 5);
  EXPECT_EQ(h.gs->levelka, 6);
  EXPECT_EQ(meta::store(*h.gs).whole("levelik", 0), 12);
  // Nor does a defeat on an earlier day take the day reached back.
  meta::save_levelik(*h.gs, 3);
  EXPECT_EQ(meta::store(*h.gs).whole("levelik", 0), 12);
  // The day after the highest is stored when it is won.
  meta::save_won_day(*h.gs, 13);
  EXPECT_EQ(meta::store(*h.gs).whole("levelik", 0), 13);
}

TEST(DayChooser, DayOneChosenAgainKeepsWhatWasEarned) {
  Shop s(2500, 1);
  meta::store(*s.gs).set("levelik", 6);
  s.open();
  EXPECT_EQ(s.gs->peniaze, 2500);  // no fresh start: day 1 has been won before
}

TEST(DayChooser, TheCampaignCompleteShowsOnTheMenuAndPlaysDayForty) {
  Shop s(0, 41);
  meta::store(*s.gs).set("levelik", 41);
  s.gs->menucko = 1;
  meta::menu_scene_enter(*s.gs);
  auto done = meta::menu_scene(*s.gs)->child("campaign_complete");
  ASSERT_TRUE(done && done->as_text());
  EXPECT_NE(done->as_text()->text().find("CAMPAIGN COMPLETE"), std::string::npos);
  meta::menu_odid(*s.gs);  // the main menu's play: to the shop
  EXPECT_FALSE(meta::menu_scene(*s.gs)->child("campaign_complete"));
  EXPECT_EQ(s.text("lvl"), "DAY 40");
  s.press("playko");
  EXPECT_EQ(s.gs->levelka, 40);
  // Short of the end, the menu says nothing of it.
  Shop t(0, 40);
  meta::store(*t.gs).set("levelik", 40);
  t.gs->menucko = 1;
  meta::menu_scene_enter(*t.gs);
  EXPECT_FALSE(meta::menu_scene(*t.gs)->child("campaign_complete"));
}

}  // namespace
