#pragma once
// The object catalogue: every named object of the game (the anchor, enemies, trees, wrecks,
// grenades, the crate and the hit effects). Collision shapes come from marker children of
// the object's picture.
#include <box2d/box2d.h>

#include <string>

#include "base/game_state.h"

namespace world {

// Creates the object `name` at world (x, y) with the angle; returns its body (null for a
// name outside the catalogue).
b2Body* objekt(base::game_state& gs, double x, double y, double angle, const std::string& name);

// Endurance of soldier types 1..7 and vehicle types 1..4.
int soldier_vydrz(int type);
int vehicle_vydrz(int type);

}  // namespace world
