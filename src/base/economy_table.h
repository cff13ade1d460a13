#pragma once
// The economy as one table: every field the player's progress is made of, in store order.
// The game state declares its fields from it, the store copies them under their own names,
// the state dump prints the kit part and the count is checked here.
//
// Each entry is X(kind, name, lo, hi): kind `whole` (a 32-bit whole number) or `flag`, and the
// range the value is held in. A value from the store or the command line, and every sum the
// game makes of one, is brought into its range (a flag's is 0..1). The figures:
//   health 0..1200: below 1000 the shop heals 200 at a time, so 1199 is the most it reaches;
//   money, prices and the pay earned in all 0..2,000,000,000: far beyond what the days pay, well
//   inside 32 bits, so
//     a sum of two never overflows;
//   extras counts 0..1,000,000: one per purchase, more than anyone buys;
//   the active weapon 1..5, wall 0..9 (0 none, 1..6 sandbags, 7..9 defenders), extra 0..4;
//   upgrade levels 0..130 and increases 0..30: an upgrade happens only below level 100 and
//     the largest increase is 30.
#include <cstdint>

namespace base {

using economy_whole = int32_t;
using economy_flag = bool;

// The most money the player can hold (and the dearest price).
inline constexpr int32_t kMoneyMost = 2'000'000'000;

}  // namespace base

// What the player owns: health, money, what is bought, how many extras, what is selected.
#define HOLDOUT_ECONOMY_KIT(X)     \
  X(whole, zdravie, 0, 1200)       \
  X(whole, peniaze, 0, kMoneyMost) \
  X(flag, w2_kupene, 0, 1)         \
  X(flag, w3_kupene, 0, 1)         \
  X(flag, w4_kupene, 0, 1)         \
  X(flag, w5_kupene, 0, 1)         \
  X(flag, l1_kupene, 0, 1)         \
  X(flag, l2_kupene, 0, 1)         \
  X(flag, l3_kupene, 0, 1)         \
  X(flag, l4_kupene, 0, 1)         \
  X(flag, l5_kupene, 0, 1)         \
  X(flag, l6_kupene, 0, 1)         \
  X(flag, l7_kupene1, 0, 1)        \
  X(flag, l8_kupene1, 0, 1)        \
  X(flag, l9_kupene1, 0, 1)        \
  X(flag, l7_kupene2, 0, 1)        \
  X(flag, l8_kupene2, 0, 1)        \
  X(flag, l9_kupene2, 0, 1)        \
  X(flag, l7_kupene3, 0, 1)        \
  X(flag, l8_kupene3, 0, 1)        \
  X(flag, l9_kupene3, 0, 1)        \
  X(whole, e1_kupene, 0, 1000000)  \
  X(whole, e2_kupene, 0, 1000000)  \
  X(whole, e3_kupene, 0, 1000000)  \
  X(whole, e4_kupene, 0, 1000000)  \
  X(whole, weapon_akt, 1, 5)       \
  X(whole, wall_akt, 0, 9)         \
  X(whole, extra_akt, 0, 4)

// One upgrade value for each of the five weapons: stem1 .. stem5.
#define HOLDOUT_ECONOMY_PER_WEAPON(X, stem, lo, hi) \
  X(whole, stem##1, lo, hi)                         \
  X(whole, stem##2, lo, hi)                         \
  X(whole, stem##3, lo, hi) X(whole, stem##4, lo, hi) X(whole, stem##5, lo, hi)

// The upgrades: for ammo, accuracy and reload the level, its increase and the next price.
#define HOLDOUT_ECONOMY_UPGRADES(X)                           \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_pocet, 0, 130)           \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_prirastok, 0, 30)        \
  HOLDOUT_ECONOMY_PER_WEAPON(X, ammo_cena, 0, kMoneyMost)     \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_pocet, 0, 130)       \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_prirastok, 0, 30)    \
  HOLDOUT_ECONOMY_PER_WEAPON(X, accuracy_cena, 0, kMoneyMost) \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_pocet, 0, 130)         \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_prirastok, 0, 30)      \
  HOLDOUT_ECONOMY_PER_WEAPON(X, reload_cena, 0, kMoneyMost)

// The progress the menu's score box shows: the pay of every day won, added up.
#define HOLDOUT_ECONOMY_PROGRESS(X) X(whole, zarobene, 0, kMoneyMost)

#define HOLDOUT_ECONOMY_FIELDS(X) \
  HOLDOUT_ECONOMY_KIT(X) HOLDOUT_ECONOMY_UPGRADES(X) HOLDOUT_ECONOMY_PROGRESS(X)

namespace base {

#define HOLDOUT_ECONOMY_COUNT_ONE(kind, name, ...) +1
inline constexpr int kEconomyFieldCount = 0 HOLDOUT_ECONOMY_FIELDS(HOLDOUT_ECONOMY_COUNT_ONE);
#undef HOLDOUT_ECONOMY_COUNT_ONE
static_assert(kEconomyFieldCount == 74, "the store keeps 74 economy keys");

}  // namespace base
