#pragma once
// The keys of a day: R reloads (once per press), space holds the scope view.
#include "base/game_state.h"
#include "stage/events.h"

namespace combat {

constexpr int kKeyReload = 82;  // R
constexpr int kKeyScope = 32;   // space

void key_pressed(base::game_state& gs, stage::Event& e);
void key_released(base::game_state& gs, stage::Event& e);

}  // namespace combat
