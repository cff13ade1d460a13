#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/house_interstitial.h"
#include "platform/scripted_interstitial.h"
#include "stage/stage.h"

using platform::Interstitial;

namespace {

struct EventLog {
  std::vector<std::string> events;
  void attach(Interstitial& ad) {
    ad.set_events({
        [this](const std::string& reason) { events.push_back("failed:" + reason); },
        [this](bool is_interstitial, int w, int h) {
          events.push_back(std::string("received:") + (is_interstitial ? "true" : "false") + ":" +
                           std::to_string(w) + "x" + std::to_string(h));
        },
        [this] { events.push_back("presented"); },
        [this] { events.push_back("dismissed"); },
    });
  }
};

}  // namespace

TEST(Interstitial, RefusesLoadsBeforeInitialiseAndWhileOneIsInProgress) {
  platform::ScriptedInterstitial ad;
  EventLog log;
  log.attach(ad);
  EXPECT_FALSE(ad.load("unit", false));  // not initialised
  ad.initialise("unit");
  EXPECT_TRUE(ad.load("unit", false));
  EXPECT_FALSE(ad.load("unit", true));  // still loading
  EXPECT_FALSE(ad.is_ready());
  ad.show();  // none ready: nothing
  ad.finish_load(320, 480);
  EXPECT_TRUE(ad.is_ready());
  ad.show();
  EXPECT_FALSE(ad.is_ready());
  EXPECT_FALSE(ad.load("unit", false));  // on screen
  ad.close();
  EXPECT_TRUE(ad.load("unit", true));
  ad.fail_load("no fill");
  EXPECT_TRUE(ad.load("unit", false));  // a failure ends the one in progress
  EXPECT_EQ(ad.calls, (std::vector<std::string>{"load", "present", "load", "load"}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"received:true:320x480", "presented", "dismissed",
                                                  "failed:no fill"}));
}

TEST(Interstitial, ALoadedOneWaitingIsReplacedByTheNextLoad) {
  platform::ScriptedInterstitial ad;
  ad.initialise("unit");
  ASSERT_TRUE(ad.load("unit", false));
  ad.finish_load();
  EXPECT_TRUE(ad.load("unit", true));
  EXPECT_FALSE(ad.is_ready());
}

TEST(Interstitial, HouseCardLoadsAfterADelayShowsAndCloses) {
  auto stage = stage::Stage::create();
  stage::VirtualClock clock;
  platform::Timers timers([&] { return clock.now(); });
  platform::HouseInterstitial ad(stage, timers);
  EventLog log;
  log.attach(ad);
  ad.initialise("house");
  auto game = stage::DisplayObject::make(
      "game", stage::make_drawing("t_game", {0, 0, 800, 480}, [](cairo_t*) {}));
  stage->add_child(game);

  ASSERT_TRUE(ad.load("house", true));
  EXPECT_FALSE(ad.load("house", true));  // refused while loading
  clock.advance(1.4);
  timers.poll();
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(ad.state(), Interstitial::State::loading);
  clock.advance(0.2);
  timers.poll();
  // Shown the moment it loaded: received, then presented.
  EXPECT_EQ(log.events, (std::vector<std::string>{"received:true:800x480", "presented"}));
  auto card = ad.card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(stage->child_index(card.get()), stage->num_children() - 1);
  // It takes the presses meant for the game underneath.
  EXPECT_TRUE(card->contains(stage->hit_target(300, 300)));
  EXPECT_FALSE(ad.load("house", false));  // refused while shown
  bool game_pressed = false;
  stage->on(stage::EventType::pointer_down, "game_press",
            [&](stage::Event&) { game_pressed = true; });
  auto close = card->child("close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->button_mode());
  // The game goes on underneath and puts a new screen on the stage: the card stays in front.
  auto shop = stage::DisplayObject::make(
      "shop", stage::make_drawing("t_shop", {0, 0, 800, 480}, [](cairo_t*) {}));
  stage->add_child(shop);
  stage->advance_frame();
  EXPECT_EQ(stage->child_index(card.get()), stage->num_children() - 1);
  EXPECT_TRUE(card->contains(stage->hit_target(300, 300)));

  // A click anywhere on it, or on its close control, closes it; the game hears no press.
  for (bool on_close : {false, true}) {
    SCOPED_TRACE(on_close);
    if (on_close) {
      ASSERT_TRUE(ad.load("house", true));
      clock.advance(2);
      timers.poll();
      card = ad.card();
      ASSERT_NE(card, nullptr);
    }
    const stage::Point at =
        on_close ? card->child("close")->global_position() : stage::Point{300, 300};
    game_pressed = false;
    stage->pointer_down(at.x, at.y);
    stage->pointer_up(at.x, at.y);
    EXPECT_FALSE(game_pressed);
    EXPECT_EQ(log.events.back(), "dismissed");
    EXPECT_EQ(card->parent(), nullptr);
    EXPECT_EQ(ad.card(), nullptr);
    EXPECT_EQ(ad.state(), Interstitial::State::idle);
  }

  // Left alone it closes after 3 s, and the next load is accepted.
  ASSERT_TRUE(ad.load("house", true));
  clock.advance(2);
  timers.poll();
  ASSERT_NE(ad.card(), nullptr);
  clock.advance(2.9);
  timers.poll();
  EXPECT_NE(ad.card(), nullptr);
  clock.advance(0.2);
  timers.poll();
  EXPECT_EQ(ad.card(), nullptr);
  EXPECT_EQ(log.events.back(), "dismissed");

  // A preload waits to be shown.
  log.events.clear();
  EXPECT_TRUE(ad.load("house", false));
  clock.advance(2);
  timers.poll();
  EXPECT_TRUE(ad.is_ready());
  EXPECT_EQ(ad.card(), nullptr);
  ad.show();
  EXPECT_NE(ad.card(), nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"received:true:800x480", "presented"}));
}
