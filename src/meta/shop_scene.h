#pragma once
// The shop's and the store's part of entering the menu scene, and the shop screen's way in
// from the main menu and back.
#include "base/game_state.h"
#include "stage/display_object.h"

namespace meta {

// What every entry of the menu scene does with the store and the economy: health below 0
// becomes 0, the store start-up, the healing fee (from the money the store gave), the total
// score (shown in `skorko.skorko2` of the scene when it has one) and the volumes.
void menu_store_steps(base::game_state& gs, stage::DisplayObject& scene);

// Opens the shop on the menu scene: from the main menu the menu track gives way to the shop
// track; the landscape's front picture goes; a fresh `vyber` from the art library stands at
// (0, 0) in the place of the old one, with its controls attached, `lvl` showing the current
// day, then the refresh. Without the picture in the library nothing is shown. A fresh screen
// each time: after a new game this gives back the prices and the locks of what was owned
// before (the refresh alone only ever shows the owned look).
void levelky_prid(base::game_state& gs, stage::DisplayObject& scene);

// The shop's controls, its play control `playko` and its main-menu button included. Attaching
// twice has no further effect.
void attach_shop_controls(base::game_state& gs);
// One control of the shop: the hover sound over it, and on a click the click sound, then `fn`.
void shop_control(base::game_state& gs, const stage::ObjectPtr& b, const char* name,
                  void (*fn)(base::game_state&));

// The header toggles and the page button: in the shop they make room for its menu button at
// the top right; on the main menu they stand in the corner.
void header_beside_shop(base::game_state& gs, bool shop);

// The shop's main-menu button: both tracks stop (the shop track's place is kept), the shop
// moves out of sight above the screen and the main menu shows.
void vyber_prec(base::game_state& gs);

}  // namespace meta
