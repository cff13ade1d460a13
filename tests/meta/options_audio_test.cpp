// The options panel and the sound rules in the menu scene and in a day, through stage input:
// the panel's toggles and the header toggles with what they store, the effect channels already
// playing, the music channels, and the drawing quality the menu and a day start at.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "meta/options_panel.h"
#include "meta/shop_days.h"

namespace {

using menutest::Game;

stage::Clip* panel(Game& g, const char* name) {
  return stage::clip_of(g.gs->options_menu->child(name));
}

TEST(OptionsPanel, OpensGrowingAndMarksTheStoredSettings) {
  Game g;
  g.store().set("efekty", 0);
  g.store().set("hudba", 1);
  g.store().set("kvalita", std::string("middle"));
  g.launch();
  EXPECT_EQ(g.stage->quality(), stage::Stage::Quality::middle) << "the stored choice, not low";
  g.frames(5);
  g.press("how_nev");
  meta::options_menu_pridi(*g.gs);  // as the back key opens it, over the how-to panel
  auto p = g.gs->options_menu;
  ASSERT_TRUE(p && p->parent());
  EXPECT_EQ(p->x(), 440);
  EXPECT_EQ(p->y(), 300);
  EXPECT_NEAR(p->scale_x(), 0.1, 1e-9);
  EXPECT_EQ(g.at("how_menu")->x(), -800);
  g.frames(7);
  EXPECT_NEAR(p->scale_x(), 1, 1e-9);
  EXPECT_EQ(panel(g, "sound_effects")->current_frame(), 1);
  EXPECT_EQ(panel(g, "music")->current_frame(), 3);
  EXPECT_EQ(panel(g, "middle")->current_frame(), 4);
  EXPECT_EQ(panel(g, "low")->current_frame(), 1);
  EXPECT_EQ(g.clip("efekty5")->current_frame(), 2);
  EXPECT_EQ(g.clip("hudba5")->current_frame(), 1);
  // Closed, the menu runs at 24 frames/s until it is next entered.
  g.press(p->child("close1"), "close1");
  EXPECT_FALSE(p->parent());
  EXPECT_EQ(g.stage->frame_rate(), 24);
}

TEST(OptionsPanel, EffectsOffSilencesWhatPlaysAndWhatComes) {
  for (const char* how : {"panel", "header"}) {
    SCOPED_TRACE(how);
    Game g;
    g.launch();
    g.frames(5);
    // An explosion and a hover still sounding.
    g.gs->sound->play("mina_vybuch", g.gs->transform2);
    g.gs->sound->play("vystrel01_snd", g.gs->transform3);
    auto quiet = g.gs->sound->mina_vybuch_ch;
    g.gs->sound->play("zvuk_over", g.gs->transform2);
    if (std::string(how) == "panel") {
      g.press("options_nev");
      g.frames(7);
      g.press(g.gs->options_menu->child("sound_effects"), "sound_effects");
      EXPECT_EQ(g.sound->played.back().volume, 1) << "its click at the old volume";
      EXPECT_EQ(panel(g, "sound_effects")->current_frame(), 1);
    } else {
      g.press("efekty5_nev");
      EXPECT_EQ(g.sound->played.back().name, "zvuk_over") << "no click";
    }
    EXPECT_EQ(g.store().num("efekty"), 0);
    EXPECT_EQ(quiet->volume(), 0);
    EXPECT_EQ(g.gs->sound->zvuk_ch->volume(), 0);
    EXPECT_EQ(g.gs->transform3, 0);
    g.frames(10);
    EXPECT_EQ(g.clip("efekty5")->current_frame(), 2);
    // The next shot is silent; the panel shows it off at its next opening.
    g.gs->sound->play("vystrel02_snd", g.gs->transform2);
    EXPECT_EQ(g.sound->played.back().volume, 0);
    if (g.gs->options_menu->parent()) g.press(g.gs->options_menu->child("close1"), "close1");
    g.press("options_nev");
    EXPECT_EQ(panel(g, "sound_effects")->current_frame(), 1);
  }
}

TEST(MenuMusic, HeaderAndPanelMusicSwitches) {
  // Music stored off: the menu track starts at volume 0; the header switch raises it.
  Game g;
  g.store().set("hudba", 0);
  g.launch();
  g.frames(5);
  auto m1 = g.sound->last("melodia1");
  ASSERT_TRUE(m1);
  EXPECT_EQ(m1->volume(), 0);
  EXPECT_EQ(g.clip("hudba5")->current_frame(), 2);
  g.press("hudba5_nev");
  EXPECT_EQ(m1->volume(), 1);
  EXPECT_EQ(g.store().num("hudba"), 1);
  EXPECT_EQ(g.sound->tracks.size(), 1u) << "the track was already started";
  g.frames(10);
  // The panel's switch turns it off again, and the shop track starts silent.
  g.press("options_nev");
  g.frames(7);
  g.press(g.gs->options_menu->child("music"), "the panel's music");
  EXPECT_EQ(m1->volume(), 0);
  EXPECT_EQ(g.store().num("hudba"), 0);
  EXPECT_EQ(g.clip("hudba5")->current_frame(), 2) << "the header icon follows";
  g.press(g.gs->options_menu->child("close1"), "close1");
  g.press("play_nev");
  auto m2 = g.sound->last("melodia2");
  ASSERT_TRUE(m2);
  EXPECT_EQ(m2->volume(), 0);
}

TEST(MenuMusic, TheShopReachedThroughTheMenusOptionsPlaysTheShopTrack) {
  Game g;
  g.reached(3);
  g.launch();
  g.frames(5);
  ASSERT_TRUE(g.sound->playing("melodia1"));
  g.press("options_nev");
  g.frames(7);
  g.press(g.gs->options_menu->child("shop"), "the panel's shop");
  ASSERT_EQ(meta::shop_screen(*g.gs)->y(), 0);
  EXPECT_FALSE(g.sound->playing("melodia1"));
  EXPECT_TRUE(g.sound->playing("melodia2"));
  // ... and on into the day.
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  EXPECT_TRUE(g.sound->playing("melodia2"));
  EXPECT_FALSE(g.sound->playing("melodia1"));
}

TEST(MenuMusic, HeaderSwitchStartsAMenuTrackThatNeverStarted) {
  Game g;
  g.store().set("hudba", 0);
  g.launch();
  // Before the timer's first tick the player switches music on: the track starts now, once.
  g.press("hudba5_nev");
  ASSERT_EQ(g.sound->tracks.size(), 1u);
  EXPECT_EQ(g.sound->last("melodia1")->volume(), 1);
}

TEST(OptionsInDay, MusicOffThenTheMainMenuStaysSilent) {
  Game g;
  g.real_day(1);
  g.launch();
  g.frames(5);
  g.press("play_nev");
  g.gs->levelka = 2;  // no base intro
  meta::show_day(*g.gs, 2);
  g.real_day(2);
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  g.seconds(2);
  g.press("menu1.menu_nev");
  EXPECT_EQ(g.stage->frame_rate(), 0) << "the day stands still";
  g.press(g.gs->options_menu->child("music"), "music");
  EXPECT_EQ(g.sound->last("melodia2")->volume(), 0);
  g.press(g.gs->options_menu->child("main_menu"), "main_menu");
  g.press("otazka.yes_nev");
  auto m1 = g.sound->last("melodia1");
  ASSERT_TRUE(m1 && !m1->stopped());
  EXPECT_EQ(m1->start_ms, 0);
  EXPECT_EQ(m1->volume(), 0);
}

TEST(OptionsInDay, HighChosenInTheMenuLastsIntoTheDay) {
  Game g;
  g.real_day(2);
  g.reached(2);
  g.launch();
  EXPECT_EQ(g.stage->quality(), stage::Stage::Quality::low);
  g.frames(5);
  g.press("options_nev");
  g.frames(7);
  g.press(g.gs->options_menu->child("high"), "high");
  EXPECT_EQ(g.stage->quality(), stage::Stage::Quality::high);
  EXPECT_EQ(g.store().text("kvalita"), "high");
  EXPECT_EQ(panel(g, "high")->current_frame(), 4);
  g.press(g.gs->options_menu->child("close1"), "close1");
  g.press("play_nev");
  g.press_shop("playko");
  ASSERT_TRUE(g.gs->scene);
  EXPECT_EQ(g.stage->quality(), stage::Stage::Quality::high);
  g.seconds(2);
  g.press("menu1.menu_nev");
  EXPECT_EQ(panel(g, "high")->current_frame(), 4);
  EXPECT_EQ(panel(g, "low")->current_frame(), 1);
  // Resumed, the day runs again.
  g.press(g.gs->options_menu->child("resume1"), "resume1");
  EXPECT_EQ(g.stage->frame_rate(), 24);
  EXPECT_TRUE(g.stage->has_enter_frame("on_enter_frame"));
}

}  // namespace
