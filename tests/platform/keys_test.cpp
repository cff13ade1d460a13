// SDL keys reach the stage with the stage's own codes.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/lifecycle.h"
#include "stage/events.h"

namespace {

TEST(Keys, SdlKeysMapToStageCodes) {
  namespace key = stage::key;
  // Several SDL keys may share one stage code: keypad digits land on the digit row and keypad
  // Enter on Enter. Letters take the capital's character code, so z gives 90, and 9 gives 57. Caps
  // Lock has no stage code, which is reported as 0.
  struct Case {
    SDL_Keycode sdl;
    int code;
  } cases[] = {{SDLK_a, key::a},
               {SDLK_r, key::r},
               {SDLK_z, 90},
               {SDLK_0, key::digit0},
               {SDLK_9, 57},
               {SDLK_KP_0, key::digit0},
               {SDLK_KP_7, 55},
               {SDLK_F11, key::f11},
               {SDLK_F1, 112},
               {SDLK_RETURN, key::enter},
               {SDLK_KP_ENTER, key::enter},
               {SDLK_ESCAPE, key::back},  // Escape is the back key on a desktop
               {SDLK_SPACE, key::space},
               {SDLK_LEFT, key::left},
               {SDLK_DOWN, key::down},
               {SDLK_BACKSPACE, key::backspace},
               {SDLK_AC_BACK, key::back},
               {SDLK_CAPSLOCK, 0}};
  // The key's name goes into the message, so a failing row can be told apart.
  for (auto& c : cases) EXPECT_EQ(platform::stage_key_code(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

}  // namespace
