#pragma once
// The options panel (in a day it is the pause panel: the day stands still while it shows),
// its toggles, and the two header toggles for effects and music.
#include "base/game_state.h"
#include "stage/events.h"

namespace meta {

// Opens the panel of the current scene; in a day the frame rate becomes 0.
void options_menu_pridi(base::game_state& gs);
// close1 and resume1: the panel goes, the day's input comes back unless the day is lost, and
// the frame rate is 24 again.
void close1_click(base::game_state& gs);
void sound_effects_click(base::game_state& gs);
void music_click(base::game_state& gs);
// The drawing quality: "low", "middle" or "high".
void quality_click(base::game_state& gs, const std::string& which);

// The header toggles of a day: the icon plays towards its new state.
void prepni_efekty(base::game_state& gs);
void prepni_hudbu(base::game_state& gs);

// Sets the three volume factors from the effects and music switches.
void set_volumes(base::game_state& gs, bool effects, bool music);

}  // namespace meta
