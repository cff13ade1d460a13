#pragma once
// Screen shake: the shake holder `zemetras` (a hidden picture of the day scene) is thrown to a
// random offset and glides back to rest; the camera adds its position to the world's origin.
#include "day/game_state.h"

namespace combat {

// Shake the view by up to A pixels each way; a new shake replaces one in progress.
void zatras(day::game_state& gs, int A);

}  // namespace combat
