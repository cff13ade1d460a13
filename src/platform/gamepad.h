#pragma once
// Gamepads through SDL's game controller API: pads are opened as they are plugged in and
// closed as they go; their buttons (and the triggers, past half way) come out as presses and
// releases, the left stick as a position. A virtual pad (SDL's virtual joystick, shaped as a
// game controller) stands in for a real one in tests and for the bot.
#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

enum class PadButton {
  a,
  b,
  x,
  y,
  back,
  start,
  left_shoulder,
  right_shoulder,
  up,
  down,
  left,
  right,
  left_trigger,
  right_trigger,
};

struct PadPress {
  PadButton button;
  bool down = true;
};

// The left stick (each axis -1..1, 0 inside the dead zone; the rest scaled to the full range).
struct PadStick {
  double x = 0, y = 0;
};

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes one SDL event; a pad's presses go into `out`. Returns whether the event was a pad's.
  bool handle(const SDL_Event& ev, std::vector<PadPress>& out);
  PadStick stick() const;
  int connected() const { return int(pads_.size()); }

 private:
  std::vector<SDL_GameController*> pads_;
  bool left_trigger_ = false, right_trigger_ = false;
};

// The dead zone and scaling of one stick axis (raw -32768..32767).
double stick_axis(int raw);

// A game controller that exists only in software: its buttons and axes are set by hand.
class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad() { detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Needs SDL's game controller subsystem; SDL then reports the pad as plugged in.
  bool attach(std::string* why = nullptr);
  void detach();
  bool attached() const { return joystick_ != nullptr; }
  // -1..1 for a stick axis, 0..1 for a trigger.
  void set_axis(SDL_GameControllerAxis axis, double value);
  void set_button(SDL_GameControllerButton button, bool down);

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
