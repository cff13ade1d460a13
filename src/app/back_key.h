#pragma once
// The device's back key (Escape on a desktop): it never leaves the game; in a day or in the
// menu scene it opens that scene's options panel.
#include "base/game_state.h"

namespace app {

// Registers handleKeys for the stage's key-down events.
void register_back_key(base::game_state& gs);

}  // namespace app
