#pragma once
// The economy fields: their starting values and the table that names each one (the store
// keeps a copy of every field under its own name).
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
// The 73 economy fields of gs, by name, in a fixed order.
std::vector<economy_field> economy_fields(game_state& gs);

}  // namespace base
