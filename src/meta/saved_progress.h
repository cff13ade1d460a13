#pragma once
// Saved progress: the store "tank" and what the game keeps in it. The economy fields are
// copied to and from the store under their own names; the day reached, the 24 day-score
// slots and the three settings live beside them.
#include <string>

#include "base/game_state.h"
#include "platform/store.h"

namespace meta {

// The game's store; an in-memory one is made when the app gave none.
platform::Store& store(base::game_state& gs);

// Writes the store's file; a save that failed (or a damaged file replaced at start-up) is told
// to the player once, in a line at the foot of the screen.
void flush_store(base::game_state& gs);
void tell_store_notice(base::game_state& gs);

// Writes every economy field into the key of its own name, then flushes.
void save_nastavenie(base::game_state& gs);
// Sets every economy field from its key; an absent key gives 0 or false.
void load_nastavenie(base::game_state& gs);

// A won day's save: the economy and the day reached, written to the file in one go, so that a
// crash can never keep the new money with the old day (and pay the day twice).
void save_won_day(base::game_state& gs, int32_t day);

// Stores the day as `levelik` unless a higher day is stored (the highest day reached stays),
// and flushes. A won day's save keeps the highest day the same way.
void save_levelik(base::game_state& gs, int32_t day);

// The store's part of entering the menu scene, up to the day-1 reset: opens the store (the
// one the app handed over, else one in memory), fills an empty store as on a first run, takes
// the stored day and economy on the first entry since launch, and while day 1 is not won puts
// the economy back to its starting values, in memory and in the store.
void store_start_up(base::game_state& gs);

// The sum of the 24 day-score slots, kept in `celkove_skore`, and its text for the menu's
// score clip: "score total:\n" and the number.
int32_t spocitaj_skore(base::game_state& gs);
std::string skore_text(int32_t total);
// The menu's score box: the days won and the pay they brought, "12 DAYS WON\n$23,480 EARNED".
std::string progress_text(int32_t days_won, int32_t earned);
// The days won so far: the day reached less one, at most all forty.
int32_t days_won(int32_t levelka);

// The volumes from the stored settings: music `hudba`, effects `efekty`, quiet 0.3 x effects.
void volumes_from_store(base::game_state& gs);

// A new game, the store's side: day slots 0, `levelik` 1 (flushed), the score recomputed, the
// current day 1 with its clock at 0, the starting economy saved. The settings stay.
void reset_progress(base::game_state& gs);
// Its last step, once the menu has moved to the shop: no money, in memory and in the store.
void reset_progress_money(base::game_state& gs);

}  // namespace meta
