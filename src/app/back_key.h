#pragma once
// The device's back key (Escape on a desktop): it never leaves the game; in a day or in the
// menu scene it opens that scene's options panel. Pressed again while the panel is open, a
// phone's back key shows the panel again; Escape on a desktop closes it, as its close control
// does.
#include "base/game_state.h"
#include "platform/lifecycle.h"

namespace app {

// Registers handleKeys for the stage's key-down events.
void register_back_key(base::game_state& gs, bool phone = platform::Lifecycle::on_phone());

}  // namespace app
