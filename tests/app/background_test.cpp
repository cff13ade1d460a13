// Away from the game: it halts and goes quiet; back within five minutes it resumes and the
// count starts again; on a phone five minutes away end the app, a desktop's game waits.
#include "app/background.h"

#include <gtest/gtest.h>

#include "app/back_key.h"
#include "art/library.h"
#include "day/day_runner.h"
#include "meta/menu_fixture.h"
#include "meta/options_panel.h"
#include "stage/clock.h"

namespace {

// A started day with its services on a virtual clock, so minutes away pass at once. The clock is
// set on the stage before the services and the day are made from it. The services are muted, yet
// global_volume still tells whether the game has gone quiet.
struct Launch {
  std::shared_ptr<stage::Stage> st = stage::Stage::create();
  std::shared_ptr<stage::VirtualClock> clock = std::make_shared<stage::VirtualClock>();
  stage::Library lib;
  std::unique_ptr<platform::Services> sv;
  std::unique_ptr<base::game_state> gs;
  explicit Launch(bool phone = true) {
    st->set_clock(clock);
    art::build_library(lib);
    platform::ServicesOptions so;
    so.stage = st;
    so.mute = true;
    so.data_dir = ::testing::TempDir() + "holdout_background";
    sv = platform::Services::create(std::move(so));
    day::DayOptions opt;
    opt.log = [](const std::string&) {};
    gs = day::start_day(*st, lib, opt);
    app::register_back_key(*gs, phone);
    app::register_lifecycle(*gs, *sv, phone);
  }
  ~Launch() { day::leave_day(*gs); }
  // Moves time in half-second steps and polls after each, since the count of time away is noticed
  // in poll; away(299) makes 598 polls.
  void away(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      clock->advance(0.5);
      sv->poll();
    }
  }
};

// The two absences add up to 598 seconds, well past the limit of 300, so a count that was not
// reset on return would end the app during the second one.
TEST(Background, FiveMinutesAwayEndTheAppAndAReturnStartsTheCountAgain) {
  Launch l;
  l.sv->lifecycle->deactivate();
  EXPECT_EQ(l.st->frame_rate(), 0);
  EXPECT_EQ(l.sv->audio->global_volume(), 0);
  l.away(299);
  EXPECT_FALSE(l.sv->lifecycle->exit_requested());
  l.sv->lifecycle->activate();
  EXPECT_EQ(l.st->frame_rate(), 24);
  EXPECT_EQ(l.sv->audio->global_volume(), 1);

  l.sv->lifecycle->deactivate();
  l.away(299);
  EXPECT_FALSE(l.sv->lifecycle->exit_requested()) << "the count started again from 0";
  EXPECT_FALSE(l.sv->console.has_logged("exitujem"));
  // 299 and 1.5 make 300.5 seconds, just over the limit.
  l.away(1.5);
  EXPECT_TRUE(l.sv->lifecycle->exit_requested());
  EXPECT_TRUE(l.sv->console.has_logged("exitujem"));
}

// 601 seconds is more than twice the phone's limit.
TEST(Background, ADesktopGameLeftAwayWaitsHaltedAndQuietHoweverLong) {
  Launch l(false);
  l.sv->lifecycle->deactivate();
  EXPECT_EQ(l.st->frame_rate(), 0);
  EXPECT_EQ(l.sv->audio->global_volume(), 0);
  l.away(601);
  EXPECT_FALSE(l.sv->lifecycle->exit_requested());
  EXPECT_FALSE(l.sv->console.has_logged("exitujem"));
  l.sv->lifecycle->activate();
  EXPECT_EQ(l.st->frame_rate(), 24);
  EXPECT_EQ(l.sv->audio->global_volume(), 1);
}

// The rate is already 0 when the app goes away, so coming back must not simply set 24: the open
// panel still holds the day. Sound does return.
TEST(Background, ComingBackToAnOpenPauseKeepsTheDayHalted) {
  Launch l;
  for (int i = 0; i < 5; ++i) l.st->advance_frame();
  l.st->key_down(stage::key::back);  // the pause panel
  ASSERT_EQ(l.st->frame_rate(), 0);
  l.sv->lifecycle->deactivate();
  l.sv->lifecycle->activate();
  EXPECT_EQ(l.st->frame_rate(), 0);
  EXPECT_EQ(l.sv->audio->global_volume(), 1);
}

// The opposite case to the day's pause: here an open panel must not keep the rate at 0 on return.
TEST(Background, ComingBackToTheMenusOpenPanelRunsTheMenuOn) {
  // Only a day's pause panel halts its scene; the menu and the shop run on behind theirs.
  for (bool shop : {false, true}) {
    SCOPED_TRACE(shop);
    menutest::Game g;
    // Set before launch, which then opens the shop instead of the menu.
    if (shop) g.gs->menucko = 2;
    g.launch();
    platform::ServicesOptions so;
    so.stage = g.stage;
    so.mute = true;
    so.data_dir = ::testing::TempDir() + "holdout_background_menu";
    auto sv = platform::Services::create(std::move(so));
    app::register_lifecycle(*g.gs, *sv, false);
    g.frames(5);
    meta::options_menu_pridi(*g.gs);
    // Makes sure the panel is really showing, or the last check would prove nothing.
    ASSERT_TRUE(g.gs->options_menu->stage());
    sv->lifecycle->deactivate();
    EXPECT_EQ(g.stage->frame_rate(), 0);
    sv->lifecycle->activate();
    EXPECT_EQ(g.stage->frame_rate(), 24);
  }
}

}  // namespace
