#pragma once
// The HUD families, each in its own file; define_hud calls them in order.
#include "stage/symbol.h"

namespace art::hud {

void define_cursor(stage::Library& lib);  // kurzor and its spread, ring, scope, placement cursor
void define_gun(stage::Library& lib);     // puska, the guns, the arm, the muzzle fire
void define_bars(stage::Library& lib);    // ammo, reload, weapon bar, extras bar, health bar
void define_header(
    stage::Library& lib);  // day buttons, sound toggles, banner, overlay, shade, markers
void define_timers(stage::Library& lib);  // casovac_granat and the strike animations

}  // namespace art::hud
