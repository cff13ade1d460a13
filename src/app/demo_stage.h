#pragma once
// The engine's demo stage (--demo), built from the art library's demo symbols.
#include <cstdint>

#include "stage/stage.h"
#include "stage/symbol.h"

namespace app {

// Fills the stage (the library must outlive it). The seed places the clouds and the blasts.
void build_demo_stage(stage::Stage& s, const stage::Library& lib, uint64_t seed);

}  // namespace app
