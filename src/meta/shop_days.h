#pragma once
// The shop's day chooser "‹ DAY n ›": its field `lvl` names the day the play control starts,
// and its two arrows step it over the days reached, 1 to the highest day reached (at most the
// last day). It opens on the current day; once the last day is won (the campaign complete) it
// opens on the last day, never on one past it.
#include <cstdint>
#include <string>

#include "base/game_state.h"

namespace meta {

constexpr int32_t kLastDay = 40;

// The highest day reached: the stored day or the current one, whichever is higher, within
// 1 .. the day after the last.
int32_t day_reached(base::game_state& gs);
// The campaign is complete: the last day has been won.
bool campaign_complete(base::game_state& gs);
// The days the chooser offers: 1 .. this.
int32_t last_day_offered(base::game_state& gs);

// The day a text of the field names ("DAY 12" or "12"), or 0.
int32_t day_in_text(const std::string& t);
// The day the chooser shows, or 0 without a shop screen whose chooser was opened.
int32_t day_chosen(base::game_state& gs);
// Shows day `d` (kept within the days offered) on the field and greys out an arrow with no day
// beyond it.
void show_day(base::game_state& gs, int32_t d);
// The arrows: one day earlier, one day later.
void day_earlier(base::game_state& gs);
void day_later(base::game_state& gs);
// Shows the current day (the last day once the campaign is complete) and attaches the arrows.
void open_day_chooser(base::game_state& gs);

}  // namespace meta
