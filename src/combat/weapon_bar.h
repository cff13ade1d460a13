#pragma once
// The weapon bar and the in-day HUD. day::nakresli (the HUD lay-out), day::zbrane_vyber (a
// click on a bar button), day::zbrane_vyznac and day::zbrane_odznac (its highlight) are
// declared in day/pending_steps.h and defined in weapon_bar.cpp.
#include <string>

#include "day/game_state.h"

namespace combat {

// Lays out the weapon bar: owned weapons from x 100, highest number first, weapon 1 last.
void lay_out_weapon_bar(day::game_state& gs);
// Lays out the extras bar: extras in stock from x 160, with their counts.
void lay_out_extras_bar(day::game_state& gs);

// A count text read as a whole number (0 when it holds none).
int32_t count_of(const std::string& text);

}  // namespace combat
