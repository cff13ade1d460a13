#pragma once
// The art library: every symbol the game drives, built in code.
#include "stage/symbol.h"

namespace art {

// Builds the whole library (all families below).
void build_library(stage::Library& lib);

// One function per family, each in its own files.
void define_scenery(stage::Library& lib);   // kopce*_mc, dom, ruiny, obrana, vreca, hlina, lines
void define_vehicles(stage::Library& lib);  // auto01..04_obj, wheels, wrecks vrak01..04_obj
void define_objects(stage::Library& lib);   // trees, crate, grenade, anchor, lesser pieces
void define_effects(
    stage::Library& lib);  // blood, spark, dust, splinters, head-shot, dirt, explosions
void define_figures(
    stage::Library& lib);              // the man figure chlap, hands, panak01_obj, decor figures
void define_hud(stage::Library& lib);  // cross-hair, gun, bars, indicators, extras timer, banner
void define_panels(
    stage::Library& lib);  // victory, restart, defeat, question, options, shade, overlay
void define_scenes(stage::Library& lib);       // scene_game
void define_demo(stage::Library& lib);         // a few symbols for the engine's demo stage (--demo)
void define_small_clips(stage::Library& lib);  // shadows, glitter, timers, hint arrows, highlights
void define_menu(stage::Library& lib);  // scene_level: main menu, how-to, question, bases, options
void define_startup(stage::Library& lib);  // scene_start with its intro, the game's icon
void define_shop(stage::Library& lib);     // the shop screen vyber_mc, its pages and items

}  // namespace art
