/*
 * Swaps a fresh day scene onto the stage and runs the panels that lead out of it. enter_day_scene
 * clears away the level scene and the old day before day_setup fills the new one. The panels do
 * not change screens themselves: their buttons raise a flow event, or just close the question, and
 * the code that handles the flow does the rest.
 */
#include "day/day_scene.h"

#include "day/outcome.h"
#include "day/running_day.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace day {

using base::FlowEvent;
using base::game_state;
using base::scene_child;

void enter_day_scene(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  if (auto m = st->child("scene_level")) m->remove_from_parent();
  if (gs.scene) gs.scene->remove_from_parent();
  const stage::Library* lib = gs.library;
  gs.scene = lib && lib->has("scene_game")
                 ? std::static_pointer_cast<stage::DisplayObject>(lib->make("scene_game"))
                 : stage::DisplayObject::make();
  gs.scene->set_name("scene_game");
  st->add_child(gs.scene);
  // resetuj empties the scene through gs.scene, so that pointer is dropped only afterwards. The
  // event comes last, once the failed day is off the stage.
  if (!day_setup(gs)) {
    resetuj(gs);
    gs.scene->remove_from_parent();
    gs.scene = nullptr;
    gs.flow.raise(FlowEvent::no_day_left);
  }
}

void reset_otazka_pridi(game_state& gs) {
  auto q = scene_child(gs, "otazka");
  if (!q) return;
  gs.scene->set_child_index(q.get(), gs.scene->num_children() - 1);
  q->set_visible(true);
  q->set_x(385);
  auto bind = [&](const char* child, const char* name, std::function<void()> fn) {
    // A button the panel lacks is skipped. The callbacks hold gs by reference, so it must outlive
    // the panel.
    if (auto b = q->child(child))
      b->on(stage::EventType::click, name, [fn = std::move(fn)](stage::Event&) { fn(); });
  };
  bind("yes_nev", "main_menu_click", [&gs] { gs.flow.raise(FlowEvent::leave_for_main_menu); });
  bind("no_nev", "no_nev_click2", [&gs] { otazka_prec(gs); });
  bind("cancel_nev", "no_nev_click2", [&gs] { otazka_prec(gs); });
}

void otazka_prec(game_state& gs) {
  if (auto q = scene_child(gs, "otazka")) {
    // The panel is both parked at 1600 and hidden; reset_otazka_pridi undoes both.
    q->set_x(1600);
    q->set_visible(false);
  }
}

void day_error_pridi(game_state& gs, const std::string& message) {
  if (!gs.scene || !gs.library || !gs.library->has("day_error_mc")) return;
  // Nothing of the day runs; the pause panel stays shut, its restart would fail the same way.
  day_input_off(gs);
  gs.options_menu = nullptr;
  // The game's own `kurzor` is hidden just below, so the system pointer takes over for the panel's
  // buttons.
  if (gs.stage) gs.stage->set_system_pointer_visible(true);
  for (const char* hidden : {"kurzor", "puska"})
    if (auto o = scene_child(gs, hidden)) o->set_visible(false);
  auto panel = gs.library->make("day_error_mc");
  panel->set_name("day_error");
  panel->set_position(400, 260);
  if (auto t = panel->child("text"); t && t->as_text()) t->as_text()->set_text(message);
  auto bind = [&](const char* child, const char* name, FlowEvent e) {
    // The event is captured by value, since the parameter is gone once bind returns.
    if (auto b = panel->child(child))
      b->on(stage::EventType::click, name, [&gs, e](stage::Event&) { gs.flow.raise(e); });
  };
  bind("main_menu_nev", "main_menu_click", FlowEvent::leave_for_main_menu);
  bind("shop_nev", "shop_click", FlowEvent::leave_for_shop);
  gs.scene->add_child(panel);
}

}  // namespace day
