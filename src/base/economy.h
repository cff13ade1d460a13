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

struct economy_field {
  std::string name;
  std::variant<int32_t*, bool*> value;
};
// The 74 economy fields of gs, by name, in store order.
std::vector<economy_field> economy_fields(game_state& gs);

// The kit part of the economy (health, money, bought flags, extras counts, selections) as
// JSON members: "zdravie":1000,"peniaze":0,"w2_kupene":false,... in table order.
std::string economy_kit_json(const game_state& gs);

// Sets one economy field by its name from a decimal whole number (a flag takes 0 or 1).
// Returns "" when done, else why not (an unknown field or a value that is no whole number);
// the state is then unchanged.
std::string set_economy_field(game_state& gs, const std::string& name, const std::string& value);

}  // namespace base
