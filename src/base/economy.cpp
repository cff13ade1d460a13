/*
 * Resets, lists, clamps, prints and sets the economy fields of a game_state. The reset, the
 * clamping and the setter all walk the list from economy_fields, so a new table entry reaches them
 * without further code. That list holds pointers into the given state and must not outlive it. The
 * JSON text is expanded from the kit part of the table alone.
 */
#include "base/economy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <type_traits>

#include "base/numbers.h"

namespace base {

void povodne_nastavenie(game_state& gs) {
  // Everything unset first: no money, nothing bought, no extras, nothing selected.
  std::map<std::string, int32_t*> whole_fields;
  for (auto& f : economy_fields(gs)) {
    std::visit([](auto* p) { *p = {}; }, f.value);
    if (auto* i = std::get_if<int32_t*>(&f.value)) whole_fields[f.name] = *i;
  }
  gs.zdravie = 1000;
  gs.weapon_akt = 1;
  // Not in the economy table, so the loop above does not reach it.
  gs.peniaze_level = 0;
  // Each weapon's upgrades, in the order level, increase, price for ammo, accuracy and reload.
  // Weapon 1 has its own values; weapons 2..5 follow one rule in their number n.
  const char* stems[9] = {"ammo_pocet",     "ammo_prirastok",     "ammo_cena",
                          "accuracy_pocet", "accuracy_prirastok", "accuracy_cena",
                          "reload_pocet",   "reload_prirastok",   "reload_cena"};
  // Indexed by weapon number; entries 0 and 1 are fillers, as weapon 1 keeps the values set in the
  // loop.
  const int32_t ammo_level[6] = {0, 0, 40, 40, 50, 100};
  const int32_t reload_base[6] = {0, 0, 40, 50, 60, 30};
  for (int32_t n = 1; n <= 5; ++n) {
    int32_t values[9] = {30, 20, 90, 50, 20, 110, 30, 20, 120};
    if (n > 1) {
      // Weapon 3, for example, gets ammo 40, 14, 180, accuracy 41, 14, 210 and reload 41, 26, 160.
      const int32_t rule[9] = {ammo_level[n], 20 - 2 * n,   120 + 20 * n,           50 - 3 * n,
                               20 - 2 * n,    150 + 20 * n, reload_base[n] - 3 * n, 20 + 2 * n,
                               100 + 20 * n};
      std::copy(std::begin(rule), std::end(rule), std::begin(values));
    }
    // at() throws if a stem and number name no whole field, so a renamed table entry shows up at
    // once.
    for (int i = 0; i < 9; ++i) *whole_fields.at(stems[i] + std::to_string(n)) = values[i];
  }
}

std::vector<economy_field> economy_fields(game_state& gs) {
  std::vector<economy_field> f;
  f.reserve(kEconomyFieldCount);
#define HOLDOUT_ECONOMY_ENTRY(kind, name, lo, hi) f.push_back({#name, &gs.name, {lo, hi}});
  HOLDOUT_ECONOMY_FIELDS(HOLDOUT_ECONOMY_ENTRY)
#undef HOLDOUT_ECONOMY_ENTRY
  return f;
}

std::string economy_kit_json(const game_state& gs) {
  std::string out;
  // Writes a comma before all members but the first and adds no outer braces; the caller supplies
  // those.
  auto member = [&out](const char* name, auto v) {
    if (!out.empty()) out += ',';
    out += '"';
    out += name;
    out += "\":";
    if constexpr (std::is_same_v<decltype(v), bool>)
      out += v ? "true" : "false";
    else
      out += std::to_string(v);
  };
#define HOLDOUT_ECONOMY_MEMBER(kind, name, ...) member(#name, gs.name);
  HOLDOUT_ECONOMY_KIT(HOLDOUT_ECONOMY_MEMBER)
#undef HOLDOUT_ECONOMY_MEMBER
  return out;
}

int32_t bounded(economy_range r, double v) {
  // NaN has to be caught before the conversion, as it has no whole value to clamp.
  if (std::isnan(v)) return r.lo;
  return std::clamp(whole(v), r.lo, r.hi);
}

void clamp_economy(game_state& gs) {
  // Flags are skipped: a bool cannot leave 0..1.
  for (auto& f : economy_fields(gs))
    if (auto* i = std::get_if<int32_t*>(&f.value)) **i = std::clamp(**i, f.range.lo, f.range.hi);
}

std::string set_economy_field(game_state& gs, const std::string& name, const std::string& value) {
  for (auto& f : economy_fields(gs)) {
    if (f.name != name) continue;
    // Parsed as 64 bits, so a number too big for the 32-bit field can still be compared with the
    // range and gets the range message. Text left over, as in "12a", is refused.
    int64_t n = 0;
    const char* end = value.data() + value.size();
    auto [p, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || p != end)
      return "the value of " + name + " must be a whole number, not '" + value + "'";
    if (auto* b = std::get_if<bool*>(&f.value)) {
      if (n != 0 && n != 1) return name + " is a flag: 0 or 1, not '" + value + "'";
      **b = n == 1;
    } else if (n < f.range.lo || n > f.range.hi) {
      return name + " goes from " + std::to_string(f.range.lo) + " to " +
             std::to_string(f.range.hi) + ", not '" + value + "'";
    } else {
      *std::get<int32_t*>(f.value) = int32_t(n);
    }
    return "";
  }
  return "no economy field is named '" + name + "'";
}

}  // namespace base
