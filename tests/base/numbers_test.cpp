/*
 * Checks the number helpers against fixed cases, the standard library and a twin generator, then
 * the reset of the game's economy. The reset is run on a state that was changed beforehand, and
 * its result is read back by field name through the list of economy fields.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/economy.h"
#include "base/game_state.h"

namespace {

TEST(Whole, CutsTowardZeroAndStaysIn32Bits) {
  // Values out of range stop at the nearest limit and NaN gives 0. The lowest int is written as a
  // subtraction because 2147483648 does not fit an int before the minus applies.
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.9, 2},         {-2.9, -2},         {-0.5, 0},
               {640.0, 640},     {1e12, 2147483647}, {-1e12, -2147483647 - 1},
               {std::nan(""), 0}};
  for (auto c : cases) EXPECT_EQ(base::whole(c.in), c.out) << c.in;
}

// Bit for bit what std::round gives: halves and the doubles beside them, signed zeros, whole
// numbers around 2^52 and 2^53, the largest double, the infinities and NaN, and a sweep.
TEST(RoundHalfAway, GivesWhatTheLibraryGives) {
  const double huge = std::numeric_limits<double>::max(), inf = INFINITY;
  std::vector<double> in = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            1e-300,
                            -1e-300,
                            4503599627370495.5,
                            -4503599627370495.5,
                            4503599627370496.0,
                            9007199254740993.0,
                            huge,
                            -huge,
                            inf,
                            -inf,
                            std::nan("")};
  for (double v : {0.5, 1.5, 2.5, 1e6 + 0.5}) {
    // The neighbours just below and just above each half, where adding 0.5 and cutting can round
    // the wrong way.
    in.push_back(std::nextafter(v, 0.0)), in.push_back(std::nextafter(v, 10 * v));
    in.push_back(-std::nextafter(v, 0.0)), in.push_back(-std::nextafter(v, 10 * v));
  }
  // Covers about -1250 to 1250 in sixteenths; the small extra term shifts values off the exact
  // halves, as i = 8 gives 0.5000008.
  for (int i = -20000; i <= 20000; ++i) in.push_back(i * 0.0625 + i * 1e-7);
  for (double v : in) {
    const double mine = base::round_half_away(v), theirs = std::round(v);
    // Compares bytes because == would take -0.0 for 0.0 and would never accept NaN.
    EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << v;
  }
}

TEST(Random, SameSeedSameGameAndWholeDrawsCoverTheirRange) {
  base::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Both generators must make the same calls in the same order; one extra draw on either side
    // would put them out of step.
    const double r = a.real();
    ASSERT_EQ(r, b.real());
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const int w = a.below(20);
    ASSERT_EQ(w, b.below(20));
    seen.insert(w);
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 19);
}

TEST(StartingValues, EveryWeaponRowAndTheRestOfTheEconomy) {
  base::game_state gs;
  // Values are dirtied first, so a reset that skips one of these fields shows up.
  gs.peniaze = 5000;
  gs.w3_kupene = true;
  gs.l8_kupene2 = true;
  gs.e2_kupene = 4;
  gs.weapon_akt = 3;
  gs.zdravie = 12;
  gs.peniaze_level = 900;
  base::povodne_nastavenie(gs);
  // One row per weapon, with columns in the order of the stems below: ammo_cena1 is 90 and
  // reload_cena5 is 200.
  const int32_t table[5][9] = {{30, 20, 90, 50, 20, 110, 30, 20, 120},
                               {40, 16, 160, 44, 16, 190, 34, 24, 140},
                               {40, 14, 180, 41, 14, 210, 41, 26, 160},
                               {50, 12, 200, 38, 12, 230, 48, 28, 180},
                               {100, 10, 220, 35, 10, 250, 15, 30, 200}};
  std::map<std::string, int32_t> got;
  std::set<std::string> names;
  for (auto& f : base::economy_fields(gs)) {
    names.insert(f.name);
    // The variant holds a pointer into gs, and get_if returns a pointer to that, hence the two
    // dereferences.
    if (auto* i = std::get_if<int32_t*>(&f.value)) got[f.name] = **i;
    if (auto* b = std::get_if<bool*>(&f.value)) {
      EXPECT_FALSE(**b) << f.name;
    }
  }
  // A set, so two fields sharing a name would lower the count.
  EXPECT_EQ(names.size(), 74u);
  const char* stems[9] = {"ammo_pocet",     "ammo_prirastok",     "ammo_cena",
                          "accuracy_pocet", "accuracy_prirastok", "accuracy_cena",
                          "reload_pocet",   "reload_prirastok",   "reload_cena"};
  for (int w = 0; w < 5; ++w)
    for (int i = 0; i < 9; ++i) {
      const std::string key = stems[i] + std::to_string(w + 1);
      // at() throws on a missing name, which fails the test instead of comparing with a default 0.
      EXPECT_EQ(got.at(key), table[w][i]) << key;
    }
  EXPECT_EQ(gs.zdravie, 1000);
  EXPECT_EQ(gs.peniaze, 0);
  EXPECT_EQ(gs.peniaze_level, 0);
  EXPECT_EQ(gs.e2_kupene, 0);
  EXPECT_EQ(gs.weapon_akt, 1);
}

}  // namespace
