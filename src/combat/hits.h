#pragma once
// The second half of a shot: what the hit zone touches loses life, falls, bleeds or breaks.
#include <box2d/box2d.h>

#include "base/game_state.h"

namespace combat {

// Applies one shot (kind 0), one blast frame of an extra (kinds 1..4) or of the heavy weapon
// (kind 5), with its damage and its scatter in pixels, to every body under the hit zone.
void strielaj_hit(base::game_state& gs, int kind, int damage, int scatter);

}  // namespace combat

namespace combat {

// One shot on its way through the world.
struct Shot {
  int kind = 0;
  int damage = 0;
  bool plain = false;    // a gun shot: kind 0 with a weapon below 5
  stage::Rect zone;      // the hit zone's bounds on the stage
  stage::Point at;       // where effects appear, in world units
  bool hit = false;      // an enemy or a ragdoll part was hit
  bool killed = false;   // a man was killed: the shot hits nothing more
  stage::ObjectPtr man;  // the man whose ragdoll the kill makes

  // Do the zone and o's bounds on the stage overlap? Most pictures lie far from the zone: a
  // quick look (surely_misses) answers for them without measuring them exactly.
  bool overlaps(const stage::DisplayObject& o) const {
    return !surely_misses(o) && zone.intersects(o.stage_bounds());
  }
  // True only where o's bounds on the stage surely miss the zone. o's own bounds are carried as
  // a box through its transform, then through its parent's global matrix: a box that holds the
  // exact bounds, with room to spare for the rounding of the exact sums. False (no quick
  // answer) for numbers out of the ordinary (not finite, or huge).
  bool surely_misses(const stage::DisplayObject& o) const;
  // The same for two pictures of one parent at once (their boxes united).
  bool both_surely_miss(const stage::DisplayObject& a, const stage::DisplayObject& b) const;
};

// The first rule of the hit table that matches body b (nothing once the shot has killed).
void apply_hit_rules(base::game_state& gs, Shot& s, b2Body* b);

// The wreck and crew of a destroyed car, by its type: the car shows its wrecked frame and its
// wreck is made; a car with a crew has it dressed and thrown out, and `man` gets the driver
// whose ragdoll is still to be made. Returns whether a man was killed (types 1 and 4).
bool wreck_car(base::game_state& gs, b2Body* b, stage::DisplayObject& car, stage::ObjectPtr& man);

// Life taken from an enemy of endurance vydrz by damage D.
double life_loss(int damage, double vydrz);

}  // namespace combat
