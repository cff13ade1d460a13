#include "meta/scene_flow.h"

#include "meta/music_rules.h"
#include "meta/outcome.h"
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

// Steps 1 to 3 of leaving a day: input and loop off, a click, the options panel gone.
void leave_day_input(game_state& gs) {
  meta::day_input_off(gs);
  gs.sound->play("zvuk_click", gs.transform2);
  if (gs.options_menu) gs.options_menu->remove_from_parent();
}

// Clears the day: every joint, body and picture, and the scene itself.
void clear_day(game_state& gs) {
  if (!gs.scene) return;
  meta::resetuj(gs);
  gs.scene->remove_from_parent();
  gs.scene = nullptr;
}

}  // namespace

stage::ObjectPtr menu_scene(const game_state& gs) {
  return gs.stage ? gs.stage->child(kMenuScene) : nullptr;
}

stage::ObjectPtr current_scene(const game_state& gs) {
  return gs.scene_name == kMenuScene ? menu_scene(gs) : gs.scene;
}

void enter_day_scene(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  if (auto m = menu_scene(gs)) m->remove_from_parent();
  if (gs.scene) gs.scene->remove_from_parent();
  const stage::Library* lib = gs.library;
  gs.scene = lib && lib->has("scene_game")
                 ? std::static_pointer_cast<stage::DisplayObject>(lib->make("scene_game"))
                 : stage::DisplayObject::make();
  gs.scene->set_name("scene_game");
  st->add_child(gs.scene);
  // The day's loop sits above the screens: its set-up comes through the state. A state that
  // was never given the loop starts no day.
  if (!gs.run_day_setup) report(gs, "no day loop attached: the day does not start");
  if (!gs.run_day_setup || !gs.run_day_setup(gs)) {
    clear_day(gs);
    menu_scene_enter(gs);
  }
}

void main_menu_click(game_state& gs) {
  // 1.-3. Input and loop off, a click, the options panel gone.
  leave_day_input(gs);
  // 4. The economy falls back to the last save; the day left is stored.
  if (gs.scene) {
    clear_day(gs);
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
  leave_day_input(gs);
  // From the main menu's options the shop brings its own music, as the play button's way
  // does; a day's music plays on into the shop.
  if (!gs.scene && gs.scene_name == kMenuScene) {
    prepni_melodia1(gs, false);
    prepni_melodia2(gs, true);
  }
  clear_day(gs);
  gs.menucko = 2;
  menu_scene_enter(gs);
}

void day_error_pridi(game_state& gs, const std::string& message) {
  if (!gs.scene || !gs.library || !gs.library->has("day_error_mc")) return;
  // Nothing of the day runs; the pause panel stays shut, its restart would fail the same way.
  day_input_off(gs);
  gs.options_menu = nullptr;
  if (gs.stage) gs.stage->set_system_pointer_visible(true);
  for (const char* hidden : {"kurzor", "puska"})
    if (auto o = base::scene_child(gs, hidden)) o->set_visible(false);
  auto panel = gs.library->make("day_error_mc");
  panel->set_name("day_error");
  panel->set_position(400, 260);
  if (auto t = panel->child("text"); t && t->as_text()) t->as_text()->set_text(message);
  auto bind = [&](const char* child, const char* name, void (*fn)(game_state&)) {
    if (auto b = panel->child(child))
      b->on(stage::EventType::click, name, [&gs, fn](stage::Event&) { fn(gs); });
  };
  bind("main_menu_nev", "main_menu_click", main_menu_click);
  bind("shop_nev", "shop_click", shop_click);
  gs.scene->add_child(panel);
}

void no_nev_click2(game_state& gs) {
  auto root = current_scene(gs);
  if (auto q = root ? root->child("otazka") : nullptr) {
    q->set_x(1600);
    q->set_visible(false);
  }
}

}  // namespace meta

namespace meta {

void reset_otazka_pridi(game_state& gs) {
  auto q = scene_child(gs, "otazka");
  if (!q) return;
  gs.scene->set_child_index(q.get(), gs.scene->num_children() - 1);
  q->set_visible(true);
  q->set_x(385);
  auto bind = [&](const char* child, const char* name, std::function<void()> fn) {
    if (auto b = q->child(child))
      b->on(stage::EventType::click, name, [fn = std::move(fn)](stage::Event&) { fn(); });
  };
  bind("yes_nev", "main_menu_click", [&gs] { meta::main_menu_click(gs); });
  bind("no_nev", "no_nev_click2", [&gs] { meta::no_nev_click2(gs); });
  bind("cancel_nev", "no_nev_click2", [&gs] { meta::no_nev_click2(gs); });
}

}  // namespace meta
