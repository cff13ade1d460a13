#pragma once
// The two explosions: `vybuch_mc` (a vehicle, a grenade) and the bigger `vybuch_mc2` (the house).
#include "stage/symbol.h"

namespace art {

void define_explosions(stage::Library& lib);

}  // namespace art
