// The house's protection: the best of the walls and defenders owned, so that no purchase or
// selection in the shop ever lowers it; and what the wall and defender cards say it gives.
#include "combat/protection.h"

#include <gtest/gtest.h>

#include "combat/enemies.h"
#include "meta/shop_fixture.h"

namespace {

using shoptest::Shop;

TEST(Protection, NoPurchaseOrSelectionLowersIt) {
  // Orders of buying in which a later, lesser item used to take the protection down.
  const std::vector<std::vector<std::pair<std::string, std::string>>> orders = {
      {{"l6", "buy"}, {"l7", "buy1"}, {"l1", "btn"}, {"l9", "buy2"}, {"l3", "btn"}},
      {{"l9", "buy3"}, {"l2", "buy"}, {"l8", "buy1"}, {"l6", "buy"}, {"l1", "btn"}},
      {{"l3", "buy"}, {"l7", "buy2"}, {"l5", "buy"}, {"l2", "btn"}},
  };
  for (const auto& order : orders) {
    Shop s(1000000);
    s.open();
    int32_t before = combat::ochrana(*s.gs);
    EXPECT_EQ(before, 0);
    for (const auto& [item, button] : order) {
      s.press("walls." + item + "." + button);
      const int32_t now = combat::ochrana(*s.gs);
      EXPECT_GE(now, before) << item << " " << button;
      before = now;
    }
  }
  // The day uses it: with sandbags 6 and the rifleman owned, sandbags 1 in use, a rifleman's
  // shot (unit 1) takes 8 - 0.5 x 7.
  Shop s(1000000);
  s.open();
  s.press("walls.l6.buy");
  s.press("walls.l7.buy1");
  s.press("walls.l1.btn");
  EXPECT_EQ(s.gs->wall_akt, 1);
  EXPECT_EQ(combat::ochrana(*s.gs), 7);
}

TEST(Protection, EveryWallAndDefenderCardSaysWhatItGives) {
  Shop s;
  s.open();
  auto says = [&](const std::string& item) {
    std::string all;
    for (const auto& k : s.at("walls." + item)->children())
      if (k->as_text()) all += k->as_text()->text() + "\n";
    return all;
  };
  for (int level = 1; level <= 9; ++level) {
    const std::string want =
        "house takes " + std::to_string(combat::protection_percent(level)) + "% less";
    EXPECT_NE(says("l" + std::to_string(level)).find(want), std::string::npos)
        << "l" << level << " says:\n"
        << says("l" + std::to_string(level)) << "want: " << want;
  }
  EXPECT_EQ(combat::protection_percent(0), 0);
  EXPECT_EQ(combat::protection_percent(6), 38);
  EXPECT_EQ(combat::protection_percent(9), 56);
}

}  // namespace
