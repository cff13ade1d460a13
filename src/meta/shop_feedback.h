#pragma once
// How the shop answers the player: its buttons and tabs light up under the pointer, REPAIR
// looks off when it cannot heal, a locked item says what it still needs ("NEED $1,360"), and
// the first visit with no money says how money is earned.
#include <cstdint>
#include <string>

#include "base/game_state.h"

namespace meta {

// What a locked item needs on top of the money: "NEED $1,360"; "LOCKED" when it needs nothing
// more (money equal to the price).
std::string need_text(int32_t price, int32_t money);

// Whether REPAIR can heal now: the house below full health and more money than the fee.
bool repair_possible(const base::game_state& gs, int32_t money);

// The pointer's light on every button and tab of the shop screen. Attaching twice has no
// further effect.
void shop_hover_on(base::game_state& gs);

// Brings the screen's answers up to date for the given (current) money: REPAIR's look, the
// locks' needs and the first visit's word. The refresh of the shop calls it.
void shop_feedback(base::game_state& gs, int32_t money);

}  // namespace meta
