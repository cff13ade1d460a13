// The shop through its screen: purchases, selection, upgrades and healing pressed like a
// player would, with the exact comparisons at the prices, and what the screen then shows.
#include "meta/shop.h"

#include <gtest/gtest.h>

#include "base/economy.h"
#include "meta/shop_fixture.h"

namespace {

using shoptest::Shop;

int32_t price(const Shop& s, const std::string& item) {
  return meta::shop_price(*s.gs, item);
}

TEST(ShopBuying, MoneyAgainstThePrice) {
  struct Case {
    std::string item, page;
    int32_t over;    // money above the price at the first refresh (0: exactly the price)
    bool buy_shown;  // the buy button after a refresh with exactly the price
  };
  // With more money first, the buy button is up and equal money keeps it up; arriving with
  // exactly the price, the item stays locked as the screen first shows it.
  const Case cases[] = {
      {"w2", "weapons", 1, true},  {"l1", "walls", 1, true},  {"e3", "extras", 1, true},
      {"w3", "weapons", 0, false}, {"l4", "walls", 0, false}, {"e1", "extras", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Shop s;
    s.open();
    const int32_t p = price(s, c.item);
    ASSERT_GT(p, 0);
    const std::string item = c.page + "." + c.item;
    s.gs->peniaze = p + c.over;
    s.refresh();
    s.gs->peniaze = p;
    s.refresh();
    EXPECT_EQ(s.shown(item + ".buy"), c.buy_shown);
    EXPECT_EQ(s.shown(item + ".zamok"), !c.buy_shown);
    if (!c.buy_shown) continue;
    s.press(item + ".buy");
    EXPECT_EQ(s.gs->peniaze, 0);
    EXPECT_EQ(s.text("dolar"), "0");
  }
}

TEST(ShopBuying, WeaponBecomesOwnedAndActive) {
  Shop s(5000);
  s.open();
  s.press("weapons.w2.buy");
  EXPECT_TRUE(s.gs->w2_kupene);
  EXPECT_EQ(s.gs->weapon_akt, 2);
  EXPECT_EQ(s.gs->peniaze, 5000 - price(s, "w2"));
  for (const char* gone : {"buy", "zamok", "dolar", "dolar2"})
    EXPECT_FALSE(s.shown(std::string("weapons.w2.") + gone)) << gone;
  EXPECT_TRUE(s.shown("weapons.w2.btn"));
  EXPECT_TRUE(s.shown("weapons.w2.ok"));
  EXPECT_FALSE(s.shown("weapons.w1.ok"));
  // Back to weapon 1 through its select control.
  s.press("weapons.w1.btn");
  EXPECT_EQ(s.gs->weapon_akt, 1);
  EXPECT_TRUE(s.shown("weapons.w1.ok"));
  EXPECT_FALSE(s.shown("weapons.w2.ok"));
}

TEST(ShopBuying, ASandbagLevelBringsTheLowerOnesForOnePrice) {
  Shop s(10000);
  s.open();
  s.press("walls.l3.buy");
  EXPECT_TRUE(s.gs->l1_kupene && s.gs->l2_kupene && s.gs->l3_kupene);
  EXPECT_FALSE(s.gs->l4_kupene);
  EXPECT_EQ(s.gs->wall_akt, 3);
  EXPECT_EQ(s.gs->peniaze, 10000 - price(s, "l3"));
  for (const char* l : {"l1", "l2", "l3"}) {
    EXPECT_TRUE(s.shown(std::string("walls.") + l + ".btn")) << l;
    EXPECT_FALSE(s.shown(std::string("walls.") + l + ".dolar")) << l;
  }
  EXPECT_TRUE(s.shown("walls.l3.ok"));
  // A lower level can be chosen again.
  s.press("walls.l1.btn");
  EXPECT_EQ(s.gs->wall_akt, 1);
  EXPECT_TRUE(s.shown("walls.l1.ok"));
  EXPECT_FALSE(s.shown("walls.l3.ok"));
}

TEST(ShopBuying, TopDefenderOnTheSecondPost) {
  Shop s(50000);
  s.open();
  s.press("walls.l2.buy");
  s.press("walls.l9.buy2");
  EXPECT_TRUE(s.gs->l9_kupene2 && s.gs->l8_kupene2 && s.gs->l7_kupene2);
  EXPECT_FALSE(s.gs->l9_kupene1 || s.gs->l7_kupene1 || s.gs->l7_kupene3);
  EXPECT_EQ(s.gs->wall_akt, 9);
  EXPECT_EQ(s.gs->peniaze, 50000 - price(s, "l2") - price(s, "l9"));
  for (const char* l : {"l1", "l2", "l3", "l4", "l5", "l6"})
    EXPECT_FALSE(s.shown(std::string("walls.") + l + ".ok")) << l;
  for (const char* d : {"l7", "l8", "l9"}) {
    const std::string item = std::string("walls.") + d;
    EXPECT_TRUE(s.shown(item + ".ok2")) << d;
    EXPECT_FALSE(s.shown(item + ".buy2")) << d;
    EXPECT_TRUE(s.shown(item + ".buy1")) << d;
  }
  // All three posts of the rifleman: no lock left on it.
  s.press("walls.l7.buy1");
  s.press("walls.l7.buy3");
  s.gs->peniaze = 0;
  s.refresh();
  EXPECT_FALSE(s.shown("walls.l7.zamok"));
  EXPECT_TRUE(s.shown("walls.l8.zamok"));
}

TEST(ShopBuying, ExtrasAgainAndAgain) {
  Shop s(1000);
  s.open();
  s.press("extras.e1.buy");
  s.press("extras.e1.buy");
  EXPECT_EQ(s.gs->e1_kupene, 2);
  EXPECT_EQ(s.gs->extra_akt, 1);
  EXPECT_EQ(s.text("extras.e1.kusy"), "2");
  // Choosing another extra by its picture, locked or not, only records the choice.
  s.press("extras.e4.btn");
  EXPECT_EQ(s.gs->extra_akt, 4);
  EXPECT_EQ(s.gs->e4_kupene, 0);
  // Out of money, an extra in stock shows no lock.
  s.gs->peniaze = 0;
  s.refresh();
  EXPECT_FALSE(s.shown("extras.e1.zamok"));
  EXPECT_TRUE(s.shown("extras.e2.zamok"));
  EXPECT_FALSE(s.shown("extras.e1.buy"));
}

TEST(ShopUpgrades, WeaponOneAmmoChainToMax) {
  Shop s(10000);
  s.open();
  const int32_t levels[] = {50, 70, 90, 110};
  const int32_t prices[] = {135, 202, 303, 454};
  int32_t spent = 0;
  for (int i = 0; i < 4; ++i) {
    spent += s.gs->ammo_cena1;
    s.press("weapons.ammo_btn");
    EXPECT_EQ(s.gs->ammo_pocet1, levels[i]);
    EXPECT_EQ(s.gs->ammo_cena1, prices[i]);
  }
  EXPECT_EQ(spent, 90 + 135 + 202 + 303);
  EXPECT_EQ(s.gs->peniaze, 10000 - spent);
  EXPECT_EQ(s.text("weapons.ammo_dolar"), "MAX");
  EXPECT_EQ(s.text("weapons.ammo_dolar2"), "");
  EXPECT_FALSE(s.shown("weapons.ammo_btn"));
  EXPECT_DOUBLE_EQ(s.at("weapons.ammo_bar")->alpha(), 0.3);
  EXPECT_DOUBLE_EQ(s.at("weapons.ammo_bar.maska")->scale_x(), 1.1);
  EXPECT_FALSE(s.shown("weapons.sipka_ammo.sipka"));
  // A quality at its maximum takes no more money.
  meta::vylepsuj(*s.gs, "ammo");
  EXPECT_EQ(s.gs->ammo_pocet1, 110);
  EXPECT_EQ(s.gs->peniaze, 10000 - spent);
}

TEST(ShopUpgrades, EqualMoneyShowsTheButtonButBuysNothing) {
  Shop s(90);
  s.open();
  EXPECT_TRUE(s.shown("weapons.ammo_btn"));
  EXPECT_DOUBLE_EQ(s.at("weapons.ammo_bar")->alpha(), 1);
  EXPECT_FALSE(s.shown("weapons.reload_btn"));  // 120: too dear
  s.press("weapons.ammo_btn");
  EXPECT_EQ(s.gs->ammo_pocet1, 30);
  EXPECT_EQ(s.gs->peniaze, 90);
}

TEST(ShopUpgrades, TheRowFollowsTheWeaponInUse) {
  Shop s(100);
  s.gs->w5_kupene = true;
  s.open();
  s.press("weapons.w5.btn");
  EXPECT_EQ(s.gs->weapon_akt, 5);
  EXPECT_EQ(s.text("weapons.ammo_dolar"), "MAX");
  EXPECT_EQ(s.text("weapons.ammo_dolar2"), "");
  EXPECT_EQ(s.text("weapons.reload_dolar"), "200");
  s.press("weapons.w1.btn");
  EXPECT_EQ(s.text("weapons.ammo_dolar"), "90");
  EXPECT_EQ(s.text("weapons.ammo_dolar2"), "$");
  EXPECT_TRUE(s.shown("weapons.ammo_btn"));
  EXPECT_DOUBLE_EQ(s.at("weapons.ammo_bar.maska")->scale_x(), 0.3);
}

TEST(ShopHealing, FeeHealthAndMoney) {
  struct Case {
    int32_t money, health, fee;
    bool fee_shown;
    std::vector<int32_t> health_after;  // after each press
    int32_t money_after;
  };
  const Case cases[] = {
      // Entered with less than 10: healing costs nothing while the money is at least 1.
      {5, 500, 0, true, {700, 900, 1100, 1100}, 5},
      // 900 goes 100 past full; the second press is refused.
      {1000, 900, 100, true, {1100, 1100}, 900},
      // Money equal to the fee: the fee is shown, a press buys nothing.
      {100, 600, 100, true, {600}, 100},
      {0, 600, 0, true, {600}, 0},
      {80, 1000, 8, false, {1000}, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " money, health " << c.health);
    Shop s(c.money);
    s.gs->zdravie = c.health;
    s.open();
    if (c.money == 100) s.gs->zdravie_poplatok = 100;  // the fee of an entry with 1000
    s.refresh();
    EXPECT_EQ(s.gs->zdravie_poplatok, c.fee);
    EXPECT_EQ(s.shown("medic.dolar"), c.fee_shown);
    EXPECT_EQ(s.shown("medic.dolar2"), c.fee_shown);
    EXPECT_DOUBLE_EQ(s.at("medic.maska")->scale_y(), c.health / 1000.0);
    int heals = 0;
    for (int32_t want : c.health_after) {
      const int32_t before = s.gs->zdravie;
      s.press("medic_btn");
      heals += s.gs->zdravie != before;
      EXPECT_EQ(s.gs->zdravie, want);
    }
    EXPECT_EQ(s.gs->peniaze, c.money_after);
    EXPECT_EQ(s.sound->count("zvuk_click"), heals) << "the heal clicks only when it heals";
  }
  Shop beyond(1000);
  beyond.gs->zdravie = 900;
  beyond.open();
  beyond.press("medic_btn");
  EXPECT_DOUBLE_EQ(beyond.at("medic.maska")->scale_y(), 1.1);
}

TEST(ShopScreen, TabsHintsAndSounds) {
  Shop s(0);
  s.open();
  // Nothing affordable: no hint arrow anywhere.
  for (const char* a : {"weapons.sipka.sipka", "walls.sipka.sipka", "extras.sipka.sipka",
                        "weapons.sipka_ammo.sipka"})
    EXPECT_FALSE(s.shown(a)) << a;
  // 100 pays the ammo upgrade (90) but not accuracy (110) nor any item.
  s.gs->peniaze = 100;
  s.refresh();
  EXPECT_TRUE(s.shown("weapons.sipka_ammo.sipka"));
  EXPECT_FALSE(s.shown("weapons.sipka_accuracy.sipka"));
  EXPECT_FALSE(s.shown("extras.sipka.sipka"));
  // 300 pays the first extra, still no weapon or wall.
  s.gs->peniaze = 300;
  s.refresh();
  EXPECT_FALSE(s.shown("weapons.sipka.sipka"));
  EXPECT_FALSE(s.shown("walls.sipka.sipka"));
  EXPECT_TRUE(s.shown("extras.sipka.sipka"));

  // The pointer over a tab brings its page in front of the other two.
  auto v = s.screen();
  auto front = [&](const char* tab) {
    int mine = v->child_index(v->child(tab).get());
    for (const char* other : {"weapons", "walls", "extras"})
      if (std::string(other) != tab && v->child_index(v->child(other).get()) > mine) return false;
    return true;
  };
  EXPECT_TRUE(front("weapons"));
  const int overs = s.sound->count("zvuk_over");
  s.hover("walls.btn");
  EXPECT_TRUE(front("walls"));
  s.hover("extras.btn");
  EXPECT_TRUE(front("extras"));
  EXPECT_EQ(s.sound->count("zvuk_over"), overs + 2);
  // A press on a buy button clicks.
  const int clicks = s.sound->count("zvuk_click");
  s.press("extras.e1.buy");
  EXPECT_EQ(s.sound->count("zvuk_click"), clicks + 1);
  // The money text flashes when the money changes, and is back to normal 0.05 s later.
  EXPECT_DOUBLE_EQ(s.at("dolar")->brightness(), 2);
  s.stage->advance_frame();
  s.stage->advance_frame();
  EXPECT_DOUBLE_EQ(s.at("dolar")->brightness(), 1);
}

TEST(ShopScreen, StartingLook) {
  Shop s(0);
  s.open();
  EXPECT_EQ(s.text("lvl"), "DAY 5");
  EXPECT_EQ(s.text("dolar"), "0");
  for (const char* item : {"w2", "w3", "w4", "w5"}) {
    const std::string i = std::string("weapons.") + item;
    EXPECT_TRUE(s.shown(i + ".dolar") && s.shown(i + ".dolar2")) << item;
    EXPECT_FALSE(s.shown(i + ".btn")) << item;
    EXPECT_TRUE(s.shown(i + ".zamok")) << item;
  }
  for (const char* item : {"l1", "l2", "l3", "l4", "l5", "l6"}) {
    const std::string i = std::string("walls.") + item;
    EXPECT_TRUE(s.shown(i + ".dolar") && s.shown(i + ".dolar2")) << item;
    EXPECT_FALSE(s.shown(i + ".btn")) << item;
  }
  EXPECT_TRUE(s.shown("weapons.w1.btn"));
  EXPECT_TRUE(s.shown("weapons.w1.ok"));
  EXPECT_FALSE(s.shown("weapons.w1.buy"));
}

}  // namespace
