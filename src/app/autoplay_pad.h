#pragma once
// The bot on a gamepad: it holds a virtual pad (SDL's virtual joystick) and nothing else. It
// looks at the screen as the pointer bot does, but it can only push the stick, the d-pad and
// the buttons: in the menus, the shop and the day's panels it steps the focus to the button it
// wants and presses A; in a day it steers the cross-hair onto the enemy nearest the house with
// the stick, holds the right trigger while it is on it, and reloads with X.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/gamepad_control.h"
#include "base/game_state.h"
#include "platform/gamepad.h"
#include "stage/stage.h"

namespace app {

class PadBot {
 public:
  // `human`: a person's reaction time before it turns to a new enemy.
  explicit PadBot(bool human) : human_(human) {}

  // Plugs the virtual pad in (SDL's game controller subsystem must be up).
  bool attach(std::string* why) { return pad_.attach(why); }
  // One look at the screen: sets the pad's buttons and stick for the frame to come.
  void step(stage::Stage& stage, const base::game_state* gs, const PadControl& control);

  int days_won() const { return won_; }
  int days_lost() const { return lost_; }
  int day() const { return day_; }  // the day being played (0 before the first)
  // Told each event of the run ("day 1 begins", "day 1 won").
  std::function<void(const std::string&)> log;

 private:
  void tap(SDL_GameControllerButton b);
  // Steps the focus towards `want`; true when it pressed A on it.
  bool menu_step(stage::Stage& stage, const stage::ObjectPtr& want, const PadControl& control);
  void shop_step(stage::Stage& stage, const stage::ObjectPtr& shop, const PadControl& control);
  void day_step(stage::Stage& stage, const stage::DisplayObject& scene);
  void release_all();

  bool human_;
  platform::VirtualPad pad_;
  int tapped_ = -1;  // a button pressed last frame, let go this frame
  int cooldown_ = 0;
  int tries_ = 0;  // d-pad steps that did not move the focus
  const void* last_focus_ = nullptr;
  bool firing_ = false;
  int rest_ = 0, react_ = 0;
  std::weak_ptr<stage::DisplayObject> target_;
  std::weak_ptr<stage::DisplayObject> day_scene_;
  bool decided_ = false;
  bool shopped_ = false;  // bought something on this visit to the shop
  int day_ = 0, won_ = 0, lost_ = 0;
};

}  // namespace app
