#include "day/pending_steps.h"

// Steps of the loop whose rules come with the house defenders and the extras. They hold their
// place in the loop until then; whoever writes the rule replaces the body here (or moves the
// function to its own file and deletes it from this one).

namespace day {

void defenders_step(game_state&, int) {}
void extras_timer_step(game_state&) {}

}  // namespace day
