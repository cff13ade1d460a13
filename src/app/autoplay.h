#pragma once
// A player that plays a day through the stage's input only, as a person would: it looks at
// the screen (the display tree), drags the cross-hair onto an enemy, holds fire, lets go to let
// the spread settle, presses R when the magazine runs low and picks the strongest gun it owns
// on the weapon bar. Once the day is decided (victory or restart panel) it stops acting.
#include <memory>

#include "stage/display_object.h"
#include "stage/stage.h"

namespace app {

class Autoplay {
 public:
  // One look at the screen and at most a few input events; call once per frame, before the
  // stage advances.
  void step(stage::Stage& stage);

  // The day shows its outcome: the bot has stopped.
  bool done() const { return done_; }
  long held_frames() const { return held_frames_; }  // frames the trigger was held

 private:
  struct Pt {
    double x = 0, y = 0;
  };
  bool decided(const stage::DisplayObject& scene) const;
  stage::ObjectPtr pick_target(const stage::DisplayObject& scene, Pt aim) const;
  bool switch_weapon(stage::Stage& stage, const stage::DisplayObject& scene);
  void release(stage::Stage& stage);

  bool done_ = false;
  bool down_ = false;
  Pt finger_;
  int rest_frames_ = 0;  // frames left with the finger up, letting the spread settle
  bool r_down_ = false;
  int click_cooldown_ = 0;
  long held_frames_ = 0;
  std::weak_ptr<stage::DisplayObject> target_;
};

}  // namespace app
