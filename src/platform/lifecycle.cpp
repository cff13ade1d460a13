#include "platform/lifecycle.h"

#include "stage/stage.h"

namespace platform {

int stage_key_code(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return stage::key::a + int(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return stage::key::digit0 + int(key - SDLK_0);
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return stage::key::back;
    case SDLK_BACKSPACE:
      return stage::key::backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return stage::key::enter;
    case SDLK_SPACE:
      return stage::key::space;
    case SDLK_LEFT:
      return stage::key::left;
    case SDLK_UP:
      return stage::key::up;
    case SDLK_RIGHT:
      return stage::key::right;
    case SDLK_DOWN:
      return stage::key::down;
    case SDLK_F11:
      return stage::key::f11;
    default:
      return 0;
  }
}

void Lifecycle::keep_awake() {
  SDL_DisableScreenSaver();
}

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
        stage_->key_up(code);
        return Outcome::key;
      }
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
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
