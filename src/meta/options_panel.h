#pragma once
// The options panel (in a day it is the pause panel: the day stands still while it shows),
// its toggles, and the two header toggles for effects and music.
#include "day/game_state.h"

namespace meta {

// Opens the panel of the current scene; in a day the frame rate becomes 0.
void options_menu_pridi(day::game_state& gs);
// close1 and resume1: the panel goes, the day's input comes back unless the day is lost, and
// the frame rate is 24 again.
void close1_click(day::game_state& gs);
void sound_effects_click(day::game_state& gs);
void music_click(day::game_state& gs);
// The drawing quality: "low", "middle" or "high".
void quality_click(day::game_state& gs, const std::string& which);

// Sets the three volume factors from the effects and music switches.
void set_volumes(day::game_state& gs, bool effects, bool music);

}  // namespace meta
