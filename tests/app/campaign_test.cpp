// The bot through the whole game: the main menu, the shop, the days, the panels after them,
// on the game's own art and layouts.
#include <gtest/gtest.h>

#include "app/autoplay_campaign.h"
#include "art/library.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "meta/shop_scene.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

// A first launch on the menu scene (the store in memory), with the bot at it.
struct Campaign {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  base::game_state gs;
  std::unique_ptr<app::CampaignBot> bot;

  Campaign(const app::CampaignOptions& o, int day = 1, int money = 0, int menucko = 1) {
    art::build_library(lib);
    gs.stage = stage.get();
    gs.library = &lib;
    gs.days_dir = kDays;
    gs.log = [](const std::string&) {};
    gs.random.seed(7);
    gs.menucko = menucko;
    meta::menu_scene_enter(gs);
    gs.levelka = day;
    gs.peniaze = money;
    if (menucko == 2) reopen_shop();
    bot = std::make_unique<app::CampaignBot>(o, &gs);
  }
  ~Campaign() { day::leave_day(gs); }

  // A fresh shop screen for the kit as it now is, as the command line's --set gives.
  void reopen_shop() {
    meta::vypocitaj_poplatok(gs);
    meta::levelky_prid(gs, *meta::menu_scene(gs));
  }

  long run(long frames) {
    long f = 0;
    for (; f < frames && !bot->finished(); ++f) {
      bot->step(*stage);
      stage->advance_frame();
    }
    return f;
  }
};

TEST(Campaign, PlaysTheFirstDaysThroughTheMenusAndTheShop) {
  app::CampaignOptions o;
  o.pace = "human";
  o.seed = 3;
  o.last_day = 3;
  Campaign c(o);
  std::vector<std::string> lines;
  c.bot->on_attempt = [&](const app::Attempt& a) { lines.push_back(app::attempt_json(a)); };
  c.run(20000);
  ASSERT_TRUE(c.bot->finished()) << c.bot->attempts().size() << " attempts";
  EXPECT_EQ(c.bot->why_finished(), "day 3 won");
  const auto& a = c.bot->attempts();
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i].day, i + 1);
    EXPECT_EQ(a[i].outcome, "won");
    EXPECT_GT(a[i].frames, 100);
    EXPECT_GT(a[i].zdravie, 0);
    EXPECT_FALSE(a[i].enemies.empty());
  }
  // The first day's four riflemen.
  EXPECT_EQ(a[0].enemies.at("vojak1"), 4);
  // Days 2 and 3 came through the shop with the pay of the day before, and spent it there.
  for (int i = 1; i < 3; ++i) {
    EXPECT_GE(a[i].peniaze_before, 500 + 140 * i) << "day " << i + 1;
    EXPECT_LT(a[i].peniaze_after, a[i].peniaze_before) << "day " << i + 1;
    EXPECT_FALSE(a[i].bought.empty()) << "day " << i + 1;
  }
  EXPECT_EQ(a[1].bought.front(), "l1");  // the cheapest wall first
  EXPECT_EQ(c.gs.levelka, 4);
  EXPECT_NE(lines[1].find("\"peniaze_before\":"), std::string::npos);
  EXPECT_NE(lines[1].find("\"bought\":[\"l1\""), std::string::npos) << lines[1];
}

TEST(Campaign, ShopsWallsFirstThenWeaponsAndBuysNothingWhenToldNot) {
  struct Case {
    bool buys;
    bool walls_owned;  // sandbags 1 to 3 owned and in use
    int money;
    std::vector<std::string> first;  // the first purchases, in order
  } cases[] = {
      {true, false, 3000, {"l1", "l2"}},
      // No wall within reach: the gun comes next.
      {true, true, 1600, {"w2"}},
      {false, false, 3000, {}},
  };
  for (const auto& k : cases) {
    app::CampaignOptions o;
    o.buys = k.buys;
    o.last_day = 1;
    Campaign c(o, 1, k.money, 2);
    if (k.walls_owned) {
      c.gs.l1_kupene = c.gs.l2_kupene = c.gs.l3_kupene = true;
      c.gs.wall_akt = 3;
      c.reopen_shop();
    }
    while (!c.stage->child("scene_game") && c.stage->frame_count() < 2000) c.run(1);
    ASSERT_TRUE(c.stage->child("scene_game")) << "the shop's play button was pressed";
    c.run(3000);
    ASSERT_FALSE(c.bot->attempts().empty()) << k.money;
    const auto& a = c.bot->attempts().front();
    ASSERT_GE(a.bought.size(), k.first.size())
        << k.money << " " << a.peniaze_before << " " << a.peniaze_after << " day " << a.day;
    for (size_t i = 0; i < k.first.size(); ++i) EXPECT_EQ(a.bought[i], k.first[i]) << k.money;
    if (!k.buys) {
      EXPECT_TRUE(a.bought.empty());
    }
    EXPECT_EQ(a.peniaze_before, k.money);
    EXPECT_EQ(a.peniaze_after == a.peniaze_before, !k.buys);
  }
}

TEST(Campaign, RestartsALostDayAndGivesUpAfterTooManyInARow) {
  app::CampaignOptions o;
  o.buys = false;
  o.give_up = 2;
  // A late day with the starting kit, and no shopping: lost every time.
  Campaign c(o, 38, 0, 2);
  c.run(40000);
  ASSERT_TRUE(c.bot->finished());
  EXPECT_EQ(c.bot->why_finished(), "day 38 lost 2 times in a row");
  ASSERT_EQ(c.bot->attempts().size(), 2u);
  for (const auto& a : c.bot->attempts()) {
    EXPECT_EQ(a.day, 38);
    EXPECT_EQ(a.outcome, "lost");
    EXPECT_EQ(a.zdravie, 0);
  }
  // The second attempt was the restart: no shop visit before it.
  EXPECT_TRUE(c.bot->attempts()[1].bought.empty());
}

}  // namespace
