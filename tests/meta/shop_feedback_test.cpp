// How the shop answers the player: the light under the pointer, REPAIR greyed out when it
// cannot heal, what a locked item still needs, and the first visit's word on money.
#include "meta/shop_feedback.h"

#include <gtest/gtest.h>

#include "meta/shop.h"
#include "meta/shop_fixture.h"

namespace {

using shoptest::Shop;

TEST(ShopFeedback, ALockSaysWhatTheItemStillNeeds) {
  struct Case {
    int32_t price, money;
    const char* text;
  };
  const Case cases[] = {
      {2000, 640, "NEED $1,360"}, {56000, 0, "NEED $56,000"},      {150, 149, "NEED $1"},
      {999, 0, "NEED $999"},      {2000000, 0, "NEED $2,000,000"}, {2000, 2000, "LOCKED"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(meta::need_text(c.price, c.money), c.text) << c.price << " " << c.money;

  // On the screen, for every kind of lock, and again after the money changes.
  Shop s(640);
  s.open();
  for (const char* item : {"weapons.w2", "walls.l4", "walls.l8", "extras.e4"}) {
    const std::string name = std::string(item).substr(std::string(item).find('.') + 1);
    const int32_t p = meta::shop_price(*s.gs, name);
    ASSERT_GT(p, 640) << item;
    EXPECT_TRUE(s.shown(std::string(item) + ".zamok")) << item;
    EXPECT_EQ(s.text(std::string(item) + ".zamok.chyba"), meta::need_text(p, 640)) << item;
  }
  const int32_t rifle = meta::shop_price(*s.gs, "w2");
  s.gs->peniaze = rifle - 500;
  s.refresh();
  EXPECT_EQ(s.text("weapons.w2.zamok.chyba"), "NEED $500");
}

TEST(ShopFeedback, RepairLooksOffWhenItCannotHeal) {
  struct Case {
    int32_t money, health;
    bool can;
  };
  // The fee is a tenth of the money; healing wants more money than the fee.
  const Case cases[] = {{5000, 1000, false}, {0, 600, false}, {5000, 600, true}, {5, 999, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " money, health " << c.health);
    Shop s(c.money);
    s.gs->zdravie = c.health;
    s.open();
    EXPECT_EQ(meta::repair_possible(*s.gs, c.money), c.can);
    auto repair = s.at("medic_btn");
    EXPECT_EQ(repair->tint_amount() > 0, !c.can);
    EXPECT_EQ(repair->alpha() < 1, !c.can);
  }
  // Healed up to full, it greys out on the press that fills the house.
  Shop s(5000);
  s.gs->zdravie = 700;
  s.open();
  s.press("medic_btn");
  EXPECT_EQ(s.at("medic_btn")->tint_amount(), 0);
  s.press("medic_btn");
  EXPECT_GE(s.gs->zdravie, 1000);
  EXPECT_GT(s.at("medic_btn")->tint_amount(), 0);
}

TEST(ShopFeedback, EveryButtonAndTabLightsUnderThePointer) {
  Shop s(100000);
  s.gs->zdravie = 500;
  s.open();
  const char* buttons[] = {
      "playko",           "main_menu_btn",      "medic_btn",    "weapons.w2.buy", "weapons.w1.btn",
      "weapons.ammo_btn", "weapons.reload_btn", "walls.l1.buy", "walls.l7.buy2",  "extras.e1.buy"};
  for (const char* path : buttons) {
    SCOPED_TRACE(path);
    const std::string p = path, tab = p.substr(0, p.find('.'));
    if (tab == "weapons" || tab == "walls" || tab == "extras") s.hover(tab + ".btn");
    ASSERT_TRUE(s.shown(p));
    s.hover(p);
    EXPECT_GT(s.at(p)->brightness(), 1);
    s.stage->pointer_move(2, 470);  // the footer: no button there
    EXPECT_EQ(s.at(p)->brightness(), 1);
  }
  for (const char* tab : {"weapons", "walls", "extras"}) {
    const std::string lit = std::string(tab) + ".svetlo";
    EXPECT_FALSE(s.shown(lit)) << tab;
    s.hover(std::string(tab) + ".btn");
    EXPECT_TRUE(s.shown(lit)) << tab;
    s.stage->pointer_move(2, 470);
    EXPECT_FALSE(s.shown(lit)) << tab;
  }
  // A REPAIR that cannot heal does not light up.
  s.gs->zdravie = 1000;
  s.refresh();
  s.hover("medic_btn");
  EXPECT_EQ(s.at("medic_btn")->brightness(), 1);
}

TEST(ShopFeedback, TheFirstVisitWithNoMoneySaysHowMoneyIsEarned) {
  Shop first(0, 1);
  first.open();
  EXPECT_TRUE(first.shown("prva_rada"));
  first.gs->peniaze = 640;
  first.refresh();
  EXPECT_FALSE(first.shown("prva_rada")) << "with money to spend";
  Shop later(0, 5);
  later.open();
  EXPECT_FALSE(later.shown("prva_rada")) << "a later day, spent out";
}

}  // namespace
