#pragma once
// What a gamepad does in the game. In a day: the left stick moves the cross-hair (faster the
// longer it is pushed all the way), the right trigger fires, the left trigger holds the scope,
// X reloads, the shoulders step along the weapon bar, A places an armed extra. Everywhere else
// (the menus, the shop, the day's panels) the stick or the d-pad moves a focus between the
// buttons and A presses the one in focus, as a click there would. B, Back and Start are the
// back key. Every press reaches the game as the stage's own pointer and key events.
#include <memory>
#include <vector>

#include "base/game_state.h"
#include "platform/gamepad.h"
#include "stage/stage.h"

namespace app {

class PadControl {
 public:
  // `gs` may be null (the engine demo): then the pad only moves the focus.
  PadControl(stage::Stage& stage, base::game_state* gs) : stage_(stage), gs_(gs) {}
  ~PadControl();

  void press(const platform::PadPress& p);
  // Once per loop, `dt` seconds after the last: the stick's motion, the focus's repeat, the
  // ring's place.
  void update(platform::PadStick stick, double dt);
  // The mouse or a finger moved: the pad's focus steps aside until the pad is used again.
  void pointer_used();

  // The day's cross-hair is the pad's (no panel over the day).
  bool aiming() const;
  stage::DisplayObject* focus() const { return focus_.lock().get(); }
  bool focus_shown() const;

  // The cross-hair's speed in stage px/s for a stick pushed `m` (0..1) out, pushed all the way
  // for `held` seconds: slow and fine near the middle, quicker the longer it is held out.
  static double aim_speed(double m, double held);

 private:
  void aim_press(const platform::PadPress& p);
  void focus_press(const platform::PadPress& p);
  void move_focus(double dx, double dy);
  void press_focus();
  void step_bar(int by);
  void move_cross_hair(double dx, double dy);
  void key(int code, bool down);
  void show_ring();

  stage::Stage& stage_;
  base::game_state* gs_;
  std::weak_ptr<stage::DisplayObject> focus_;
  stage::ObjectPtr ring_;
  bool active_ = false;   // the pad was used last
  bool firing_ = false;   // the right trigger holds the finger down
  stage::Point finger_;   // where that finger is
  double full_for_ = 0;   // seconds the stick has been all the way out
  int stick_dir_ = -1;    // the direction the stick points the focus (0..3), -1 at rest
  double repeat_in_ = 0;  // seconds until the held stick steps the focus again
  double ring_w_ = 0, ring_h_ = 0;
};

}  // namespace app
