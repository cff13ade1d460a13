// The back key pauses a day through the options panel and never leaves the game.
#include "app/back_key.h"

#include <gtest/gtest.h>

#include "art/library.h"
#include "day/day_runner.h"
#include "meta/options_panel.h"

namespace {

TEST(BackKey, OpensThePausePanelAndIsAlwaysPrevented) {
  // Pressed again while the panel is open, a phone's back key shows it again (the day stays
  // halted); Escape on a desktop closes it and the day runs on with its cross-hair.
  for (bool phone : {true, false}) {
    SCOPED_TRACE(phone);
    auto st = stage::Stage::create();
    stage::Library lib;
    art::build_library(lib);
    day::DayOptions opt;
    opt.log = [](const std::string&) {};
    auto gs = day::start_day(*st, lib, opt);
    app::register_back_key(*gs, phone);
    for (int i = 0; i < 40; ++i) st->advance_frame();
    ASSERT_TRUE(gs->options_menu);
    EXPECT_EQ(gs->options_menu->parent(), nullptr);

    EXPECT_TRUE(st->key_down(stage::key::back));
    EXPECT_EQ(st->frame_rate(), 0);
    EXPECT_NE(gs->options_menu->parent(), nullptr);
    EXPECT_TRUE(st->system_pointer_visible());
    int frame_before = gs->cas;
    EXPECT_TRUE(st->key_down(stage::key::back));
    if (phone) {
      EXPECT_NE(gs->options_menu->parent(), nullptr) << "shown again";
      EXPECT_EQ(st->frame_rate(), 0);
      st->advance_frame();
      EXPECT_EQ(gs->cas, frame_before);  // the day stands still
      meta::close1_click(*gs);
    } else {
      EXPECT_EQ(gs->options_menu->parent(), nullptr) << "closed";
    }
    EXPECT_EQ(st->frame_rate(), 24);
    // The cross-hair is back at once, before the pointer moves.
    EXPECT_FALSE(st->system_pointer_visible());
    EXPECT_TRUE(gs->scene->child("kurzor")->visible());
    st->advance_frame();
    EXPECT_EQ(gs->cas, frame_before + 1);

    EXPECT_FALSE(st->key_down(stage::key::r));  // other keys keep their default
    day::leave_day(*gs);
  }
}

}  // namespace
