// After a day is left, the menu scene does not carry the day's pause panel along.
#include <gtest/gtest.h>

#include "app/back_key.h"
#include "meta/day_entry.h"
#include "meta/scene_flow.h"

namespace {

TEST(LeavingDay, TheBackKeyInTheMenuSceneCannotReachTheDaysPanel) {
  for (const char* way : {"shop", "main_menu"}) {
    hudtest::Hud h;
    app::register_back_key(*h.gs);
    enter_day(h, 3);
    h.gs->pocet_vojakov = 1;
    h.frames(40);
    h.click(h.hud("menu1")->child("menu_nev"));
    auto day_panel = h.gs->options_menu;
    ASSERT_TRUE(day_panel);
    if (std::string(way) == "shop") {
      h.click(day_panel->child("shop"));
    } else {
      h.click(day_panel->child("main_menu"));
      h.click(h.hud("otazka")->child("yes_nev"));
    }
    ASSERT_EQ(h.gs->scene, nullptr) << way;
    h.stage->key_down(stage::key::back);
    // Its restart control would start a day from the menu.
    EXPECT_FALSE(day_panel->stage()) << way;
    EXPECT_NE(h.gs->options_menu, day_panel) << way;
  }
}

}  // namespace
