#pragma once
// What the day tells the player as it starts: its title under the day banner ("DAY 13 ·
// OFFICERS"), and on the first day an enemy kind comes, one line naming it and what it does.
#include <string>

namespace day {

// The title of day 1..40 in capitals, "" for any other day.
std::string day_title(int day);

// An enemy kind as the layouts name it ("vojak6", "auto3"), the first day it comes, and the
// line that names it and says what it does.
struct EnemyCallout {
  const char* kind;
  int first_day;
  const char* line;
};
// Every kind after the first day's riflemen, in the order they come.
extern const EnemyCallout kEnemyCallouts[];
extern const int kEnemyCalloutCount;

// The line of the enemy kind that comes first on `day`, or "" (the first day has its own
// teaching hints).
std::string new_enemy_line(int day);

}  // namespace day
