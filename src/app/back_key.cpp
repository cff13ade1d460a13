#include "app/back_key.h"

#include "meta/options_panel.h"

namespace app {

namespace {

void handleKeys(base::game_state& gs, stage::Event& e, bool phone) {
  if (e.key_code != stage::key::back) return;
  e.prevent_default();  // the back key never closes the game
  bool in_scene = gs.scene_name == "scene_game" || gs.scene_name == "scene_level";
  if (!in_scene || !gs.options_menu) return;
  // Already open (a second press, or the pause button before it): Escape closes it.
  if (gs.options_menu->parent() && !phone) {
    meta::close1_click(gs);
    return;
  }
  gs.sound->play("zvuk_click", gs.transform2);
  meta::options_menu_pridi(gs);
}

}  // namespace

void register_back_key(base::game_state& gs, bool phone) {
  if (!gs.stage) return;
  gs.stage->on(stage::EventType::key_down, "handleKeys",
               [&gs, phone](stage::Event& e) { handleKeys(gs, e, phone); });
}

}  // namespace app
