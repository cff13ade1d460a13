#include "platform/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services.h"
#include "stage/stage.h"
#include "temp_dir.h"

using platform::Timers;

namespace {

struct Clocked {
  stage::VirtualClock clock;
  Timers timers{[this] { return clock.now(); }};
  void pass(double seconds, double step = 0.1) {
    // The shell polls many times a second; a long step also has to count right.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      clock.advance(std::min(step, seconds - t));
      timers.poll();
    }
  }
};

}  // namespace

TEST(Timer, TicksAtItsIntervalAndCompletesAtItsCount) {
  Clocked c;
  auto t = c.timers.create(100, 3);
  std::vector<int> ticks;
  int completions = 0;
  t->on_tick([&](int n) { ticks.push_back(n); });
  t->on_complete([&] { ++completions; });
  c.pass(1);
  EXPECT_TRUE(ticks.empty());  // not started
  t->start();
  c.pass(0.25, 0.05);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
  EXPECT_TRUE(t->running());
  c.pass(1);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->running());
  t->start();  // a finished timer waits for a reset
  c.pass(1);
  EXPECT_EQ(t->current_count(), 3);
}

TEST(Timer, ALatePollRunsEveryTickThatFellDue) {
  Clocked c;
  auto t = c.timers.create(1000, 0);
  int ticks = 0;
  t->on_tick([&](int) { ++ticks; });
  t->start();
  c.clock.advance(42.5);
  c.timers.poll();
  EXPECT_EQ(ticks, 42);
  EXPECT_EQ(t->current_count(), 42);
  EXPECT_TRUE(t->running());  // 0 repeats forever
}

TEST(Timer, StopPausesResetStartsTheCountAgain) {
  Clocked c;
  auto t = c.timers.create(1000, 300);
  t->start();
  c.pass(2.5);
  t->stop();
  c.pass(10);
  EXPECT_EQ(t->current_count(), 2);
  t->start();  // a whole interval from now
  c.pass(0.9);
  EXPECT_EQ(t->current_count(), 2);
  c.pass(0.2);
  EXPECT_EQ(t->current_count(), 3);
  t->reset();
  EXPECT_EQ(t->current_count(), 0);
  EXPECT_FALSE(t->running());
}

TEST(Timer, HandlersMayResetOrDropTheirOwnTimer) {
  Clocked c;
  auto t = c.timers.create(100, 0);
  t->on_tick([&](int n) {
    if (n == 2) t->reset();
  });
  t->start();
  c.clock.advance(10);
  c.timers.poll();
  EXPECT_EQ(t->current_count(), 0);
  EXPECT_FALSE(t->running());

  auto other = c.timers.create(100, 0);
  other->on_tick([&](int) { other.reset(); });  // the last owner lets go inside its tick
  other->start();
  c.clock.advance(1);
  c.timers.poll();
  EXPECT_EQ(other, nullptr);
  c.clock.advance(1);
  c.timers.poll();
  EXPECT_EQ(c.timers.live(), 1u);
}

// The background exit timer of the app: 300 ticks of a second, while the stage is halted.
TEST(Timer, RunsWhileTheStageIsHalted) {
  platform_test::TempDir dir;
  platform::ServicesOptions opt;
  opt.data_dir = dir.str();
  opt.mute = true;
  auto s = platform::Services::create(std::move(opt));
  auto* clock = dynamic_cast<stage::VirtualClock*>(&s->stage->clock());
  ASSERT_NE(clock, nullptr);
  s->stage->set_frame_rate(0);
  auto exit_timer = s->timers->create(1000, 300);
  bool bye = false;
  exit_timer->on_complete([&] { bye = true; });

  auto background = [&](double seconds) {
    exit_timer->start();
    for (int frame = 0; frame < seconds * 30; ++frame) {
      clock->advance(1.0 / 30);
      s->stage->advance_frame();
      s->poll();
    }
  };
  background(299.5);
  EXPECT_EQ(exit_timer->current_count(), 299);
  EXPECT_FALSE(bye);
  exit_timer->reset();  // back in front before the end
  background(299.5);
  EXPECT_EQ(exit_timer->current_count(), 299);  // counted again from 0
  EXPECT_FALSE(bye);
  background(1);
  EXPECT_TRUE(bye);
  EXPECT_EQ(s->stage->frame_count(), 0u);
}
