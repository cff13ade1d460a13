#include "day/pending_steps.h"

#include "day/world_object.h"

// Each of these holds its place until the real rule is written elsewhere in the game: they
// are weak definitions, so a definition of the same function in another file replaces them
// at link time without touching this one.
#define PENDING __attribute__((weak))

namespace day {

PENDING void defenders_step(game_state&, int) {}
PENDING void extras_timer_step(game_state&) {}

}  // namespace day
