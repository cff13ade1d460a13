#pragma once
// The drawing quality the player chose in the options panel, kept in the store as "kvalita"
// ("low", "middle" or "high"). It is put on the stage wherever a scene starts (the menu, a day),
// so the choice lasts for the rest of the game and the next launch.
#include <string>

#include "base/game_state.h"
#include "stage/stage.h"

namespace base {

// "high" and "middle" by name; anything else is low.
stage::Stage::Quality quality_named(const std::string& name);

// The stored choice onto gs.stage: low while nothing is stored.
void apply_stored_quality(game_state& gs);

}  // namespace base
