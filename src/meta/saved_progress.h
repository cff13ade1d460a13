#pragma once
// Saved progress: the economy fields copied to and from the store "tank" under their own names.
#include "base/game_state.h"
#include "platform/store.h"

namespace meta {

// The game's store; an in-memory one is made when the app gave none.
platform::Store& store(base::game_state& gs);

// Writes every economy field into the key of its own name, then flushes.
void save_nastavenie(base::game_state& gs);
// Sets every economy field from its key; an absent key gives 0 or false.
void load_nastavenie(base::game_state& gs);

// Stores the current day as `levelik` and flushes.
void save_levelik(base::game_state& gs, int32_t day);

}  // namespace meta
