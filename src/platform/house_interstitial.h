#pragma once
// The desktop interstitial: a full-screen card drawn by the game itself, inviting the player
// back to the house, with a close control in the top right corner. A load takes a short
// while on the services' clock (like a real one over the network), then it is received as an
// interstitial of the stage's size; showing puts the card on top of everything on the stage,
// where it takes every pointer press until its close control is clicked.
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
  std::shared_ptr<stage::DisplayObject> card_;
};

}  // namespace platform
