/*
 * Checks the zone sweep against a plain loop over the zones, so the tables and random crowds need
 * no expected values of their own. A set of rectangles is added, swept once and then only asked:
 * first by each zone about the others, then by rectangles outside the set. A zone leaves itself
 * out by the address it was added under, so the vector must not change between the sweep and the
 * questions.
 */
#include "base/zone_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using stage::Rect;

// The answer the sweep must give: every zone but the asker's tried in turn.
bool each_in_turn(const std::vector<Rect>& zones, const Rect& r, int except) {
  for (size_t i = 0; i < zones.size(); ++i)
    if (int(i) != except && r.intersects(zones[i])) return true;
  return false;
}

// Each zone is keyed by its address in the caller's vector, so the parameter has to stay a
// reference: keys taken from a copy would not match the ones asked with later.
base::ZoneSweep swept(const std::vector<Rect>& zones) {
  base::ZoneSweep s;
  for (const Rect& z : zones) s.add(&z, z);
  s.sweep();
  return s;
}

// Every zone asks about itself (excluded) and a few outsiders ask about the lot.
void expect_same_answers(const std::vector<Rect>& zones, const std::vector<Rect>& outsiders) {
  const base::ZoneSweep s = swept(zones);
  // Leaving out goes by address, not by value: of three equal rectangles, each must still find the
  // other two.
  for (size_t i = 0; i < zones.size(); ++i)
    EXPECT_EQ(s.overlaps(zones[i], &zones[i]), each_in_turn(zones, zones[i], int(i)))
        << "zone " << i << " at " << zones[i].x << "," << zones[i].y;
  for (const Rect& r : outsiders)
    EXPECT_EQ(s.overlaps(r, nullptr), each_in_turn(zones, r, -1)) << "outsider at " << r.x;
}

TEST(ZoneSweep, SameAnswersAsEachInTurnOnPlacements) {
  // Nan compares false with everything, and the zone at -inf with width inf ends at -inf + inf,
  // which is nan too, so such edges have no place in a sorted order.
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<Rect> zones, outsiders;
  } cases[] = {
      {"none", {}, {{0, 0, 5, 5}}},
      {"alone", {{0, 0, 10, 30}}, {{10, 30, 1, 1}, {10.001, 0, 1, 1}}},
      {"side by side, edges touching", {{0, 0, 10, 30}, {10, 0, 10, 30}, {20.5, 0, 10, 30}}, {}},
      {"one on top of the other, touching",
       {{0, 0, 10, 30}, {0, 30, 10, 30}, {0, 60.1, 10, 5}},
       {}},
      {"corners touching", {{0, 0, 10, 10}, {10, 10, 10, 10}, {-10, -10, 10, 10}}, {}},
      {"same place, same size (ties)", {{5, 5, 9, 32}, {5, 5, 9, 32}, {5, 5, 9, 32}}, {}},
      {"same left edge, apart in height", {{5, 0, 9, 10}, {5, 20, 9, 10}, {5, 40, 9, 10}}, {}},
      {"a wide zone reaching far right over narrow ones",
       {{-500, 0, 1000, 5}, {400, 0, 2, 5}, {499, 6, 2, 5}, {600, 0, 1, 1}},
       {{500, 5, 0.5, 0.5}, {500.01, 0, 1, 1}}},
      {"flat lines (zero width or zero height) still overlap; a point box does not",
       {{3, 0, 0, 10}, {0, 5, 10, 0}, {20, 20, 0, 0}, {20, 20, 1, 1}},
       {{3, 0, 0, 0}, {19, 19, 1, 1}}},
      {"far from the origin", {{1e9, 0, 9, 30}, {1e9 + 9, 0, 9, 30}, {-1e12, 0, 1, 1}}, {}},
      {"edges that do not order",
       {{nan, 0, 10, 10}, {0, 0, nan, 10}, {inf, 0, 1, 1}, {-inf, 0, inf, 10}, {5, 5, 1, 1}},
       {{nan, 0, 1, 1}, {0, 0, inf, 1}, {100, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_same_answers(c.zones, c.outsiders);
  }
}

TEST(ZoneSweep, SameAnswersAsEachInTurnOnACrowdedLine) {
  // Soldiers' zones on a few rows, many touching or sharing edges: whole-pixel places make ties.
  std::mt19937 rng(3);
  for (int round = 0; round < 20; ++round) {
    std::vector<Rect> zones, outsiders;
    const int n = 10 + round * 15;
    for (int i = 0; i < n; ++i) {
      const double w = std::uniform_int_distribution<int>(0, 12)(rng);
      const double h = std::uniform_int_distribution<int>(0, 40)(rng);
      // Left edges run from -25 to 300 in halves; the rows lie 30 apart, so a zone taller than 30
      // reaches into the next row.
      const double x = std::uniform_int_distribution<int>(-50, 600)(rng) * 0.5;
      const double y = std::uniform_int_distribution<int>(0, 3)(rng) * 30.0;
      zones.push_back({x, y, w, h});
    }
    // These span heights 15 to 16, so only zones of the first row that are taller than 15 can meet
    // them.
    for (int i = 0; i < 10; ++i)
      outsiders.push_back({std::uniform_int_distribution<int>(-60, 620)(rng) * 0.5, 15, 1, 1});
    expect_same_answers(zones, outsiders);
  }
}

TEST(ZoneSweep, ClearForgetsEveryZone) {
  base::ZoneSweep s;
  const Rect a{0, 0, 10, 10};
  s.add(&a, a);
  s.sweep();
  EXPECT_TRUE(s.overlaps({5, 5, 1, 1}, nullptr));
  EXPECT_FALSE(s.overlaps({5, 5, 1, 1}, &a));
  s.clear();
  s.sweep();
  EXPECT_FALSE(s.overlaps({5, 5, 1, 1}, nullptr));
}

}  // namespace
