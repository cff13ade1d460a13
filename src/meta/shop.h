#pragma once
// The shop: buying, selecting, upgrading and healing over the economy fields, and the refresh
// that makes the shop screen `vyber` show them. Every operation reads the screen of the menu
// scene; without one it changes the economy only where its rule does not need the screen.
#include <string>

#include "base/game_state.h"
#include "stage/display_object.h"

namespace meta {

// The shop screen `vyber` of the menu scene, or null.
stage::ObjectPtr shop_screen(const base::game_state& gs);
// An item of the shop (`w1` .. `w5` on `weapons`, `l1` .. `l9` on `walls`, `e1` .. `e4` on
// `extras`), or null.
stage::ObjectPtr shop_item(const base::game_state& gs, const std::string& item);
// The price written in an item's `dolar` text; a text that is no whole number counts as 0.
int32_t shop_price(const base::game_state& gs, const std::string& item);

// The healing fee: a tenth of the money, cut to a whole number.
void vypocitaj_poplatok(base::game_state& gs);

// A press on an item's buy button (`buy`, or `buy1` .. `buy3` of the defenders).
void kupuj(base::game_state& gs, const std::string& item, const std::string& button);
// A press on an item's select control.
void oznac(base::game_state& gs, const std::string& item);
// Selects an item by its name and refreshes the screen.
void nastav_ok(base::game_state& gs, const std::string& item);
// A press on `ammo_btn`, `accuracy_btn` or `reload_btn`: quality "ammo", "accuracy", "reload".
void vylepsuj(base::game_state& gs, const std::string& quality);
// A press on `medic_btn`: 200 more house health for the fee.
void medic_pridaj(base::game_state& gs);
// Makes the screen show the economy, for the given (current) money.
void nastav_vyber(base::game_state& gs, int32_t money);

// Pointer over a tab: that tab panel in front of the other two.
void weapons_dopredu(base::game_state& gs);
void walls_dopredu(base::game_state& gs);
void extras_dopredu(base::game_state& gs);

// Attaches every control of the shop screen (presses, tab hovers, the hover and click
// sounds). Attaching twice has no further effect.
void spusti_listenery_vyber(base::game_state& gs);

}  // namespace meta
