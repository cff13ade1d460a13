#pragma once
// The app in the background and back: losing the window's focus (or being minimised, or sent
// to the background on a phone) halts the game and mutes it; coming back resumes it at the
// game's frame rate. On a phone a five-minute exit timer runs meanwhile, and five minutes away
// end the app; a desktop has no such timer: its game waits for the player however long.
#include "base/game_state.h"
#include "platform/lifecycle.h"
#include "platform/services.h"

namespace app {

// The activate/deactivate handlers on the services' lifecycle, and on a phone the exit timer
// `casovac_vypnutia` (one call per launch).
void register_lifecycle(base::game_state& gs, platform::Services& services,
                        bool phone = platform::Lifecycle::on_phone());

void handleActivate(base::game_state& gs, platform::Services& services);
void handleDeactivate(base::game_state& gs, platform::Services& services);
// The exit timer's completion: exituj.
void sayBye(base::game_state& gs, platform::Services& services);
// "exitujem" on the console, then the app ends (the shell's loop stops and the game closes as
// when its window is closed).
void exituj(platform::Services& services);

}  // namespace app
