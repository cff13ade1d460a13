#pragma once
// The real-time clock for a windowed run (headless runs keep the stage's virtual clock).
#include <chrono>
#include <functional>

#include "stage/clock.h"

namespace platform {

class WallClock : public stage::Clock {
 public:
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// How the services read time: seconds from some start. Read through a function so that the
// shell may swap the stage's clock after the services exist.
using ClockFn = std::function<double()>;

}  // namespace platform
