#pragma once
// The economy fields: their starting values and the table that names each one (the store
// keeps a copy of every field under its own name). The fields themselves are listed once, in
// day/economy_table.h.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/game_state.h"

namespace base {

// Starting values of the economy: health 1000, no money, nothing bought, weapon 1 active,
// and each weapon's upgrade levels, steps and prices. Also clears the last reward.
void povodne_nastavenie(game_state& gs);

// The range an economy field is held in (economy_table.h gives each one and why).
struct economy_range {
  int32_t lo = 0, hi = 0;
};
// The ranges by field name: economy_bounds::peniaze.
namespace economy_bounds {
#define HOLDOUT_ECONOMY_RANGE(kind, name, lo, hi) inline constexpr economy_range name{lo, hi};
HOLDOUT_ECONOMY_FIELDS(HOLDOUT_ECONOMY_RANGE)
#undef HOLDOUT_ECONOMY_RANGE
}  // namespace economy_bounds

// `v` cut toward zero and brought into `r` (NaN is the low end): every sum the game makes of
// an economy value goes through here, so money saturates instead of overflowing.
int32_t bounded(economy_range r, double v);

struct economy_field {
  std::string name;
  std::variant<int32_t*, bool*> value;
  economy_range range;
};
// The 74 economy fields of gs, by name, in store order.
std::vector<economy_field> economy_fields(game_state& gs);

// The kit part of the economy (health, money, bought flags, extras counts, selections) as
// JSON members: "zdravie":1000,"peniaze":0,"w2_kupene":false,... in table order.
std::string economy_kit_json(const game_state& gs);

// Brings every economy field into its range.
void clamp_economy(game_state& gs);

// Sets one economy field by its name from a decimal whole number (a flag takes 0 or 1).
// Returns "" when done, else why not (an unknown field, a value that is no whole number or
// one outside the field's range); the state is then unchanged.
std::string set_economy_field(game_state& gs, const std::string& name, const std::string& value);

}  // namespace base
