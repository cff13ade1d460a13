// The weapon bar's lay-out and the magazine refill rule of a bar click.
#include "combat/weapon_bar.h"

#include <gtest/gtest.h>

#include "combat/firing.h"
#include "hud_fixture.h"

namespace {

using hudtest::Hud;

struct Bar : Hud {
  Bar() { add_hud(); }
  stage::ObjectPtr w(int k) const { return hud("zbrane")->child("w" + std::to_string(k)); }
  stage::ObjectPtr e(int k) const { return hud("granaty")->child("e" + std::to_string(k)); }
};

TEST(WeaponBar, OwnedWeaponsLineUpHighestFirstWithWeaponOneLast) {
  Bar b;
  b.gs->w2_kupene = b.gs->w4_kupene = true;
  combat::nakresli(*b.gs);
  const double step = 0.9 * b.w(5)->width();
  ASSERT_GT(step, 0);
  EXPECT_EQ(b.w(4)->x(), 100);
  EXPECT_EQ(b.w(2)->x(), 100 + step);
  EXPECT_EQ(b.w(1)->x(), 100 + 2 * step);
  EXPECT_EQ(b.w(3)->x(), -400);
  EXPECT_EQ(b.w(5)->x(), -400);
  EXPECT_EQ(b.w(1)->as_clip()->current_frame(), 2);  // the current weapon is chosen
  EXPECT_EQ(b.hud("text_level")->as_text()->text(), "DAY 1");
}

TEST(WeaponBar, WithOnlyTheFirstWeaponItKeepsItsPlaceAndExtrasInStockShowTheirCount) {
  Bar b;
  b.w(1)->set_x(123);
  b.gs->e2_kupene = 3;
  b.gs->e4_kupene = 1;
  combat::nakresli(*b.gs);
  EXPECT_EQ(b.w(1)->x(), 123);
  const double step = 0.9 * b.e(1)->width();
  EXPECT_EQ(b.e(1)->x(), -500);
  EXPECT_EQ(b.e(2)->x(), 160);
  EXPECT_EQ(b.e(4)->x(), 160 + step);
  EXPECT_EQ(b.e(2)->child("kusy")->as_text()->text(), "3");
}

TEST(WeaponBar, AClickRefillsWithTheMagazineOfTheWeaponCurrentBeforeIt) {
  Bar b;
  b.gs->w4_kupene = true;
  combat::nakresli(*b.gs);
  b.gs->ammo_pocet_akt = 7;
  // Weapon 1 (30) to weapon 4 (50): 30 shots until the first reload.
  b.click(b.w(4)->child("btn"));
  EXPECT_EQ(b.gs->weapon_akt, 4);
  EXPECT_EQ(b.gs->ammo_pocet, 30);
  EXPECT_EQ(b.gs->ammo_pocet_akt, 30);
  EXPECT_EQ(b.clip("puska")->current_frame(), 4);
  EXPECT_EQ(b.w(4)->as_clip()->current_frame(), 2);
  EXPECT_EQ(b.w(1)->as_clip()->current_frame(), 1);
  EXPECT_DOUBLE_EQ(b.w(1)->alpha(), 0.6);
  combat::start_reload(*b.gs, combat::reload_time(*b.gs, 4), true);
  b.frames(30);
  EXPECT_EQ(b.gs->ammo_pocet, 50);
  // Clicking the chosen weapon again refills at once.
  b.gs->ammo_pocet_akt = 3;
  b.click(b.w(4)->child("btn"));
  EXPECT_EQ(b.gs->ammo_pocet_akt, 50);
  // An extra whose count shows 0 selects nothing, but the magazine is still refilled.
  b.e(1)->set_x(300);
  b.gs->ammo_pocet_akt = 3;
  b.click(b.e(1)->child("btn"));
  EXPECT_EQ(b.gs->strielanie_granatu, 0);
  EXPECT_EQ(b.gs->ammo_pocet_akt, 50);
  // With a count it is armed, and choosing a weapon disarms it.
  b.e(1)->child("kusy")->as_text()->set_text("2");
  b.click(b.e(1)->child("btn"));
  EXPECT_EQ(b.gs->strielanie_granatu, 1);
  EXPECT_EQ(b.gs->extra_akt, 1);
  b.click(b.w(4)->child("btn"));
  EXPECT_EQ(b.gs->strielanie_granatu, 0);
}

TEST(WeaponBar, HighlightBrightensAndFadesBack) {
  Bar b;
  combat::nakresli(*b.gs);
  b.w(3)->set_x(300);
  auto btn = b.w(3)->child("btn");
  stage::Rect r = btn->stage_bounds();
  b.stage->pointer_move(r.x + 5, r.y + 5);
  EXPECT_DOUBLE_EQ(b.w(3)->brightness(), 1.6);
  EXPECT_EQ(b.hud("zbrane")->child_index(b.w(3).get()), b.hud("zbrane")->num_children() - 1);
  b.stage->pointer_move(400, 400);
  b.frames(30);
  EXPECT_DOUBLE_EQ(b.w(3)->brightness(), 1);
  EXPECT_DOUBLE_EQ(b.w(3)->alpha(), 0.5);  // not chosen: it dims
}

}  // namespace
