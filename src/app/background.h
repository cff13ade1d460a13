#pragma once
// The app in the background and back: losing the window's focus (or being minimised, or sent
// to the background on a phone) halts the game and mutes it, and starts a five-minute exit
// timer; coming back resumes it at the game's frame rate. Five minutes away ends the app.
#include "base/game_state.h"
#include "platform/services.h"

namespace app {

// The exit timer `casovac_vypnutia` and the activate/deactivate handlers on the services'
// lifecycle (one call per launch).
void register_lifecycle(base::game_state& gs, platform::Services& services);

void handleActivate(base::game_state& gs, platform::Services& services);
void handleDeactivate(base::game_state& gs, platform::Services& services);
// The exit timer's completion: exituj.
void sayBye(base::game_state& gs, platform::Services& services);
// "exitujem" on the console, then the app ends (the shell's loop stops and the game closes as
// when its window is closed).
void exituj(platform::Services& services);

}  // namespace app
