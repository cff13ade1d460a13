#pragma once
// The weapon bar and the in-day HUD.
#include <string>

#include "base/game_state.h"
#include "stage/events.h"

namespace combat {

// Lays out the HUD of a day: both bars, above the world.
void nakresli(base::game_state& gs);
// A bar button: the pointer over it, off it, and a click that picks its weapon or extra.
void zbrane_vyznac(base::game_state& gs, stage::Event& e);
void zbrane_odznac(base::game_state& gs, stage::Event& e);
void zbrane_vyber(base::game_state& gs, stage::Event& e);

// Lays out the weapon bar: owned weapons from x 100, highest number first, weapon 1 last.
void lay_out_weapon_bar(base::game_state& gs);
// Lays out the extras bar: extras in stock from x 160, with their counts.
void lay_out_extras_bar(base::game_state& gs);

// The extras bar back at rest (no extra shown as chosen): once the armed extra is disarmed.
void unchoose_extras(base::game_state& gs);

// A count text read as a whole number (0 when it holds none).
int32_t count_of(const std::string& text);

}  // namespace combat
