#pragma once
// Aiming: the cross-hair follows the finger's drag (never jumps to it), the gun is posed
// towards it, and the top band of the screen belongs to the HUD.
#include "base/game_state.h"
#include "stage/events.h"

namespace combat {

// The HUD band: no gunfire starts above this stage y.
constexpr double kHudBand = 150;

// The stage's pointer handlers during a day: move aims, press starts firing, release stops it.
void zamier(base::game_state& gs, stage::Event& e);
void createMouse(base::game_state& gs, stage::Event& e);
void destroyMouse(base::game_state& gs, stage::Event& e);

// One frame of the cursor mode: cross-hair, extra target or sniper view.
void cursor_mode_step(base::game_state& gs);

// Shows the system pointer and hides the cross-hair, or the other way round (the pointer
// stays while the menu scene or the options panel shows).
void myska(base::game_state& gs, bool show_pointer);

// Moves the cross-hair by the finger's movement and poses the gun towards it.
void zamier2(base::game_state& gs);

// Poses the gun (and its arm) towards where the cross-hair stands. A gun that is shown again
// or changed on the bar is posed at once: a fresh gun picture would otherwise hang from the
// top-left corner until the next drag.
void pose_gun(base::game_state& gs);

// Is the event's target a button (or inside one)?
bool is_button(const stage::DisplayObject* target);

}  // namespace combat
