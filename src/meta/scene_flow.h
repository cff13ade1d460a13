#pragma once
// The way between the day scene "scene_game" and the menu scene "scene_level": entering a
// day, leaving it for the shop or the main menu, and the leave-day question.
#include "base/game_state.h"

namespace meta {

// Enters the day scene at its first frame: a fresh scene on the stage and the day set-up for
// the current day. When no day starts (all forty done) the menu scene is entered instead.
void enter_day_scene(base::game_state& gs);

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
// Shows the leave-day question (the in-day "main menu" button) with its three answers.
void reset_otazka_pridi(base::game_state& gs);
// A day whose layout cannot be read: a panel naming the file and the fault, with the ways
// out to the main menu and the shop, instead of an empty field.
void day_error_pridi(base::game_state& gs, const std::string& message);
// Closes the question without any effect.
void no_nev_click2(base::game_state& gs);

}  // namespace meta
