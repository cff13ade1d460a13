#pragma once
// Explosions (an effect only: they push and damage nothing) and the score event.
#include "base/game_state.h"

namespace world {

// An explosion of kind 1 or 2 at world (x, y).
void vybuch(base::game_state& gs, double x, double y, int kind);

// Something worth points happened: the day's bonus text goes away.
void skore(base::game_state& gs, double x, double y, double points);

}  // namespace world
