// The end of a day: the reward and the money floors, the save, the defeat, the restart, the
// pause and the ways out of a day, on a small day of test pictures.
#include "day/outcome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "combat/enemies.h"
#include "day/day_runner.h"
#include "meta/day_entry.h"
#include "meta/menu_scene.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"

namespace {

using hudtest::Hud;

// A day with an enemy still to come, so that it neither ends nor is won by itself.
struct Running : Hud {
  explicit Running(int day = 3) {
    enter_day(*this, day);
    gs->pocet_vojakov = 1;
  }
};

TEST(Victory, RewardAndMoneyFloors) {
  struct Case {
    int day, money_before, money_after;
  };
  const Case cases[] = {
      {1, 0, 640},
      {9, 1000, 4250},
      {9, 3000, 4760},
      {19, 2000, 6500},
      {19, 7000, 10160},
      {29, 5000, 11000},
      {29, 6000, 10560},
      {10, 3000, 4900},
      // The reward saturates at the most money there is.
      {5, 1999999000, 2000000000},
      {5, 2147483647, 2000000000},
  };
  for (const Case& c : cases) {
    Hud h;
    h.gs->peniaze = c.money_before;
    enter_day(h, c.day);
    h.frames(1);  // no enemy: won in the first frame
    EXPECT_EQ(day::outcome(*h.gs), "won") << "day " << c.day;
    EXPECT_EQ(h.gs->levelka, c.day + 1);
    EXPECT_EQ(h.gs->peniaze, c.money_after) << "day " << c.day << " with " << c.money_before;
    EXPECT_EQ(h.gs->peniaze_level, 500 + 140 * c.day);
  }
}

TEST(Victory, HealthAtLeastFiveHundredExtrasCarriedOverAndSaved) {
  for (int health : {120, 800}) {
    Hud h;
    h.gs->e1_kupene = 2;
    h.gs->e3_kupene = 1;
    h.gs->zdravie = health;
    enter_day(h, 4);
    // One of the first extra was used during the day: the bar's count is the record.
    h.hud("granaty")->child("e1")->child("kusy")->as_text()->set_text("1");
    h.frames(1);
    EXPECT_EQ(h.gs->zdravie, health < 500 ? 500 : health);
    EXPECT_EQ(h.gs->e1_kupene, 1);
    EXPECT_EQ(h.gs->e3_kupene, 1);
    platform::Store& s = meta::store(*h.gs);
    EXPECT_EQ(s.whole("levelik"), 5);
    EXPECT_EQ(s.whole("peniaze"), h.gs->peniaze);
    EXPECT_EQ(s.whole("e1_kupene"), 1);
    EXPECT_EQ(s.whole("zdravie"), h.gs->zdravie);
    EXPECT_EQ(s.values().size(), 75u);  // the 74 economy keys and the day
    EXPECT_EQ(h.sounds("yeah"), 1);
    EXPECT_FALSE(h.hud("rest1")->visible());
  }
}

// A crash at any moment of the victory's save leaves the old store or the new one whole: the
// money and the day are written to the file together, never the new money with the old day.
TEST(Victory, TheSaveIsOneWriteOfTheMoneyAndTheDay) {
  const std::string dir = ::testing::TempDir() + "holdout_won_save";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Hud h;
  h.gs->so9 = std::make_shared<platform::Store>(dir, "tank");
  int renames = 0;
  h.gs->so9->set_fault_hook([&](platform::Store::FlushStep step) {
    if (step == platform::Store::FlushStep::renamed) {
      ++renames;
      platform::Store on_disk(dir, "tank");
      EXPECT_EQ(on_disk.whole("levelik"), 5) << "a file with the new money and the old day";
      EXPECT_EQ(on_disk.whole("peniaze"), 500 + 140 * 4);
    }
    return true;
  });
  enter_day(h, 4);
  h.frames(1);
  ASSERT_EQ(day::outcome(*h.gs), "won");
  EXPECT_EQ(renames, 1);
}

TEST(Victory, ASaveThatFailsIsToldOnScreenAndPlayGoesOn) {
  Hud h;
  h.gs->so9 = std::make_shared<platform::Store>("/proc/holdout-cannot-be-here", "tank");
  enter_day(h, 2);
  h.frames(1);
  ASSERT_EQ(day::outcome(*h.gs), "won");
  auto notice = h.stage->child("store_notice");
  ASSERT_TRUE(notice && notice->as_text());
  EXPECT_NE(notice->as_text()->text().find("Progress could not be saved"), std::string::npos)
      << notice->as_text()->text();
  h.frames(10 * 24);
  EXPECT_FALSE(notice->visible()) << "the word leaves";
  EXPECT_EQ(h.gs->levelka, 3) << "the game goes on with the progress in memory";
}

std::string figure(const Hud& h, const char* name) {
  return h.gs->well_done->child("vysledky")->child(name)->as_text()->text();
}

// The panel shows what the day brought: the reward, the kills and the health the day ended
// with (before the mend to half), counting up once; the stars come from that health.
TEST(Victory, ThePanelCountsUpTheRewardTheKillsAndTheHealthWithItsStars) {
  struct Case {
    int health, stars;
  };
  const Case cases[] = {{1000, 3}, {800, 3}, {799, 2}, {400, 2}, {399, 1}, {120, 1}};
  for (const Case& c : cases) {
    Hud h;
    h.gs->zdravie = c.health;
    enter_day(h, 4);
    h.gs->pocet_zabitych = 17;
    h.frames(1);
    ASSERT_EQ(day::outcome(*h.gs), "won");
    EXPECT_EQ(day::victory_stars(c.health), c.stars);
    EXPECT_EQ(figure(h, "odmena"), "+0") << "the count starts from nothing";
    // Counting: never down, and the last value reached stays.
    int last = 0, changes = 0;
    for (int f = 0; f < 4 * 24; ++f) {
      h.frames(1);
      const int kills = std::stoi(figure(h, "zabiti"));
      EXPECT_GE(kills, last);
      changes += kills != last;
      last = kills;
    }
    EXPECT_GT(changes, 3) << "it counts, not jumps";
    EXPECT_EQ(figure(h, "odmena"), "+1,060");
    EXPECT_EQ(figure(h, "zabiti"), "17");
    EXPECT_EQ(figure(h, "zdravie"), std::to_string(c.health)) << "the health the day ended with";
    EXPECT_EQ(h.gs->well_done->child("vysledky")->alpha(), 1);
    for (int i = 1; i <= 3; ++i) {
      auto star = h.gs->well_done->child("hviezda" + std::to_string(i));
      EXPECT_EQ(star->as_clip()->current_frame(), i <= c.stars ? 1 : 2)
          << c.health << " star " << i;
      EXPECT_EQ(star->alpha(), 1);
    }
  }
}

TEST(Victory, KillsAreCountedForEachAttemptOnly) {
  Running h;
  h.gs->pocet_zabitych = 9;
  day::rest_click(*h.gs);
  EXPECT_EQ(h.gs->pocet_zabitych, 0);
}

TEST(Victory, TheLastDayShowsTheBadge) {
  Hud h;
  enter_day(h, 40);
  h.frames(1);
  EXPECT_EQ(meta::store(*h.gs).whole("levelik"), 41);
  EXPECT_TRUE(h.gs->well_done->child("completed")->visible());
}

TEST(Victory, ContinueLeadsThroughTheShadeToTheMenuScene) {
  Hud h;
  enter_day(h, 2);
  h.frames(1);
  auto button = h.gs->well_done->child("well_done_nevid");
  h.click(button);  // not armed yet
  EXPECT_TRUE(h.gs->scene);
  h.frames(45);  // the title has faded in: armed
  EXPECT_EQ(h.sounds("zvuk_cink"), 1);
  h.click(button);
  EXPECT_FALSE(h.stage->has_enter_frame("on_enter_frame"));
  h.frames(30);
  EXPECT_EQ(h.gs->scene, nullptr);
  EXPECT_EQ(h.gs->menucko, 2);
  ASSERT_TRUE(meta::menu_scene(*h.gs));
  // The shop's play control starts the day reached (no base opens on day 3).
  meta::auta_prid(*h.gs);
  EXPECT_TRUE(h.gs->scene);
  EXPECT_EQ(meta::menu_scene(*h.gs), nullptr);
  EXPECT_EQ(h.gs->levelka, 3);
}

TEST(Defeat, StoresTheDayOnlyAndCollapsesTheHouse) {
  Running h(12);
  meta::store(*h.gs).set("peniaze", 77);
  h.gs->peniaze = 500;
  h.gs->zdravie = 0;
  h.frames(1);
  EXPECT_EQ(day::outcome(*h.gs), "lost");
  EXPECT_TRUE(h.gs->restart_vybehnuty);
  EXPECT_EQ(h.gs->zdravie, 1000);
  platform::Store& s = meta::store(*h.gs);
  EXPECT_EQ(s.whole("levelik"), 12);
  EXPECT_EQ(s.whole("peniaze"), 77);
  EXPECT_FALSE(h.stage->has_handler(stage::EventType::pointer_down, "createMouse"));
  EXPECT_FALSE(h.stage->has_handler(stage::EventType::pointer_move, "zamier"));
  EXPECT_FALSE(h.hud("puska")->visible());
  EXPECT_TRUE(h.stage->system_pointer_visible());
  h.frames(30);
  EXPECT_EQ(h.hud("re")->y(), 80);
  EXPECT_GT(h.gs->klip->clip("dom")->current_frame(), 1);
  EXPECT_EQ(h.hud("menu1")->y(), 800);
  // The defeat runs once; the loop goes on behind the panel.
  const int cas = h.gs->cas;
  h.frames(5);
  EXPECT_EQ(h.gs->cas, cas + 5);
  // Under "HOUSE LOST" the bar shows the house lost, though the health is the next
  // attempt's; an enemy grenade going off behind the panel refreshes it, empty.
  auto maska = h.hud("zdravie_bar")->child("maska");
  combat::update_health_bar(*h.gs);
  EXPECT_EQ(maska->scale_x(), 0);
  // Each of the panel's buttons lights under the pointer, and goes back when it leaves.
  for (const char* name : {"restartuj_ma", "shop", "main_menu"}) {
    auto b = h.hud("re")->child(name);
    const stage::Rect r = b->stage_bounds();
    h.stage->pointer_move(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_GT(b->brightness(), 1) << name;
    h.stage->pointer_move(r.x + r.w / 2, r.y - 40);
    EXPECT_EQ(b->brightness(), 1) << name;
  }
  h.click(h.hud("re")->child("restartuj_ma"));
  EXPECT_EQ(h.hud("zdravie_bar")->child("maska")->scale_x(), 1) << "the new attempt's";
}

TEST(Restart, KeepsTheHealthAndGivesBackTheExtras) {
  Hud h;
  h.gs->e2_kupene = 2;
  enter_day(h, 6);
  h.gs->pocet_vojakov = 1;
  h.frames(40);  // the day's buttons work once the shade has lifted
  h.gs->zdravie = 430;
  h.hud("granaty")->child("e2")->child("kusy")->as_text()->set_text("1");
  auto old_scene = h.gs->scene;
  h.click(h.hud("rest1")->child("rest"));
  ASSERT_TRUE(h.gs->scene);
  EXPECT_NE(h.gs->scene, old_scene);
  EXPECT_EQ(old_scene->num_children(), 0);
  EXPECT_EQ(h.gs->levelka, 6);
  EXPECT_EQ(h.gs->zdravie, 430);
  EXPECT_EQ(h.hud("granaty")->child("e2")->child("kusy")->as_text()->text(), "2");
  EXPECT_EQ(h.gs->mierka, 10);  // loading scale again: a new world
  EXPECT_NE(h.gs->cart, nullptr);
  EXPECT_EQ(day::outcome(*h.gs), "running");
  // After a defeat the restart starts with full health.
  h.gs->pocet_vojakov = 1;
  h.gs->zdravie = 0;
  h.frames(40);
  h.click(h.hud("re")->child("restartuj_ma"));
  EXPECT_EQ(h.gs->zdravie, 1000);
  EXPECT_EQ(day::outcome(*h.gs), "running");
  EXPECT_TRUE(h.stage->has_handler(stage::EventType::pointer_down, "createMouse"));
}

TEST(Pause, TheOptionsPanelStopsTheDayAndResumeGoesOn) {
  Running h;
  h.frames(40);
  h.click(h.hud("menu1")->child("menu_nev"));
  EXPECT_EQ(h.stage->frame_rate(), 0);
  EXPECT_TRUE(h.gs->options_menu->stage());
  EXPECT_FALSE(h.stage->has_handler(stage::EventType::key_down, "key_pressed"));
  const int cas = h.gs->cas;
  h.frames(10);
  EXPECT_EQ(h.gs->cas, cas);
  // Effects off from the panel: the store and the volumes follow.
  h.click(h.gs->options_menu->child("sound_effects"));
  EXPECT_EQ(h.gs->transform2, 0);
  EXPECT_EQ(h.gs->transform3, 0);
  EXPECT_EQ(meta::store(*h.gs).whole("efekty", -1), 0);
  EXPECT_EQ(h.clip("efekty5")->current_frame(), 2);
  h.click(h.gs->options_menu->child("resume1"));
  EXPECT_EQ(h.stage->frame_rate(), 24);
  EXPECT_FALSE(h.gs->options_menu->stage());
  h.frames(3);
  EXPECT_EQ(h.gs->cas, cas + 3);
  EXPECT_TRUE(h.stage->has_handler(stage::EventType::pointer_down, "createMouse"));
}

TEST(Pause, LeaveDayQuestionAnsweredNoLeavesTheDayPaused) {
  Running h;
  h.frames(40);
  h.click(h.hud("menu1")->child("menu_nev"));
  h.click(h.gs->options_menu->child("main_menu"));
  auto q = h.hud("otazka");
  EXPECT_TRUE(q->visible());
  EXPECT_EQ(q->x(), 385);
  h.click(q->child("no_nev"));
  EXPECT_FALSE(q->visible());
  EXPECT_EQ(q->x(), 1600);
  EXPECT_EQ(h.stage->frame_rate(), 0);
  EXPECT_TRUE(h.gs->scene);
}

TEST(Leaving, MainMenuReloadsTheEconomyShopKeepsIt) {
  {
    Running h(7);
    h.gs->peniaze = 300;
    meta::save_nastavenie(*h.gs);
    h.gs->peniaze = 999;  // spent or earned since the last save
    h.frames(40);
    h.click(h.hud("menu1")->child("menu_nev"));
    h.click(h.gs->options_menu->child("main_menu"));
    h.click(h.hud("otazka")->child("yes_nev"));
    EXPECT_EQ(h.gs->scene, nullptr);
    EXPECT_EQ(h.gs->peniaze, 300);
    EXPECT_EQ(meta::store(*h.gs).whole("levelik"), 7);
    EXPECT_EQ(h.gs->menucko, 1);
    EXPECT_EQ(h.gs->the_world->box2d().GetBodyCount(), 1);  // the ground alone
    EXPECT_FALSE(h.stage->has_enter_frame("on_enter_frame"));
    EXPECT_TRUE(meta::menu_scene(*h.gs));
  }
  {
    Running h(7);
    h.gs->prve_spustenie = false;  // the day was reached through the menu
    h.gs->peniaze = 999;
    h.frames(40);
    h.click(h.hud("menu1")->child("menu_nev"));
    h.click(h.gs->options_menu->child("shop"));
    EXPECT_EQ(h.gs->scene, nullptr);
    EXPECT_EQ(h.gs->peniaze, 999);
    EXPECT_EQ(h.gs->menucko, 2);
    EXPECT_TRUE(meta::menu_scene(*h.gs));
  }
}

}  // namespace
