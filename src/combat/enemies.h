#pragma once
// Enemy advance and attack: soldiers and cars creep in from the left, advance, halt near the
// stop line and shoot at the house; grenadiers throw grenades instead.
#include <box2d/box2d.h>

#include <string>

#include "base/game_state.h"
#include "stage/clip.h"

namespace combat {

// The enemy rules of the body walk: one step of a vehicle, a soldier or a thrown grenade.
void car_step(base::game_state& gs, b2Body* body);
void soldier_step(base::game_state& gs, b2Body* body);
void grenade_step(base::game_state& gs, b2Body* body);

// Dresses a man picture (a soldier's or a crew's `chlap`) for a soldier type and keeps its
// animation going.
void nastav_vojaka(base::game_state& gs, stage::Clip* man, int type);

// One enemy shot at the house; `enemy` is the shooter's record.
void vystrelik(base::game_state& gs, const stage::DisplayObject& enemy);

// House damage of one shot by damage unit and wall level, before the whole-number cut.
double house_damage(int unit, int wall_akt);

// The damage unit of an enemy record: vydrz / 100, and a third of that for a car.
int damage_unit(const stage::DisplayObject& enemy);

// The house's health bar shows zdravie.
void update_health_bar(base::game_state& gs);

// The hands of a man picture (the `hand` inside hand_front / hand_back), or null.
stage::Clip* front_hand(const stage::DisplayObject* man);
stage::Clip* back_hand(const stage::DisplayObject* man);

// A soldier's target zone (`ciel`) and head zone (`hlava`), children of his picture, or null:
// from the parts kept with his body.
struct SoldierZones {
  const stage::DisplayObject* ciel = nullptr;
  const stage::DisplayObject* hlava = nullptr;
};
SoldierZones soldier_zones(b2Body* body);
// The same zones as parts of the kept table, one bit each (for fetching them ahead).
uint32_t soldier_zone_parts();

// Moves an enemy body by d world units to the right (a teleport; its angle becomes 0).
void move_enemy(base::game_state& gs, b2Body* body, double d);

}  // namespace combat
