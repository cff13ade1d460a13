#pragma once
// The launch: the start-up scene "scene_start" and its six frames, then the menu scene's
// frames 1, 5 and 6, which lead into the main menu.
//
//   frame 1  console flag, landscape, low quality, the device kept awake
//   frame 2  the frame rate to come back to, the exit timer, the lifecycle and back-key handlers
//   frame 3  the empty promotional icon, and its fetch
//   frame 4  the advertising service and its four events
//   frame 6  the scene waits for the intro clip, which resumes it when it ends
//
// Then the menu scene: frame 1 passes on to frame 5, the launch defaults; frame 6 is the
// menu's own set-up. Everything above runs once per launch.
#include "base/game_state.h"
#include "platform/services.h"

namespace app {

inline constexpr const char* kStartScene = "scene_start";

// Puts the start-up scene on the stage and runs its first frame; the rest follows frame by
// frame. `gs` and `services` must outlive the launch.
void startup_scene_enter(base::game_state& gs, platform::Services& services);

// Frame 3: `nacitana_ikona` is a new empty picture (kept on the stage under that name, where
// the menu's icon holder looks for it), and the icon is asked for at the configured address.
void loadTulvLogo(base::game_state& gs, platform::Services& services);
// The fetched icon becomes `nacitana_ikona`, centred on its own origin.
void onCompleteHandler(base::game_state& gs, const platform::Picture& picture);

// Frame 4: the advertising service is initialised with the unit identifier (once) and its four
// events are logged.
void init_ad_service(platform::Services& services);
// The debug console's line for the game (`log_console`) and the three requests the game makes
// of the advertising service: `nacitaj_reklamu`,
// `nacitaj_a_ukaz`, `ukaz_reklamu`.
void wire_interstitials(base::game_state& gs, platform::Services& services);

// A tap on the menu's `stranka` opens the maker's page; one handler on the stage serves every
// menu scene built later.
void register_page_button(base::game_state& gs, platform::Services& services);

}  // namespace app
