/*
 * Timers move only when poll() is called: it walks the live ones and runs the handlers of those
 * whose due time has passed. start() sets that time, and epoch_ tells poll() that a handler
 * changed the timer.
 */
#include "platform/timer.h"

#include <algorithm>
#include <cmath>

namespace platform {

Timer::Timer(ClockFn clock, double interval_ms, int repeat)
    : clock_(std::move(clock)),
      interval_ms_(std::max(interval_ms, 1.0)),
      repeat_(std::max(repeat, 0)) {}

void Timer::start() {
  if (running_) return;
  if (repeat_ > 0 && count_ >= repeat_) return;  // finished: reset() first
  running_ = true;
  next_due_ = clock_() + interval_ms_ / 1000.0;
  ++epoch_;
}

void Timer::stop() {
  running_ = false;
  ++epoch_;
}

void Timer::reset() {
  running_ = false;
  count_ = 0;
  ++epoch_;
}

TimerPtr Timers::create(double interval_ms, int repeat_count) {
  TimerPtr t(new Timer(clock_, interval_ms, repeat_count));
  timers_.push_back(t);
  return t;
}

size_t Timers::live() const {
  return size_t(std::count_if(timers_.begin(), timers_.end(),
                              [](const std::weak_ptr<Timer>& w) { return !w.expired(); }));
}

void Timers::poll() {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const std::weak_ptr<Timer>& w) { return w.expired(); }),
                timers_.end());
  // Handlers may create timers: walk a copy, holding each timer while its handlers run.
  std::vector<TimerPtr> now_live;
  for (auto& w : timers_) {
    if (auto t = w.lock()) now_live.push_back(std::move(t));
  }
  double now = clock_();
  for (auto& t : now_live) {
    int ran = 0;
    while (t->running_ && now >= t->next_due_) {
      if (++ran > kMaxCatchUp) {
        double step = t->interval_ms_ / 1000.0;
        // With a step of 0.1 and now 0.25 past due, floor(2.5) + 1 = 3 steps put the next tick
        // 0.05 s ahead; the skipped ticks are not counted.
        t->next_due_ += step * std::max(1.0, std::floor((now - t->next_due_) / step) + 1);
        break;
      }
      uint64_t epoch = t->epoch_;
      // Counted from the old due time, so late polls cause no drift, and set before the handler,
      // whose own start() must win.
      t->next_due_ += t->interval_ms_ / 1000.0;
      ++t->count_;
      if (t->tick_) t->tick_(t->count_);
      if (t->epoch_ != epoch) break;  // a handler started, stopped or reset it
      if (t->repeat_ > 0 && t->count_ >= t->repeat_) {
        // Stopped first, so the completion handler can reset() and start() the timer again; the
        // break leaves that run to the next poll.
        t->running_ = false;
        ++t->epoch_;
        if (t->complete_) t->complete_();
        break;
      }
    }
  }
}

}  // namespace platform
