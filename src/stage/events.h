#pragma once
// Pointer, key and frame events. Handlers are registered under a name, which is their
// identity: registering the same name twice for the same event has no further effect.
#include <functional>
#include <string>

namespace stage {

class DisplayObject;

enum class EventType {
  pointer_down,
  pointer_up,
  pointer_move,
  pointer_over,  // synthesised when the pointer enters an object (bubbles)
  pointer_out,   // synthesised when it leaves
  click,         // down and up on the same target
  key_down,
  key_up,
  enter_frame,
};

// Key codes (the same numbers on every platform; the shell maps its keys to these).
namespace key {
constexpr int backspace = 8;
constexpr int enter = 13;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int digit0 = 48;  // '0'..'9' are 48..57
constexpr int a = 65;       // 'A'..'Z' are 65..90
constexpr int r = 82;
constexpr int f11 = 122;
constexpr int back = 16777238;  // the system back key of a phone
}  // namespace key

struct Event {
  EventType type = EventType::enter_frame;
  DisplayObject* target = nullptr;          // the object hit (or the stage)
  DisplayObject* current_target = nullptr;  // the object whose handler runs now
  double stage_x = 0, stage_y = 0;          // pointer position in stage pixels
  int key_code = 0;
  bool alt = false, shift = false, ctrl = false;
  bool propagation_stopped = false;
  bool default_prevented = false;

  void stop_propagation() { propagation_stopped = true; }
  void prevent_default() { default_prevented = true; }
};

using Handler = std::function<void(Event&)>;

}  // namespace stage
