// The back key pauses a day through the options panel and never leaves the game.
#include "app/back_key.h"

#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "meta/options_panel.h"

namespace {

TEST(BackKey, OpensThePausePanelOnceAndIsAlwaysPrevented) {
  auto st = stage::Stage::create();
  stage::Library lib;
  art::build_library(lib);
  day::DayOptions opt;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*st, lib, opt);
  app::register_back_key(*gs);
  for (int i = 0; i < 10; ++i) st->advance_frame();
  ASSERT_TRUE(gs->options_menu);
  EXPECT_EQ(gs->options_menu->parent(), nullptr);

  EXPECT_TRUE(st->key_down(stage::key::back));
  EXPECT_EQ(st->frame_rate(), 0);
  EXPECT_NE(gs->options_menu->parent(), nullptr);
  int frame_before = gs->cas;
  EXPECT_TRUE(st->key_down(stage::key::back));  // a second press changes nothing
  st->advance_frame();
  EXPECT_EQ(gs->cas, frame_before);  // the day stands still

  meta::close1_click(*gs);
  EXPECT_EQ(st->frame_rate(), 24);
  st->advance_frame();
  EXPECT_EQ(gs->cas, frame_before + 1);

  EXPECT_FALSE(st->key_down(stage::key::r));  // other keys keep their default
  day::leave_day(*gs);
}

}  // namespace
