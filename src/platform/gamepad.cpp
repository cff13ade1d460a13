/*
 * Turns SDL controller events into named presses and releases, and reads the left stick on demand.
 * Gamepads::handle() keeps the list of open pads and the two trigger states, which all pads share;
 * stick() asks the open pads for their current axes. VirtualPad works from the other side: it
 * registers a software joystick with SDL and sets its controls, which SDL then reports like those
 * of a real pad.
 */
#include "platform/gamepad.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kDeadZone = 8000;      // of 32767: a resting stick drifts less than this
constexpr int kTriggerDown = 16000;  // half way in
constexpr int kTriggerUp = 12000;    // and out again a little further, so it does not chatter

// False means the button has no PadButton, such as the guide button or a stick click; *out is then
// left as it was.
bool button_of(Uint8 b, PadButton* out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      *out = PadButton::a;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      *out = PadButton::b;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      *out = PadButton::x;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      *out = PadButton::y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      *out = PadButton::back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      *out = PadButton::start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      *out = PadButton::left_shoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      *out = PadButton::right_shoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      *out = PadButton::up;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      *out = PadButton::down;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      *out = PadButton::left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      *out = PadButton::right;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The range past the dead zone is stretched to 0..1, so motion starts from 0 without a jump: 8000
// gives 0, 20000 gives 12000 / 24767, about 0.48. The min() is for -32768, which would come out
// just past 1.
double stick_axis(int raw) {
  const double a = std::abs(double(raw));
  if (a <= kDeadZone) return 0;
  const double v = std::min(1.0, (a - kDeadZone) / (32767.0 - kDeadZone));
  return raw < 0 ? -v : v;
}

Gamepads::~Gamepads() {
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

bool Gamepads::handle(const SDL_Event& ev, std::vector<PadPress>& out) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one it is an instance id,
      // hence the lookup through the joystick below. SDL counts the opens of one controller, so
      // the extra close just drops the second reference.
      if (SDL_GameController* p = SDL_GameControllerOpen(ev.cdevice.which)) {
        // A pad already open (SDL may report one twice at start-up) is kept once.
        if (std::find(pads_.begin(), pads_.end(), p) == pads_.end())
          pads_.push_back(p);
        else
          SDL_GameControllerClose(p);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          break;
        }
      if (pads_.empty()) {
        // A pad pulled out with a trigger held lets it go.
        if (left_trigger_) out.push_back({PadButton::left_trigger, false});
        if (right_trigger_) out.push_back({PadButton::right_trigger, false});
        left_trigger_ = right_trigger_ = false;
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b;
      if (button_of(ev.cbutton.button, &b)) out.push_back({b, ev.type == SDL_CONTROLLERBUTTONDOWN});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const bool left = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
      // Stick motion is claimed but adds no press: stick() reads the position directly.
      if (!left && ev.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return true;
      bool& held = left ? left_trigger_ : right_trigger_;
      // Two thresholds: 16000 presses, 13000 still holds, 12000 lets go. Further motion that does
      // not change the state adds no press.
      const bool now = held ? ev.caxis.value > kTriggerUp : ev.caxis.value >= kTriggerDown;
      if (now != held) {
        held = now;
        out.push_back({left ? PadButton::left_trigger : PadButton::right_trigger, now});
      }
      return true;
    }
    default:
      return false;
  }
}

// Compares the lengths after the dead zone; the strict test keeps the first pad on a tie, and no
// pad gives 0, 0.
PadStick Gamepads::stick() const {
  // With several pads the one pushed furthest steers.
  PadStick best;
  for (SDL_GameController* p : pads_) {
    PadStick s{stick_axis(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX)),
               stick_axis(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY))};
    if (std::hypot(s.x, s.y) > std::hypot(best.x, best.y)) best = s;
  }
  return best;
}

bool VirtualPad::attach(std::string* why) {
  if (joystick_) return true;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One low bit per control declares them all present: with SDL's six axes the axis mask is 0x3F.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Holdout virtual pad";
  index_ = SDL_JoystickAttachVirtualEx(&desc);
  if (index_ < 0) {
    if (why) *why = std::string("no virtual pad: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(index_);
  if (!joystick_) {
    if (why) *why = std::string("the virtual pad does not open: ") + SDL_GetError();
    // Undoes the registration, so that no pad stays plugged in without a handle and a later
    // attach() starts afresh.
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    return false;
  }
  // The triggers rest at 0 on a game controller, not at the middle of the joystick's range.
  set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  return true;
}

void VirtualPad::detach() {
  if (!joystick_) return;
  // Read before closing, since the handle cannot be asked afterwards.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // The device index may have moved since: find it again by the instance.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  index_ = -1;
}

void VirtualPad::set_axis(SDL_GameControllerAxis axis, double value) {
  if (!joystick_) return;
  const bool trigger =
      axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // SDL maps a virtual joystick's whole axis range onto a trigger's 0..32767: a trigger at
  // rest is the axis at its low end.
  const double v = std::clamp(value, trigger ? 0.0 : -1.0, 1.0);
  // A trigger at 0 gives -32768 and at 1 gives 32767; halfway, -0.5 rounds to -1. A stick spans
  // -32767..32767, so both directions reach the same distance.
  const long raw = trigger ? std::lround(-32768 + v * 65535) : std::lround(v * 32767);
  SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(raw));
}

void VirtualPad::set_button(SDL_GameControllerButton button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

}  // namespace platform
