#include "meta/scene_flow.h"

#include "day/day_scene.h"
#include "day/outcome.h"
#include "meta/music_rules.h"
#include "meta/options_panel.h"
#include "meta/saved_progress.h"
#include "meta/shop_scene.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;
using base::report;
using base::scene_child;
using base::whole;

namespace {

constexpr const char* kMenuScene = "scene_level";

// Leaving a day: a click, the options panel gone, then the day's one tear-down.
void leave_the_day(game_state& gs) {
  gs.sound->play("zvuk_click", gs.transform2);
  if (gs.options_menu) gs.options_menu->remove_from_parent();
  day::leave_day(gs);
}

}  // namespace

stage::ObjectPtr menu_scene(const game_state& gs) {
  return gs.stage ? gs.stage->child(kMenuScene) : nullptr;
}

stage::ObjectPtr current_scene(const game_state& gs) {
  return gs.scene_name == kMenuScene ? menu_scene(gs) : gs.scene;
}

void follow_day(game_state& gs) {
  using base::FlowEvent;
  base::FlowEvents& f = gs.flow;
  f.listen(FlowEvent::day_won, "save_won_day", [&gs] { save_won_day(gs, gs.levelka); });
  f.listen(FlowEvent::day_lost, "save_levelik", [&gs] { save_levelik(gs, gs.levelka); });
  f.listen(FlowEvent::pause_asked, "options_menu_pridi", [&gs] { options_menu_pridi(gs); });
  f.listen(FlowEvent::leave_for_shop, "shop_click2", [&gs] { shop_click2(gs); });
  f.listen(FlowEvent::leave_for_main_menu, "main_menu_click", [&gs] { main_menu_click(gs); });
  f.listen(FlowEvent::no_day_left, "menu_scene_enter", [&gs] { menu_scene_enter(gs); });
  f.listen(FlowEvent::effects_toggled, "prepni_efekty", [&gs] { prepni_efekty(gs); });
  f.listen(FlowEvent::music_toggled, "prepni_hudbu", [&gs] { prepni_hudbu(gs); });
}

void main_menu_click(game_state& gs) {
  // 1.-3. Input and loop off, a click, the options panel gone; 4. the economy falls back to the
  // last save and the day left is stored.
  const bool in_a_day = gs.scene != nullptr;
  leave_the_day(gs);
  if (in_a_day) {
    prepni_melodia2(gs, false);
    prepni_melodia1(gs, true);
    load_nastavenie(gs);
    save_levelik(gs, gs.levelka);
  }
  // 5. Back to the main menu.
  gs.menucko = 1;
  menu_scene_enter(gs);
}

void shop_click(game_state& gs) {
  shop_click2(gs);
}

void shop_click2(game_state& gs) {
  // From the main menu's options the shop brings its own music, as the play button's way
  // does; a day's music plays on into the shop.
  const bool from_menu = !gs.scene && gs.scene_name == kMenuScene;
  leave_the_day(gs);
  if (from_menu) {
    prepni_melodia1(gs, false);
    prepni_melodia2(gs, true);
  }
  gs.menucko = 2;
  menu_scene_enter(gs);
}

void no_nev_click2(game_state& gs) {
  auto root = current_scene(gs);
  if (auto q = root ? root->child("otazka") : nullptr) {
    q->set_x(1600);
    q->set_visible(false);
  }
}

}  // namespace meta
