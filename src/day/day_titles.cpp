/*
 * Holds the day titles and the lines that announce new enemies, and looks both up by day number. A
 * day without an entry gives an empty string, which hints_start takes as a sign to show no
 * callout.
 */
#include "day/day_titles.h"

namespace day {

namespace {

// Day d is at index d - 1. The array size is fixed, so a dropped title would leave a null pointer
// at the end, which day_title must not turn into a string.
constexpr const char* kTitles[40] = {
    "QUIET MORNING",     "MORE OF THEM",       "VETERANS",       "A LONG LINE",
    "THE FIRST CAR",     "CRATES BY THE ROAD", "MARKSMEN",       "THE RUSH",
    "GRENADIERS",        "THE BARRICADE",      "A CALM EVENING", "HEDGE SNIPERS",
    "OFFICERS",          "THE MOTOR POOL",     "DUSK RUSH",      "A BREATHER",
    "GRENADE WEATHER",   "CRAWLERS",           "THE LAST LIGHT", "THE TANK",
    "AFTER THE TANK",    "WHITE SNIPERS",      "THE CARRIER",    "WINTER RUSH",
    "THE VANGUARD",      "A STILL MORNING",    "GRENADE STORM",  "ARMOUR AND INFANTRY",
    "THE LONG NIGHT",    "THE COLUMN",         "THE CALM AFTER", "EYES IN THE DARK",
    "STORM RUSH",        "IRON ON THE ROAD",   "BREAKING POINT", "A LULL",
    "FIRE FROM THE SKY", "STEEL RAIN",         "THE LAST RUSH",  "THE LAST STAND",
};

}  // namespace

// Keep first_day unique, as the lookup stops at its first match. \xC2\xB7 is a middle dot in
// UTF-8; the space after it ends the hex escape.
const EnemyCallout kEnemyCallouts[] = {
    {"vojak2", 2, "NEW: CORPORALS \xC2\xB7 they duck once they halt"},
    {"vojak3", 3, "NEW: VETERANS \xC2\xB7 half as tough again as a rifleman"},
    {"auto1", 5, "NEW: LIGHT CAR \xC2\xB7 armoured, its gunner hits twice as hard"},
    {"vojak4", 7, "NEW: MARKSMEN \xC2\xB7 crawl in low and hit twice as hard"},
    {"vojak5", 9, "NEW: GRENADIERS \xC2\xB7 their grenades go over any wall"},
    {"auto2", 10, "NEW: ARMOURED CAR \xC2\xB7 tough, and a burst of five a shot"},
    {"vojak6", 13, "NEW: OFFICERS \xC2\xB7 three times as tough and as deadly"},
    {"vojak7", 18, "NEW: CRAWLERS \xC2\xB7 tough men who creep up with grenades"},
    {"auto3", 20, "NEW: TANK \xC2\xB7 the hardest hitter: save an extra for it"},
    {"auto4", 23, "NEW: CARRIER \xC2\xB7 three men jump out when it breaks"},
};
// Counted here because the header's declaration carries no array size.
const int kEnemyCalloutCount = int(sizeof kEnemyCallouts / sizeof kEnemyCallouts[0]);

// Day 13 reads index 12, "OFFICERS"; days 0 and 41 give "".
std::string day_title(int day) {
  return day >= 1 && day <= 40 ? kTitles[day - 1] : "";
}

std::string new_enemy_line(int day) {
  for (const EnemyCallout& c : kEnemyCallouts)
    if (c.first_day == day) return c.line;
  return "";
}

}  // namespace day
