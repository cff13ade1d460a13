/*
 * Translates SDL events for the game: key events become stage key codes and go to the stage, while
 * focus, minimise and background events switch one active flag. handle() returns what came of the
 * event. The back key is offered to the stage first and asks for exit when nothing there prevents
 * it.
 */
#include "platform/lifecycle.h"

#include <string>

#include "stage/stage.h"

namespace platform {

// Gives 0 for a key without a stage code, which handle() then drops. Ranges map by offset, so
// SDLK_c is key::a + 2, keypad 7 is digit0 + 7 and F5 is 116; keypad digits share the codes of the
// digit row.
int stage_key_code(SDL_Keycode k) {
  namespace key = stage::key;
  if (k >= SDLK_a && k <= SDLK_z) return key::a + int(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return key::digit0 + int(k - SDLK_0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return key::digit0 + 1 + int(k - SDLK_KP_1);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + int(k - SDLK_F1);
  switch (k) {
    // Apart from the range above: SDL numbers the keypad 1 to 9 and then 0.
    case SDLK_KP_0:
      return key::digit0;
    case SDLK_BACKSPACE:
      return key::backspace;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::enter;
    // Left and right keys share one code, so the stage cannot tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_PAUSE:
      return 19;
    case SDLK_SPACE:
      return key::space;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return key::left;
    case SDLK_UP:
      return key::up;
    case SDLK_RIGHT:
      return key::right;
    case SDLK_DOWN:
      return key::down;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_SEMICOLON:
      return 186;
    case SDLK_EQUALS:
      return 187;
    case SDLK_COMMA:
      return 188;
    case SDLK_MINUS:
      return 189;
    case SDLK_PERIOD:
      return 190;
    case SDLK_SLASH:
      return 191;
    case SDLK_BACKQUOTE:
      return 192;
    case SDLK_LEFTBRACKET:
      return 219;
    case SDLK_BACKSLASH:
      return 220;
    case SDLK_RIGHTBRACKET:
      return 221;
    case SDLK_QUOTE:
      return 222;
    // Escape on a desktop and the system back key of a phone are one key: the back key.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return key::back;
    default:
      return 0;
  }
}

void Lifecycle::keep_awake() {
  SDL_DisableScreenSaver();
}

bool Lifecycle::on_phone() {
  const std::string p = SDL_GetPlatform();
  return p == "Android" || p == "iOS";
}

// SDL may report one return twice, as restored and as focus gained; active_ lets the first through
// and the callback runs once. It is set before the callback, so a nested call returns none.
Lifecycle::Outcome Lifecycle::activate() {
  if (active_) return Outcome::none;
  active_ = true;
  if (activate_) activate_();
  return Outcome::activated;
}

Lifecycle::Outcome Lifecycle::deactivate() {
  if (!active_) return Outcome::none;
  active_ = false;
  if (deactivate_) deactivate_();
  return Outcome::deactivated;
}

Lifecycle::Outcome Lifecycle::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      request_exit();
      return Outcome::exit_requested;
    case SDL_APP_WILLENTERBACKGROUND:
      return deactivate();
    case SDL_APP_DIDENTERFOREGROUND:
      return activate();
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          return deactivate();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          return activate();
        default:
          return Outcome::none;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = stage_key_code(e.key.keysym.sym);
      if (!code || !stage_) return Outcome::none;
      if (e.type == SDL_KEYUP) {
        // A release of the back key reaches the stage but does not lead to an exit.
        stage_->key_up(code);
        return Outcome::key;
      }
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // The stage hears the press before exit is decided, repeats included; its answer matters for
      // the back key alone.
      bool prevented = stage_->key_down(code, alt);
      if (code != stage::key::back) return Outcome::key;
      if (prevented) return Outcome::back_prevented;
      // Key repeat of a held back key does not leave; only a fresh press does.
      if (e.key.repeat) return Outcome::key;
      request_exit();
      return Outcome::exit_requested;
    }
    default:
      return Outcome::none;
  }
}

}  // namespace platform
