// The catalogue's prices, read from the shop's artwork as the rules read them, against what the
// days pay (500 + 140 x day for each day won): when each item comes within reach.
#include <gtest/gtest.h>

#include "combat/firing.h"
#include "meta/shop.h"
#include "meta/shop_fixture.h"

namespace {

// The first day after which the rewards of all days so far pay `price`.
int affordable_after(int64_t price) {
  int64_t total = 0;
  for (int day = 1; day <= 40; ++day) {
    total += 500 + 140 * day;
    if (total >= price) return day;
  }
  return 41;
}

TEST(Prices, TheCatalogueOpensUpOverTheFortyDays) {
  shoptest::Shop s;
  s.open();
  auto price = [&](const std::string& item) { return meta::shop_price(*s.gs, item); };
  auto day = [&](const std::string& item) { return affordable_after(price(item)); };
  // The first purchase, a wall or an extra, after day 1.
  EXPECT_EQ(day("l1"), 1);
  EXPECT_EQ(day("e1"), 1);
  // Weapon 2 after day 2 or 3; a player who saves for the guns one after another has the
  // rocket launcher in the twenties, one who buys other things on the way around day 30.
  EXPECT_GE(day("w2"), 2);
  EXPECT_LE(day("w2"), 3);
  const int64_t guns = int64_t(price("w2")) + price("w3") + price("w4") + price("w5");
  EXPECT_GE(affordable_after(guns), 20);
  EXPECT_LE(affordable_after(guns), 26);
  // Every sandbag level for one who saves for them by the tenth day or so; every post's top
  // defender within the second half.
  EXPECT_LE(affordable_after(int64_t(price("l1")) + price("l2") + price("l3") + price("l4") +
                             price("l5") + price("l6")),
            12);
  EXPECT_LE(affordable_after(3 * (int64_t(price("l7")) + price("l8") + price("l9"))), 25);
  // Each line of goods grows dearer as it gets better.
  for (const auto& line : {std::vector<std::string>{"w2", "w3", "w4", "w5"},
                           {"l1", "l2", "l3", "l4", "l5", "l6"},
                           {"l7", "l8", "l9"},
                           {"e1", "e2", "e3", "e4"}})
    for (size_t i = 1; i < line.size(); ++i)
      EXPECT_LT(price(line[i - 1]), price(line[i])) << line[i];
  // The whole kit (every weapon, the top wall, the top defender on all three posts, one of
  // each extra) in the last third.
  int64_t kit = price("l6") + 3 * int64_t(price("l9"));
  for (const char* i : {"w2", "w3", "w4", "w5", "e1", "e2", "e3", "e4"}) kit += price(i);
  EXPECT_GE(affordable_after(kit), 28);
  EXPECT_LE(affordable_after(kit), 35);
}

TEST(Prices, GunCardsShowTheirDamageASecond) {
  shoptest::Shop s;
  s.open();
  // 12 shots a second at the tightest spread.
  for (int w = 1; w <= 4; ++w) {
    std::string all;
    for (const auto& k : s.at("weapons.w" + std::to_string(w))->children())
      if (k->as_text()) all += k->as_text()->text() + "\n";
    const std::string want =
        std::to_string(12 * combat::shot_damage(w, 1, false)) + " damage a second";
    EXPECT_NE(all.find(want), std::string::npos) << all << "want: " << want;
  }
}

}  // namespace
