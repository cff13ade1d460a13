#pragma once
// The clock the stage and timers read. Headless runs use a virtual clock that only moves when
// told, so a run reproduces exactly.
#include <cstdint>

namespace stage {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;  // seconds since some start
};

class VirtualClock : public Clock {
 public:
  double now() const override { return t_; }
  void advance(double seconds) { t_ += seconds; }
  void set(double t) { t_ = t; }

 private:
  double t_ = 0;
};

}  // namespace stage
