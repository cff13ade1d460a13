// The menu scene and the whole screen flow, driven through stage input: the main menu, its
// buttons, the new-game question, the way into the shop and back, the base intros, the days
// and every way back from them, with the music each screen plays.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "meta/options_panel.h"

namespace {

using menutest::Game;

TEST(MainMenu, FirstEverStart) {
  Game g;
  g.launch();
  EXPECT_EQ(g.gs->scene_name, "scene_level");
  EXPECT_EQ(g.stage->frame_rate(), 30);
  EXPECT_EQ(g.at("skorko.skorko2")->as_text()->text(), "0 DAYS WON\n$0 EARNED");
  // No progress: the new-game button stays off screen.
  EXPECT_EQ(g.at("new1")->y(), 800);
  EXPECT_EQ(g.at("new_nev")->y(), 800);
  EXPECT_FALSE(g.at("tien")->visible());
  // The menu track waits 100 ms, then starts from its beginning, repeating.
  EXPECT_TRUE(g.sound->tracks.empty());
  g.frames(2);
  EXPECT_TRUE(g.sound->tracks.empty());
  g.frames(2);
  auto m1 = g.sound->last("melodia1");
  ASSERT_TRUE(m1);
  EXPECT_EQ(m1->start_ms, 0);
  EXPECT_EQ(m1->loops, 999);
  EXPECT_EQ(m1->volume(), 1);
  // ... once only: the timer goes on ticking.
  g.seconds(2);
  EXPECT_EQ(g.sound->tracks.size(), 1u);
}

TEST(MainMenu, ButtonsAnswerOnceTheBadgeIsDownAndOnceEachHoweverOftenAttached) {
  Game g;
  g.launch();
  // Before the badge has dropped in, a press does nothing.
  g.press("how_nev");
  EXPECT_EQ(g.sound->count("zvuk_click"), 0);
  g.frames(5);
  meta::spusti_listenery2(*g.gs);
  meta::spusti_listenery2(*g.gs);
  g.stage->pointer_move(5, 5);
  g.hover(g.at("how_nev"));
  EXPECT_EQ(g.sound->count("zvuk_over"), 1);
  EXPECT_EQ(g.clip("how1")->current_frame(), 2);
  g.frames(3);
  EXPECT_GT(g.at("how1")->blur_x(), 5) << "the hover blur grows over 0.2 s";
  g.frames(8);
  EXPECT_EQ(g.at("how1")->blur_x(), 0) << "the hover blur goes after 0.2 s";
  g.press("how_nev");
  EXPECT_EQ(g.sound->count("zvuk_click"), 1);
  EXPECT_EQ(g.at("how_menu")->x(), 320);
  // The pointer leaves: the return animation from "naspat".
  g.stage->pointer_move(5, 5);
  EXPECT_EQ(g.clip("how1")->current_label(), "naspat");
  g.press("how_menu.close2");
  g.seconds(1.1);
  EXPECT_EQ(g.at("how_menu")->x(), -700);
  // "More games" is a click and nothing else.
  g.press("more_nev");
  EXPECT_EQ(g.sound->count("zvuk_click"), 2);
  EXPECT_EQ(g.at("play1")->y(), 259);
  // Detached, the buttons are dead; attached again, they act once.
  meta::zrus_listenery2(*g.gs);
  meta::zrus_listenery2(*g.gs);
  g.press("more_nev");
  EXPECT_EQ(g.sound->count("zvuk_click"), 2);
}

TEST(MainMenu, StoredDayFiveOffersANewGame) {
  struct Case {
    const char* answer;
    bool new_game;
  };
  for (const Case& c : {Case{"yes_nev", true}, Case{"no_nev", false}, Case{"cancel_nev", false}}) {
    SCOPED_TRACE(c.answer);
    Game g;
    g.gs->w2_kupene = true;
    g.reached(5, 4000);
    g.launch();
    g.frames(5);
    EXPECT_EQ(g.gs->levelka, 5);
    EXPECT_EQ(g.at("new1")->x(), 696);
    EXPECT_EQ(g.at("new1")->y(), 430);
    g.press("new_nev");
    EXPECT_EQ(g.sound->count("zvuk_click"), 0) << "the question opens without a sound";
    ASSERT_TRUE(g.at("otazka")->visible());
    EXPECT_EQ(g.at("otazka")->x(), 442);
    g.press("otazka." + std::string(c.answer));
    EXPECT_FALSE(g.at("otazka")->visible());
    EXPECT_EQ(g.at("otazka")->x(), 1600);
    if (c.new_game) {
      EXPECT_EQ(g.gs->peniaze, 0);
      EXPECT_EQ(g.gs->levelka, 1);
      EXPECT_EQ(g.store().whole("levelik"), 1);
      EXPECT_EQ(g.store().whole("peniaze"), 0);
      EXPECT_FALSE(g.gs->w2_kupene);
      // The shop shows, with the weapon locked again and the shop track playing.
      ASSERT_EQ(meta::shop_screen(*g.gs)->y(), 0);
      EXPECT_TRUE(g.shop("weapons.w2.zamok")->visible());
      EXPECT_TRUE(g.sound->playing("melodia2"));
      EXPECT_EQ(g.at("play1")->y(), 800);
    } else {
      EXPECT_EQ(g.gs->peniaze, 4000);
      EXPECT_EQ(g.gs->levelka, 5);
      EXPECT_NE(meta::shop_screen(*g.gs)->y(), 0);
      EXPECT_EQ(g.at("play1")->y(), 259);
    }
  }
}

TEST(ScreenFlow, MenuShopDayVictoryShopAndTheWaysBack) {
  Game g;
  g.real_day(2);
  g.launch();
  g.frames(5);
  // Main menu -> play -> shop: the menu track gives way to the shop track at 15 s.
  g.press("play_nev");
  auto v = meta::shop_screen(*g.gs);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->y(), 0);
  EXPECT_FALSE(g.at("obrazok.mc")->visible());
  EXPECT_FALSE(g.sound->playing("melodia1"));
  ASSERT_TRUE(g.sound->playing("melodia2"));
  EXPECT_EQ(g.sound->last("melodia2")->start_ms, 15000);
  EXPECT_EQ(g.at("minitank")->y(), 40);
  g.seconds(2.5);
  EXPECT_EQ(g.at("minitank")->y(), -300);
  // Pressing the main menu's buttons now (they are detached) does nothing.
  g.frames(1);
  EXPECT_FALSE(g.at("play_nev")->has_handler(stage::EventType::click, "play_nev_click"));
  // The first day's money buys the first wall.
  g.gs->peniaze = 600;
  meta::nastav_vyber(*g.gs, g.gs->peniaze);
  g.press_shop("walls.l1.buy");
  EXPECT_TRUE(g.gs->l1_kupene);
  // Play: day 1 opens the first base, 4 s of intro before the day.
  g.press_shop("playko");
  EXPECT_FALSE(g.gs->scene);
  g.seconds(1);
  EXPECT_EQ(g.at("bases")->x(), 97);
  EXPECT_EQ(g.at("bases.base01")->x(), 400);
  g.seconds(2.8);
  EXPECT_FALSE(g.gs->scene) << "still the intro";
  EXPECT_FALSE(g.at("bases.base02")->visible() && g.at("bases.base02")->alpha() > 0.01);
  g.seconds(0.3);
  ASSERT_TRUE(g.gs->scene) << "the day after the intro";
  EXPECT_EQ(g.gs->scene_name, "scene_game");
  EXPECT_FALSE(g.menu());
  EXPECT_TRUE(g.sound->playing("melodia2")) << "the shop track goes on through the day";
  const size_t tracks = g.sound->tracks.size();
  // Win, continue: the shop under the fading shade, the economy kept.
  g.win_and_continue();
  ASSERT_TRUE(g.menu());
  EXPECT_EQ(g.gs->menucko, 2);
  EXPECT_EQ(g.gs->levelka, 2);
  EXPECT_TRUE(g.gs->l1_kupene);
  EXPECT_EQ(meta::shop_screen(*g.gs)->y(), 0);
  EXPECT_EQ(g.sound->tracks.size(), tracks) << "no track restarted on the way to the shop";
  auto tien = g.at("tien");
  EXPECT_TRUE(tien->visible());
  g.seconds(0.9);
  EXPECT_FALSE(tien->visible());
  // Day 2 starts at once; the options panel's main-menu control asks first.
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  g.seconds(2);  // the day's buttons answer once its shade has gone
  g.press("menu1.menu_nev");
  ASSERT_EQ(g.stage->frame_rate(), 0);
  g.press(g.gs->options_menu->child("main_menu"), "main_menu");
  g.press("otazka.no_nev");
  EXPECT_EQ(g.stage->frame_rate(), 0) << "no: the day stays paused under the panel";
  EXPECT_TRUE(g.gs->options_menu->parent());
  EXPECT_TRUE(g.gs->scene);
  g.press(g.gs->options_menu->child("main_menu"), "main_menu");
  g.sound->last("melodia2")->at_ms = 31000;
  g.press("otazka.yes_nev");
  // Main menu: the shop track stopped where it was, the menu track from its start.
  EXPECT_FALSE(g.gs->scene);
  EXPECT_EQ(g.gs->menucko, 1);
  EXPECT_EQ(g.gs->pozicia_melodia2, 31000);
  EXPECT_FALSE(g.sound->playing("melodia2"));
  ASSERT_TRUE(g.sound->playing("melodia1"));
  EXPECT_EQ(g.sound->last("melodia1")->start_ms, 0);
  EXPECT_EQ(g.store().whole("levelik"), 2);
  EXPECT_EQ(g.at("new1")->y(), 430);
  // Main menu -> shop -> main menu: silence, and the shop track resumes where it stopped.
  g.frames(5);
  g.press("play_nev");
  EXPECT_EQ(g.sound->last("melodia2")->start_ms, 31000);
  g.sound->last("melodia2")->at_ms = 40500;
  g.press_shop("main_menu_btn");
  EXPECT_FALSE(g.sound->playing("melodia1"));
  EXPECT_FALSE(g.sound->playing("melodia2"));
  EXPECT_EQ(meta::shop_screen(*g.gs)->y(), -800);
  g.frames(5);
  g.press("play_nev");
  EXPECT_EQ(g.sound->last("melodia2")->start_ms, 40500);
}

TEST(ScreenFlow, BaseIntrosOpenTheirDaysOnly) {
  struct Case {
    int day;
    const char* base;
  };
  for (const Case& c :
       {Case{10, "base02"}, Case{11, ""}, Case{20, "base03"}, Case{30, "base04"}, Case{31, ""}}) {
    SCOPED_TRACE(c.day);
    Game g;
    g.reached(c.day);
    g.launch();
    g.frames(5);
    g.press("play_nev");
    g.press_shop("playko");
    if (!*c.base) {
      EXPECT_TRUE(g.gs->scene) << "no intro";
      continue;
    }
    EXPECT_FALSE(g.gs->scene);
    g.frames(3);
    // A second press while the intro runs (the shop still sliding out) starts nothing more.
    g.press_shop("playko");
    g.seconds(1.4);
    auto b = g.at(std::string("bases.") + c.base);
    ASSERT_TRUE(b);
    EXPECT_EQ(g.at("bases")->child_index(b.get()), g.at("bases")->num_children() - 1);
    g.seconds(2.4);
    EXPECT_FALSE(g.gs->scene);
    g.seconds(0.2);
    ASSERT_TRUE(g.gs->scene);
    EXPECT_EQ(g.gs->levelka, c.day + 1) << "the base's own day was played (and won)";
  }
}

TEST(ScreenFlow, EnteringOnTheShopShowsItUnderTheShadeWithTheMenuButtonsAttached) {
  Game g;
  g.reached(6);
  g.gs->menucko = 2;
  meta::menu_scene_enter(*g.gs);
  EXPECT_EQ(meta::shop_screen(*g.gs)->y(), 0);
  auto tien = g.at("tien");
  EXPECT_EQ(tien->parent()->child_index(tien.get()), tien->parent()->num_children() - 1);
  EXPECT_TRUE(tien->visible());
  EXPECT_TRUE(g.at("play_nev")->has_handler(stage::EventType::click, "play_nev_click"));
  EXPECT_TRUE(g.sound->tracks.empty()) << "no music timer, no track switch";
  g.press_shop("weapons.btn");  // the shop answers under the fading shade
  g.seconds(1);
  EXPECT_FALSE(tien->visible());
  EXPECT_TRUE(g.sound->tracks.empty());
  // Back to the main menu and into the shop again: now the shop track starts.
  g.press_shop("main_menu_btn");
  g.frames(5);
  g.press("play_nev");
  EXPECT_TRUE(g.sound->playing("melodia2"));
}

TEST(ScreenFlow, TheBaseIntroShowsOnlyTheBasesAndTakesNoMenuPress) {
  // Entered on the shop (after a victory) or through the main menu's play button.
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    Game g;
    g.reached(10);
    if (direct) {
      g.gs->menucko = 2;
      meta::menu_scene_enter(*g.gs);
      // The main menu is not shown: its buttons are not under the shop.
      for (const char* b : {"play_nev", "options_nev", "how_nev"}) EXPECT_EQ(g.at(b)->y(), 800);
    } else {
      g.launch();
      g.frames(5);
      g.press("play_nev");
    }
    g.seconds(1);
    g.press_shop("playko");
    g.seconds(1);  // the shop has slid away
    ASSERT_FALSE(g.gs->scene);
    for (const char* b : {"play_nev", "options_nev", "how_nev", "more_nev"})
      EXPECT_FALSE(g.at(b)->has_handler(stage::EventType::click, std::string(b) + "_click")) << b;
    for (const char* p : {"more1", "skorko"}) EXPECT_FALSE(g.at(p)->visible()) << p;
    // A press where PLAY stood puts no shop over the intro.
    g.stage->pointer_down(409, 259);
    g.stage->pointer_up(409, 259);
    EXPECT_NE(meta::shop_screen(*g.gs)->x(), 0);
    g.seconds(3.2);
    EXPECT_TRUE(g.gs->scene) << "the day starts when the intro ends";
  }
}

TEST(ScreenFlow, AShopWithTheHouseInRuinsStillAnswersItsMenuButton) {
  // The health bar is squashed flat at 0 health: it has no area to catch presses.
  Game g;
  g.reached(6);
  g.store().set("zdravie", 0);
  g.gs->menucko = 2;
  meta::menu_scene_enter(*g.gs);
  ASSERT_EQ(g.gs->zdravie, 0);
  g.press_shop("main_menu_btn");
  EXPECT_EQ(g.at("play1")->y(), 259);
}

TEST(ScreenFlow, AfterTheLastDayTheShopOffersDayFortyNeverAMissingDay) {
  Game g;
  g.reached(40);
  g.launch();
  g.frames(5);
  g.press("play_nev");
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  g.win_and_continue();
  EXPECT_EQ(g.gs->levelka, 41);
  // The campaign is complete: the shop's chooser stands on day 40, and play starts it.
  ASSERT_TRUE(g.shop("lvl"));
  EXPECT_EQ(g.shop("lvl")->as_text()->text(), "DAY 40");
  g.press_shop("playko");
  EXPECT_EQ(g.gs->levelka, 40);
  EXPECT_TRUE(g.gs->scene);
}

}  // namespace

namespace {

std::string score_box(const Game& g) {
  return g.menu()->find("skorko.skorko2")->as_text()->text();
}

TEST(ScoreBox, ReadsTheDaysWonAndTheirPayAndGrowsWithEveryWin) {
  EXPECT_EQ(meta::progress_text(1, 640), "1 DAY WON\n$640 EARNED");
  EXPECT_EQ(meta::progress_text(40, 134800), "40 DAYS WON\n$134,800 EARNED");
  EXPECT_EQ(meta::days_won(1), 0);
  EXPECT_EQ(meta::days_won(41), 40);
  Game g;
  g.reached(5);
  g.store().set("zarobene", 3560);
  g.launch();
  EXPECT_EQ(score_box(g), "4 DAYS WON\n$3,560 EARNED") << "as the saved progress holds it";
  g.frames(5);
  g.press("play_nev");
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  g.win_and_continue();  // day 5 pays 1200
  EXPECT_EQ(score_box(g), "5 DAYS WON\n$4,760 EARNED");
  EXPECT_EQ(g.store().whole("zarobene"), 4760) << "saved with the won day";
  // A lost day and its restart earn nothing.
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  g.gs->zdravie = 0;
  g.frames(3);
  ASSERT_EQ(day::outcome(*g.gs), "lost");
  EXPECT_EQ(g.gs->zarobene, 4760);
}

}  // namespace
