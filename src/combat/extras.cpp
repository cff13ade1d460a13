#include "combat/extras.h"

namespace combat {

void extras_timer_step(base::game_state&) {}

}  // namespace combat
