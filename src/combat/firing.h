#pragma once
// The player's gun: the shot's cadence, damage and recoil, the magazine and the reload.
#include "base/game_state.h"
#include "stage/clip.h"

namespace combat {

// One frame of the reload: completes it when its indicator has run.
void reload_step(base::game_state& gs);
// One frame of the trigger: hold-to-fire of weapons 1..4 and the single shot of weapon 5.
void trigger_step(base::game_state& gs);

// Magazine of a weapon: ammo_pocet1..4, and 1 for the heavy weapon.
int32_t magazine_of(const base::game_state& gs, int weapon);
// Reload time in seconds of weapons 1..4 (2 for the heavy weapon).
double reload_time(const base::game_state& gs, int weapon);

// Damage of one plain shot of weapon 1..4 at spread frame f, in the scope view or not.
int32_t shot_damage(int weapon, int f, bool scope);
// Scatter in pixels of the dirt mark at spread frame f.
int32_t shot_scatter(int f);

// How fast the spread grows at an accuracy level, in spread frames per frame: 1 up to level 30,
// falling evenly to 0.5 at level 100 and no lower.
double spread_rate(int32_t accuracy);
// The accuracy level of weapon 1..5 (`accuracy_pocet1` .. 5), 0 for any other.
int32_t accuracy_of(const base::game_state& gs, int weapon);
// One frame of the spread: while the spread animation plays, it advances at the rate of the
// current weapon's accuracy instead of a whole frame a frame. Runs before the trigger fires.
void spread_step(base::game_state& gs);

// The cross-hair's spread animation (`mc` of `kurzor`), or null.
stage::Clip* spread_clip(const base::game_state& gs);
// The spread frame (1 when the cross-hair has no spread animation).
int spread_frame(const base::game_state& gs);
// A reload is running: the reload indicator stands past its frame 1.
bool reload_running(const base::game_state& gs);
// The extras' (or the heavy blast's) timer animation is running.
bool extras_timer_running(const base::game_state& gs);

// The reload of weapons 1..4, T in seconds.
void start_reload(base::game_state& gs, double T, bool from_empty);

// Fires one shot (kind 0) or applies one blast frame of extra 1..4 (kind 1..4); with the heavy
// weapon the kind is 5. Cadence, magazine, recoil and sound here; the hit is strielaj_hit.
void strielaj(base::game_state& gs, int kind);

}  // namespace combat
