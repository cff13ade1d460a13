#pragma once
// Screen shake: the shake holder `zemetras` (a hidden picture of the day scene) is thrown to a
// random offset and glides back to rest; the camera adds its position to the world's origin.
#include "base/game_state.h"

namespace world {

// Shake the view by up to A pixels each way; a new shake replaces one in progress.
void zatras(base::game_state& gs, int A);

}  // namespace world
