#pragma once
// SDL key codes to the stage's key codes (stage/events.h); 0 for keys the stage does not know.
#include <SDL_keycode.h>

namespace app {

int stage_key(SDL_Keycode k);

}  // namespace app
