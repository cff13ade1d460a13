#pragma once
// Timers with an interval and a repeat count, on a clock (the wall clock in a window, the
// virtual clock headless). They are polled once per pass of the shell's loop, not by the
// stage, so they keep running while the stage's frame rate is 0.
//
// A running timer ticks every `interval` ms after start(); each tick raises current_count()
// and calls the tick handler; when the count reaches the repeat count (0 = repeat forever) the
// timer stops and the completion handler runs. stop() pauses (the count stays; start() again
// waits a whole interval), reset() stops and sets the count back to 0. A poll that comes late
// runs every tick that fell due meanwhile, in order, so a timer counts the same whatever the
// poll rate. Handlers may start, stop or reset any timer, this one included.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wall_clock.h"

namespace platform {

class Timers;

class Timer {
 public:
  double interval_ms() const { return interval_ms_; }
  int repeat_count() const { return repeat_; }
  int current_count() const { return count_; }
  bool running() const { return running_; }

  void start();
  void stop();
  void reset();

  void on_tick(std::function<void(int count)> fn) { tick_ = std::move(fn); }
  void on_complete(std::function<void()> fn) { complete_ = std::move(fn); }

 private:
  friend class Timers;
  Timer(ClockFn clock, double interval_ms, int repeat);

  ClockFn clock_;  // a copy: a timer may outlive its set
  double interval_ms_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  double next_due_ = 0;  // seconds on the owner's clock
  uint64_t epoch_ = 0;   // bumped by start/stop/reset so a poll notices changes made in handlers
  std::function<void(int)> tick_;
  std::function<void()> complete_;
};

using TimerPtr = std::shared_ptr<Timer>;

class Timers {
 public:
  explicit Timers(ClockFn clock) : clock_(std::move(clock)) {}

  // A new stopped timer. The set keeps it only while someone else holds it.
  TimerPtr create(double interval_ms, int repeat_count);

  // Runs the ticks that are due.
  void poll();

  double now() const { return clock_(); }
  size_t live() const;

  // A poll runs at most this many ticks of one timer; beyond that the timer skips ahead.
  static constexpr int kMaxCatchUp = 100000;

 private:
  ClockFn clock_;
  std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace platform
