#pragma once
// The desktop interstitial: a full-screen card drawn by the game itself, inviting the player
// back to the house, with a close control in the top right corner. A load takes a short
// while on the services' clock (like a real one over the network), then it is received as an
// interstitial of the stage's size; showing puts the card on top of everything on the stage,
// and keeps it there while the game changes screens underneath. It takes every pointer
// press; a click anywhere on it (its close control too) closes it, and so do 3 seconds.
#include <memory>

#include "platform/interstitial.h"
#include "platform/timer.h"

namespace stage {
class Stage;
class DisplayObject;
}  // namespace stage

namespace platform {

class HouseInterstitial : public Interstitial {
 public:
  static constexpr double kLoadDelayMs = 1500;
  static constexpr double kShownMs = 3000;

  HouseInterstitial(std::shared_ptr<stage::Stage> stage, Timers& timers,
                    double load_delay_ms = kLoadDelayMs);
  ~HouseInterstitial() override;

  // The card while shown (instance name "house_interstitial"; its close control "close").
  std::shared_ptr<stage::DisplayObject> card() const { return card_; }

 protected:
  void start_loading() override;
  void present() override;

 private:
  void close();

  std::shared_ptr<stage::Stage> stage_;
  TimerPtr delay_;
  TimerPtr shown_;  // closes the card once it has been up kShownMs
  std::shared_ptr<stage::DisplayObject> card_;
};

}  // namespace platform
