#pragma once
// The economy as one table: every field the player's progress is made of, in store order.
// The game state declares its fields from it, the store copies them under their own names,
// the state dump prints the kit part and the count is checked here.
//
// Each entry is X(kind, name), kind `whole` (a 32-bit whole number) or `flag`.
#include <cstdint>

namespace base {

using economy_whole = int32_t;
using economy_flag = bool;

}  // namespace base

// What the player owns: health, money, what is bought, how many extras, what is selected.
#define HOLDOUT_ECONOMY_KIT(X) \
  X(whole, zdravie)            \
  X(whole, peniaze)            \
  X(flag, w2_kupene)           \
  X(flag, w3_kupene)           \
  X(flag, w4_kupene)           \
  X(flag, w5_kupene)           \
  X(flag, l1_kupene)           \
  X(flag, l2_kupene)           \
  X(flag, l3_kupene)           \
  X(flag, l4_kupene)           \
  X(flag, l5_kupene)           \
  X(flag, l6_kupene)           \
  X(flag, l7_kupene1)          \
  X(flag, l8_kupene1)          \
  X(flag, l9_kupene1)          \
  X(flag, l7_kupene2)          \
  X(flag, l8_kupene2)          \
  X(flag, l9_kupene2)          \
  X(flag, l7_kupene3)          \
  X(flag, l8_kupene3)          \
  X(flag, l9_kupene3)          \
  X(whole, e1_kupene)          \
  X(whole, e2_kupene)          \
  X(whole, e3_kupene)          \
  X(whole, e4_kupene)          \
  X(whole, weapon_akt)         \
  X(whole, wall_akt)           \
  X(whole, extra_akt)

// One upgrade value for each of the five weapons: stem1 .. stem5.
#define HOLDOUT_ECONOMY_PER_WEAPON(X, stem) \
  X(whole, stem##1) X(whole, stem##2) X(whole, stem##3) X(whole, stem##4) X(whole, stem##5)

// The upgrades: for ammo, accuracy and reload the level, its increase and the next price.
#define HOLDOUT_ECONOMY_UPGRADES(X)                 \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_pocet)         \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_prirastok)     \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_cena)          \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_pocet)     \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_prirastok) \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_cena)      \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_pocet)       \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_prirastok)   \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_cena)

// The progress the menu's score box shows: the pay of every day won, added up.
#define HOLDOUT_ECONOMY_PROGRESS(X) X(whole, zarobene)

#define HOLDOUT_ECONOMY_FIELDS(X) \
  HOLDOUT_ECONOMY_KIT(X) HOLDOUT_ECONOMY_UPGRADES(X) HOLDOUT_ECONOMY_PROGRESS(X)

namespace base {

#define HOLDOUT_ECONOMY_COUNT_ONE(kind, name) +1
inline constexpr int kEconomyFieldCount = 0 HOLDOUT_ECONOMY_FIELDS(HOLDOUT_ECONOMY_COUNT_ONE);
#undef HOLDOUT_ECONOMY_COUNT_ONE
static_assert(kEconomyFieldCount == 74, "the store keeps 74 economy keys");

}  // namespace base
