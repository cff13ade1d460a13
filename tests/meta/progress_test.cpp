// Saved progress: what a first run writes, what the menu's entries take from the store, what
// a new game erases, and what survives closing the app, with the store in a real folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "base/economy.h"
#include "day/day_fixture.h"
#include "day/day_runner.h"
#include "meta/saved_progress.h"
#include "meta/shop_fixture.h"
#include "platform/temp_dir.h"

namespace {

using platform_test::TempDir;
using shoptest::Shop;

std::shared_ptr<platform::Store> tank(const TempDir& dir) {
  return std::make_shared<platform::Store>(dir.str(), "tank");
}

// The app as it starts: nothing taken from the store yet, the starting economy in memory.
struct App : Shop {
  explicit App(const TempDir& dir) : Shop(0, 1) {
    gs->prve_spustenie = true;
    gs->so9 = tank(dir);
    gs->days_dir = dir.str();
  }
};

// The store as a won day leaves it: the day reached and the economy of that moment.
void stored_progress(const TempDir& dir, int32_t levelik, int32_t money) {
  base::game_state g;
  g.so9 = tank(dir);
  g.peniaze = money;
  meta::save_nastavenie(g);
  meta::save_levelik(g, levelik);
}

TEST(SavedProgress, AFreshInstallHoldsTheFirstRunKeys) {
  TempDir dir;
  {
    App app(dir);
    app.open();
    EXPECT_EQ(app.gs->levelka, 1);
    EXPECT_EQ(app.gs->celkove_skore, 0);
    EXPECT_EQ(meta::skore_text(app.gs->celkove_skore), "score total:\n0");
    EXPECT_EQ(app.text("lvl"), "DAY 1");
  }
  // What reached the disk.
  auto s = tank(dir);
  std::map<std::string, platform::StoreValue> want;
  want["levelik"] = int64_t{1};
  for (int i = 1; i <= 24; ++i) want["skore" + std::to_string(i)] = int64_t{0};
  want["kvalita"] = std::string("low");
  want["hudba"] = int64_t{1};
  want["efekty"] = int64_t{1};
  base::game_state start;
  for (auto& f : base::economy_fields(start)) {
    if (auto* i = std::get_if<int32_t*>(&f.value)) want[f.name] = int64_t{**i};
    if (auto* b = std::get_if<bool*>(&f.value)) want[f.name] = **b;
  }
  ASSERT_EQ(want.size(), 1u + 24 + 3 + 74);
  EXPECT_EQ(s->values().size(), want.size());
  for (auto& [key, value] : want) {
    const platform::StoreValue* got = s->raw(key);
    ASSERT_TRUE(got) << key;
    EXPECT_EQ(*got, value) << key;
  }
}

// Buys weapon 2, the first wall and an extra by pressing them in the shop of day 2.
void go_shopping(App& app) {
  app.open();
  ASSERT_EQ(app.gs->levelka, 2);
  ASSERT_EQ(app.gs->peniaze, 3000);
  app.press("weapons.w2.buy");
  app.press("walls.l1.buy");
  app.press("extras.e1.buy");
  ASSERT_TRUE(app.gs->w2_kupene && app.gs->l1_kupene);
  ASSERT_EQ(app.gs->e1_kupene, 1);
}

TEST(SavedProgress, PurchasesSurviveARestartOnceADayIsWon) {
  TempDir dir;
  stored_progress(dir, 2, 3000);
  int32_t left = 0;
  {
    App app(dir);
    std::ofstream(dir.file("day2.txt")) << daytest::kBasicDay;  // a day with no enemy
    go_shopping(app);
    left = app.gs->peniaze;
    app.press("playko");
    ASSERT_TRUE(app.gs->scene);
    app.stage->advance_frame();
    ASSERT_EQ(day::outcome(*app.gs), "won");
  }
  App again(dir);
  again.open();
  EXPECT_EQ(again.gs->levelka, 3);
  EXPECT_TRUE(again.gs->w2_kupene);
  EXPECT_TRUE(again.gs->l1_kupene);
  EXPECT_EQ(again.gs->e1_kupene, 1);
  EXPECT_EQ(again.gs->weapon_akt, 2);
  EXPECT_EQ(again.gs->peniaze, left + 500 + 140 * 2);
  EXPECT_FALSE(again.shown("weapons.w2.zamok"));
  EXPECT_TRUE(again.shown("weapons.w2.btn"));
}

TEST(SavedProgress, ClosingTheAppBeforeWinningGivesTheMoneyBack) {
  TempDir dir;
  stored_progress(dir, 2, 3000);
  {
    App app(dir);
    go_shopping(app);
  }
  App again(dir);
  again.open();
  EXPECT_EQ(again.gs->levelka, 2);
  EXPECT_FALSE(again.gs->w2_kupene || again.gs->l1_kupene);
  EXPECT_EQ(again.gs->e1_kupene, 0);
  EXPECT_EQ(again.gs->weapon_akt, 1);
  EXPECT_EQ(again.gs->peniaze, 3000);
}

TEST(SavedProgress, UntilDayOneIsWonEveryEntryStartsAfresh) {
  Shop s(3000, 1);
  s.gs->w3_kupene = true;
  s.open();
  EXPECT_EQ(s.gs->peniaze, 0);
  EXPECT_FALSE(s.gs->w3_kupene);
  EXPECT_EQ(meta::store(*s.gs).whole("peniaze", -1), 0);
  EXPECT_FALSE(meta::store(*s.gs).flag("w3_kupene", true));
  Shop later(3000, 2);
  later.open();
  EXPECT_EQ(later.gs->peniaze, 3000);
}

TEST(SavedProgress, TheStoredDayOnTheFirstEntry) {
  struct Case {
    int64_t stored;
    int32_t day;
  };
  // 41 (all done) is kept; a day the game cannot stand on is brought into 1..41.
  for (const Case c : {Case{7, 7}, Case{41, 41}, Case{0, 1}, Case{-3, 1}, Case{500, 41}}) {
    TempDir dir;
    stored_progress(dir, int32_t(c.stored), 3000);
    App app(dir);
    app.open();
    EXPECT_EQ(app.gs->levelka, c.day) << "stored " << c.stored;
  }
  // Later entries keep the day in memory.
  TempDir dir;
  stored_progress(dir, 6, 3000);
  App app(dir);
  app.open();
  app.gs->levelka = 9;
  app.open();
  EXPECT_EQ(app.gs->levelka, 9);
}

// A stored day out of range is a damaged value: the rest of the progress is kept (even on
// day 1, whose entry would otherwise start the economy afresh), the player is told, and the
// last good copy is never rotated away, however many launches read the damaged file.
TEST(SavedProgress, ADamagedDayKeepsTheProgressAndTheBackup) {
  const platform::StoreValue damaged[] = {int64_t{0}, int64_t{-5}, int64_t{999999999999},
                                          std::string("two"), 1e308};
  for (const platform::StoreValue& bad : damaged) {
    TempDir dir;
    stored_progress(dir, 2, 1420);  // the good copy
    {
      auto s = tank(dir);
      s->set("ammo_pocet1", 70);
      s->flush();  // tank.bak now holds day 2 with 1420
    }
    {
      auto s = tank(dir);
      std::visit([&](const auto& v) { s->set("levelik", v); }, bad);
      s->flush();
    }
    for (int launch = 1; launch <= 2; ++launch) {
      testing::internal::CaptureStderr();
      App app(dir);
      app.open();
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(app.gs->peniaze, 1420) << "launch " << launch;
      EXPECT_EQ(app.gs->ammo_pocet1, 70);
      EXPECT_NE(said.find("levelik"), std::string::npos) << said;
      app.open();  // a second entry in the same run writes the store again
    }
    EXPECT_EQ(tank(dir)->whole("peniaze"), 1420);
    platform::Store bak(dir.str(), "tank.bak");
    EXPECT_EQ(bak.whole("levelik"), 2);
    EXPECT_EQ(bak.whole("peniaze"), 1420);
  }
}

TEST(SavedProgress, TheFirstEntryChargesAFeeOnTheStoredMoney) {
  TempDir dir;
  stored_progress(dir, 4, 3000);
  App app(dir);
  app.gs->zdravie = 600;
  app.open();
  EXPECT_EQ(app.gs->zdravie_poplatok, 300);
  EXPECT_EQ(app.text("medic.dolar"), "300");
}

TEST(SavedProgress, ANewGameKeepsTheSettings) {
  TempDir dir;
  {
    auto s = tank(dir);
    s->set("kvalita", "high");
    s->set("hudba", 0);
    s->set("efekty", 1);
    s->set("levelik", 5);
    s->set("skore3", 120);
    s->set("skore24", 7);
    s->flush();
  }
  Shop game(9000, 5);
  game.gs->so9 = tank(dir);
  game.gs->w4_kupene = true;
  game.gs->sekundy = 40;
  EXPECT_EQ(meta::spocitaj_skore(*game.gs), 127);
  meta::reset_progress(*game.gs);
  EXPECT_EQ(game.gs->celkove_skore, 0);
  EXPECT_EQ(game.gs->levelka, 1);
  EXPECT_EQ(game.gs->sekundy, 0);
  EXPECT_FALSE(game.gs->w4_kupene);
  meta::reset_progress_money(*game.gs);
  EXPECT_EQ(game.gs->peniaze, 0);
  auto s = tank(dir);  // as the disk has it
  EXPECT_EQ(s->text("kvalita"), "high");
  EXPECT_EQ(s->whole("hudba", -1), 0);
  EXPECT_EQ(s->whole("efekty", -1), 1);
  EXPECT_EQ(s->whole("levelik"), 1);
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(s->whole("skore" + std::to_string(i), -1), 0) << i;
  EXPECT_EQ(s->whole("sekunda2", -1), 0);
  EXPECT_EQ(s->whole("minuta2", -1), 0);
  EXPECT_EQ(s->whole("peniaze", -1), 0);
  EXPECT_FALSE(s->flag("w4_kupene", true));
  EXPECT_EQ(s->whole("ammo_pocet1"), 30);
}

TEST(SavedProgress, VolumesFromTheSettings) {
  Shop s(0, 3);
  meta::store(*s.gs).set("hudba", 0);
  meta::store(*s.gs).set("efekty", 1);
  s.open();
  EXPECT_EQ(s.gs->transform1, 0);
  EXPECT_EQ(s.gs->transform2, 1);
  EXPECT_DOUBLE_EQ(s.gs->transform3, 0.3);
}

}  // namespace
