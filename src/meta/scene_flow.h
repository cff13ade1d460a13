#pragma once
// The way between the day scene "scene_game" and the menu scene "scene_level": starting a day
// from the shop, leaving it for the shop or the main menu, and what the day raises on the way.
#include "base/game_state.h"

namespace meta {

// Makes the screen flow follow what the day raises (base/flow_events.h): the saves of a day won
// or lost, the pause panel, the ways to the shop and the main menu, the end of the forty days,
// the day's sound switches. Any number of calls: the listeners are registered once.
void follow_day(base::game_state& gs);

// Enters the menu scene "scene_level" (meta/menu_scene.h has its screens): the store, the
// sounds' volumes and the header toggles, a fresh options panel, then the main menu
// (`menucko` 1) or the shop under the fading shade (`menucko` 2).
void menu_scene_enter(base::game_state& gs);
// The menu scene on the stage, or null.
stage::ObjectPtr menu_scene(const base::game_state& gs);
// The scene the game shows: the menu scene or the day scene.
stage::ObjectPtr current_scene(const base::game_state& gs);
// Starts the current day from the menu scene (the shop's `lvl` field, when it holds a day
// number, names another day).
void hraj(base::game_state& gs);

// Leaves a running day (or the defeat panel) for the main menu: the economy falls back to the
// last save and the day left is stored.
void main_menu_click(base::game_state& gs);
// Leaves for the shop, keeping the economy as it is.
void shop_click(base::game_state& gs);
void shop_click2(base::game_state& gs);
// Closes the question without any effect.
void no_nev_click2(base::game_state& gs);

}  // namespace meta
