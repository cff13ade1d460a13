#pragma once
// The first day's teaching hints, in the bonus text under the HUD: how to aim and fire until
// the first kill (or 8 s), then once, when the magazine first runs low, how to reload and use
// the scope. They never cover the scope view and later days show none.
#include "base/game_state.h"

namespace day {

inline constexpr const char* kAimHint = "DRAG TO AIM  \xC2\xB7  HOLD TO FIRE";
inline constexpr const char* kReloadHint = "R RELOADS  \xC2\xB7  SPACE: SCOPE";

// At the day's set-up: day 1 starts with the aiming hint; a day that brings a new kind of enemy
// starts with the line that names it (6 s); every other day with none.
void hints_start(base::game_state& gs);
// Once per frame, after the day's rules.
void hints_step(base::game_state& gs);

}  // namespace day
