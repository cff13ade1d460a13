#pragma once
// The house's protection in a day: the best of the walls and the defenders owned. A sandbag
// level 1..6 counts as its level; a defender of level 1..3 on any post as 7..9 (the levels a
// defender's purchase selects). Whatever is selected in the shop, a day uses the best one, so
// buying something never lowers the protection.
#include <cstdint>

#include "base/game_state.h"

namespace combat {

// The protection level a day's enemy shots meet: 0 with nothing owned, up to 9.
int32_t ochrana(const base::game_state& gs);
// How much less the house takes per shot at a protection level, in per cent (whole numbers,
// rounded): 6.25 a level.
int protection_percent(int32_t level);

}  // namespace combat
