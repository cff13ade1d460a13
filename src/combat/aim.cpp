#include "combat/aim.h"

#include <algorithm>

#include "base/picture_names.h"
#include "combat/extras.h"
#include "combat/firing.h"
#include "stage/clip.h"
#include "stage/stage.h"

using namespace base::picture_names;

namespace combat {

using base::game_state;
using base::scene_child;
using base::whole;

namespace {

// Puts `o` directly above (offset 1) or below (offset 0) `ref` among the scene's children.
void place_next_to(game_state& gs, const stage::ObjectPtr& o, const stage::ObjectPtr& ref,
                   bool above) {
  if (!gs.scene || !o || !ref || o == ref) return;
  auto& last = gs.last_restacked;
  if (last.scene == gs.scene.get() && last.version == gs.scene->children_version() &&
      last.o == o.get() && last.ref == ref.get() && last.above == above)
    return;
  const int io = gs.scene->child_index(o.get()), ir = gs.scene->child_index(ref.get());
  if (io < 0 || ir < 0) return;
  // The index is taken in the list without `o`.
  const int r = io < ir ? ir - 1 : ir;
  const int to = std::clamp(above ? r + 1 : r, 0, gs.scene->num_children() - 1);
  // Mostly it stands there already: restacking it in place would change nothing but make the
  // scene's kept names, bounds and lists of clips count as stale.
  if (to != io) gs.scene->set_child_index(o.get(), to);
  last = {gs.scene.get(), gs.scene->children_version(), o.get(), ref.get(), above};
}

void show_child(const stage::ObjectPtr& parent, const stage::Name& name, bool v) {
  if (!parent) return;
  if (auto c = parent->child(name)) c->set_visible(v);
}

}  // namespace

bool is_button(const stage::DisplayObject* t) {
  for (; t && t->parent(); t = t->parent())
    if (t->button_mode()) return true;
  return false;
}

void myska(game_state& gs, bool show_pointer) {
  const bool panel = gs.options_menu && gs.options_menu->stage();
  const bool pointer = show_pointer || gs.scene_name == "scene_level" || panel;
  if (gs.stage) gs.stage->set_system_pointer_visible(pointer);
  if (auto kurzor = scene_child(gs, kKurzorName)) kurzor->set_visible(!pointer);
}

void zamier2(game_state& gs) {
  auto kurzor = scene_child(gs, kKurzorName);
  if (!kurzor || !gs.stage) return;
  // 1. The aim follows the pointer by the drag's offset.
  gs.mousexx = whole(gs.stage->mouse_x() - gs.rozdiel_x);
  gs.mouseyy = whole(gs.stage->mouse_y() - gs.rozdiel_y);
  // 2. The cross-hair there, kept below the HUD band in the scope view.
  auto sniper = kurzor->child(kSniperName);
  kurzor->set_y(gs.mouseyy > kHudBand || !sniper || !sniper->visible() ? gs.mouseyy : kHudBand);
  kurzor->set_x(gs.mousexx);
  pose_gun(gs);
}

void pose_gun(game_state& gs) {
  auto kurzor = scene_child(gs, kKurzorName);
  if (!kurzor) return;
  // 3. The gun's pose.
  double gx = whole(kurzor->x()), gy = whole(kurzor->y());
  if (gs.mouseyy < 160) gy = 160;
  if (gs.mousexx < 50) gx = 50;
  if (gs.mousexx > 700) gx = 700;
  // 4. The gun turns towards the cross-hair.
  auto puska = scene_child(gs, kPuskaName);
  auto gun = puska ? puska->child(kMcName) : nullptr;
  if (!gun) return;
  gun->set_x(gx * 0.95);
  gun->set_y(350 + (gy - 400) / 1.3 + gx / 10);
  gun->set_rotation((240 - gx) / 10 + (480 - gy) / 5);
  if (auto ruka = gun->child(kRukaName)) ruka->set_rotation(-(800 - gx) / 10);
  if (!gun->props().flag("prva_viditelnost") && gun->y() > -250 && kurzor->x() > 250) {
    gun->set_visible(true);
    gun->props().set("prva_viditelnost", true);
  }
  // 5. The rest position of the recoil.
  gun->props().set("zaloha_x", gun->x());
  gun->props().set("zaloha_y", gun->y());
}

}  // namespace combat

namespace combat {

void createMouse(game_state& gs, stage::Event& e) {
  auto kurzor = scene_child(gs, kKurzorName);
  // 1. The offset from the cross-hair to the finger: the drag moves the cross-hair by the
  // finger's movement.
  if (kurzor) {
    gs.rozdiel_x = whole(e.stage_x - kurzor->x());
    gs.rozdiel_y = whole(e.stage_y - kurzor->y());
  }
  // 2. A press on a button fires nothing.
  if (combat::is_button(e.target)) return;
  // 3. Firing starts on this frame.
  gs.cas_strielania = 0;
  gs.strielanie = true;
  // 4. The cross-hair spreads unless a reload runs.
  if (!combat::reload_running(gs))
    if (auto* mc = combat::spread_clip(gs)) mc->play();
  // 5. An armed extra is placed; 6. the heavy weapon fires its blast.
  if (gs.strielanie_granatu > 0) combat::place_extra(gs, e.stage_x, e.stage_y);
  if (gs.weapon_akt == 5 && gs.strielanie_granatu == 0)
    combat::fire_heavy_weapon(gs, e.stage_x, e.stage_y);
}

void zamier(game_state& gs, stage::Event& e) {
  auto kurzor = scene_child(gs, kKurzorName);
  if (!kurzor) return;
  // An armed extra lands where the press is: its placement cursor stands under the pointer
  // (hovering or dragging), not at the drag's offset like the gun's cross-hair.
  if (gs.strielanie_granatu > 0 && !combat::extras_timer_running(gs)) {
    const bool hud = combat::is_button(e.target) || e.stage_y < combat::kHudBand;
    combat::myska(gs, hud);
    kurzor->set_position(e.stage_x, hud ? combat::kHudBand : e.stage_y);
    return;
  }
  // A mouse moving with no button held is hovering, like a lifted finger: it aims nothing and
  // only shows the system pointer where the HUD's buttons are.
  if (gs.stage && !gs.stage->pointer_held()) {
    combat::myska(gs, combat::is_button(e.target) || e.stage_y < combat::kHudBand);
    return;
  }
  // 1. The HUD band and the buttons show the system pointer.
  if (combat::is_button(e.target) || kurzor->y() < combat::kHudBand) {
    combat::myska(gs, true);
    kurzor->set_y(combat::kHudBand);
  } else {
    combat::myska(gs, false);
  }
  // 2. The cross-hair stays on the screen.
  if (kurzor->x() < 0) kurzor->set_x(0);
  if (kurzor->x() > 700) kurzor->set_x(700);
  if (kurzor->y() > 480) kurzor->set_y(480);
  // 3. The cross-hair moves only while the trigger is held.
  if (gs.strielanie) combat::zamier2(gs);
}

void destroyMouse(game_state& gs, stage::Event&) {
  gs.strielanie = false;
  if (auto* mc = combat::spread_clip(gs)) mc->goto_and_stop(1);
}

void cursor_mode_step(game_state& gs) {
  if (gs.poskodenie_retaze) return;
  auto kurzor = scene_child(gs, kKurzorName);
  if (!kurzor) return;
  auto puska = scene_child(gs, kPuskaName);
  if (gs.strielanie_granatu > 0 && !combat::extras_timer_running(gs)) {
    // 1. An armed extra waits for its place.
    combat::place_next_to(gs, kurzor, gs.klip, true);
    combat::show_child(kurzor, kKurzor2Name, true);
    combat::show_child(kurzor, kMcName, false);
    combat::show_child(kurzor, kSniperName, false);
    if (puska) puska->set_visible(false);
    if (kurzor->y() < combat::kHudBand) kurzor->set_y(combat::kHudBand);
    return;
  }
  // 2. The gun's cross-hair, or the scope view while space is held.
  combat::show_child(kurzor, kKurzor2Name, false);
  combat::place_next_to(gs, kurzor, scene_child(gs, kNabojeName), false);
  if (gs.press_space) {
    combat::show_child(kurzor, kMcName, false);
    combat::show_child(kurzor, kSniperName, true);
    if (puska) puska->set_visible(false);
    if (kurzor->y() < combat::kHudBand) kurzor->set_y(combat::kHudBand);
  } else {
    combat::show_child(kurzor, kMcName, true);
    combat::show_child(kurzor, kSniperName, false);
    if (puska) puska->set_visible(true);
  }
}

}  // namespace combat
