#pragma once
// Aiming: the cross-hair follows the finger's drag (never jumps to it), the gun is posed
// towards it, and the top band of the screen belongs to the HUD. The stage handlers
// (day::zamier, day::createMouse, day::destroyMouse) and day::cursor_mode_step are declared
// in day/pending_steps.h and defined in aim.cpp.
#include "day/game_state.h"
#include "stage/events.h"

namespace combat {

// The HUD band: no gunfire starts above this stage y.
constexpr double kHudBand = 150;

// Shows the system pointer and hides the cross-hair, or the other way round (the pointer
// stays while the menu scene or the options panel shows).
void myska(day::game_state& gs, bool show_pointer);

// Moves the cross-hair by the finger's movement and poses the gun towards it.
void zamier2(day::game_state& gs);

// Is the event's target a button (or inside one)?
bool is_button(const stage::DisplayObject* target);

}  // namespace combat
