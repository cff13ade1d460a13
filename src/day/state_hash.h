#pragma once
// A fingerprint of a running game: two runs with the same hash at a frame are in the same
// state there, down to the last bit of every body (for proving a replay exact).
#include <cstdint>

#include "base/game_state.h"

namespace day {

uint64_t state_hash(const base::game_state& gs);

}  // namespace day
