/*
 * Turns key events into two held-key flags in the game state, and starts a reload on the first
 * accepted press of the reload key.
 */
#include "combat/keyboard.h"

#include "combat/firing.h"
#include "stage/clip.h"

namespace combat {

using base::game_state;
using base::scene_child;

void key_pressed(game_state& gs, stage::Event& e) {
  if (e.key_code == kKeyReload) {
    auto naboje = scene_child(gs, "naboje");
    auto* shown = naboje ? naboje->as_clip() : nullptr;
    auto puska = scene_child(gs, "puska");
    const int w = gs.weapon_akt;
    // press_r stays set until the key is released, so repeated press events while it is held start
    // no second reload.
    if (shown && shown->current_frame() < 80 && !gs.press_r && w >= 1 && w <= 4 && puska &&
        puska->visible()) {
      gs.press_r = true;
      combat::start_reload(gs, combat::reload_time(gs, w), false);
    }
  } else if (e.key_code == kKeyScope) {
    gs.press_space = true;
  }
}

void key_released(game_state& gs, stage::Event& e) {
  if (e.key_code == kKeyReload)
    gs.press_r = false;
  else if (e.key_code == kKeyScope)
    gs.press_space = false;
}

}  // namespace combat
