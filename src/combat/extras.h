#pragma once
// The extras bought in the shop: their timer, the strikes and the strikes' explosions.
#include "base/game_state.h"

namespace combat {

// One frame of the extras' timer. The extras do nothing in a day yet; the loop already calls
// this at its place.
void extras_timer_step(base::game_state& gs);

}  // namespace combat
