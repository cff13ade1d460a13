// What a day tells as it starts: a title for every day, and the line on each enemy kind on the
// very day the layouts first bring it.
#include "day/day_titles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

TEST(DayTitles, EveryDayHasOneAndNoOtherDay) {
  for (int d = 1; d <= 40; ++d) EXPECT_FALSE(day::day_title(d).empty()) << d;
  EXPECT_EQ(day::day_title(13), "OFFICERS");
  EXPECT_EQ(day::day_title(0), "");
  EXPECT_EQ(day::day_title(41), "");
}

TEST(DayTitles, EachNewEnemyKindIsNamedOnTheDayItFirstComes) {
  // The first day of every enemy kind, as the layouts have it.
  std::map<std::string, int> first;
  for (int d = 1; d <= 40; ++d) {
    std::ifstream in(kDays + "/day" + std::to_string(d) + ".txt");
    ASSERT_TRUE(in) << d;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string name;
      words >> name;
      for (const char* kind : {"obj_vojak0", "obj_auto0"})
        if (name.rfind(kind, 0) == 0)
          first.emplace(name.substr(4, name.size() - 6) + name.back(), d);
    }
  }
  ASSERT_EQ(first.at("vojak1"), 1);
  first.erase("vojak1");  // the first day teaches aiming instead
  std::map<std::string, int> told;
  for (int i = 0; i < day::kEnemyCalloutCount; ++i)
    told[day::kEnemyCallouts[i].kind] = day::kEnemyCallouts[i].first_day;
  EXPECT_EQ(told, first);
  for (const auto& [kind, d] : first) EXPECT_FALSE(day::new_enemy_line(d).empty()) << kind;
  EXPECT_EQ(day::new_enemy_line(1), "");
  EXPECT_EQ(day::new_enemy_line(4), "");
}

}  // namespace
