#include "combat/extras.h"

#include "base/picture_names.h"
#include "base/units.h"
#include "combat/aim.h"
#include "combat/firing.h"
#include "combat/weapon_bar.h"
#include "stage/stage.h"
#include "stage/text_field.h"
#include "world/explosions.h"

using namespace base::picture_names;

namespace combat {

using base::game_state;
using base::global_x;
using base::global_y;
using base::scene_child;
using base::world_x;
using base::world_y;

namespace {

// Puts the timer group at a stage point.
void move_timer(const stage::ObjectPtr& timer, double x, double y) {
  const stage::Point at =
      timer->parent() ? timer->parent()->global_to_local({x, y}) : stage::Point{x, y};
  timer->set_position(at.x, at.y);
}

// An explosion of kind 2 where the timer group stands.
void blast_at_timer(game_state& gs, const stage::DisplayObject& timer) {
  world::vybuch(gs, world_x(gs, global_x(timer)), world_y(gs, global_y(timer)), 2);
}

}  // namespace

stage::Clip* extras_timer(const game_state& gs) {
  auto timer = scene_child(gs, kCasovacGranatName);
  return timer ? timer->clip(kMcName) : nullptr;
}

void place_extra(game_state& gs, double x, double y) {
  const int n = gs.strielanie_granatu;
  if (n < 1 || n > 4 || y <= kHudBand || extras_timer_running(gs)) return;
  auto timer = scene_child(gs, kCasovacGranatName);
  stage::Clip* mc = timer ? timer->clip(kMcName) : nullptr;
  if (!mc) return;
  // 1. The timer starts at the press.
  move_timer(timer, x, y);
  mc->goto_and_play(1);
  // 2. This press fires no gun.
  gs.strielanie = false;
  // 3. One piece of stock used; the strikes are announced.
  auto granaty = scene_child(gs, kGranatyName);
  auto button = granaty ? granaty->child("e" + std::to_string(n)) : nullptr;
  auto kusy = button ? button->child(kKusyName) : nullptr;
  int32_t left = 0;
  if (kusy && kusy->as_text()) {
    left = count_of(kusy->as_text()->text()) - 1;
    kusy->as_text()->set_text(std::to_string(left));
  }
  if (n == 3) gs.sound->play("potlesk2", gs.transform2);
  if (n == 4) {
    gs.sound->play_from("potlesk2", gs.transform2, 0, 3);
    gs.sound->play_from("potlesk2", gs.transform2, 500, 4);
  }
  // 4. The last one leaves the bar.
  if (button && left <= 0) button->set_x(-500);
}

void fire_heavy_weapon(game_state& gs, double x, double y) {
  if (gs.weapon_akt != 5 || gs.strielanie_granatu != 0 || extras_timer_running(gs)) return;
  auto puska = scene_child(gs, kPuskaName);
  auto gun = puska ? puska->child(kMcName) : nullptr;
  stage::Clip* zablesk = gun ? gun->clip(kZableskName) : nullptr;
  if (zablesk && zablesk->current_frame() != 1) return;
  auto* naboje = stage::clip_of(scene_child(gs, kNabojeName));
  if (!naboje || naboje->current_frame() != naboje->total_frames()) return;
  auto timer = scene_child(gs, kCasovacGranatName);
  auto* group = stage::clip_of(timer);
  if (!group) return;
  // 1. The heavy blast's timer at the press.
  move_timer(timer, x, y);
  group->goto_and_stop(5);
  if (stage::Clip* mc = group->clip(kMcName)) mc->goto_and_play(1);
  // 2. This press fires no gun.
  gs.strielanie = false;
  // 3. The blast goes off at once.
  blast_at_timer(gs, *timer);
  gs.sound->play("mina_vybuch", gs.transform2);
  // 4. Muzzle fire; the magazine shows empty.
  if (zablesk) {
    zablesk->set_visible(true);
    zablesk->goto_and_play(2);
  }
  naboje->goto_and_stop(2);
}

void extras_timer_step(game_state& gs) {
  auto timer = scene_child(gs, kCasovacGranatName);
  stage::Clip* mc = timer ? timer->clip(kMcName) : nullptr;
  if (!mc) return;
  const int f = mc->current_frame();
  if (f <= 1) return;
  // 1. One frame of the blast's damage.
  strielaj(gs, gs.strielanie_granatu);
  const int armed = gs.strielanie_granatu;
  // 2. Grenades (and whatever runs on once a gun is chosen again) go off at 56.
  if (f == 56 && armed < 3 && gs.weapon_akt != 5) blast_at_timer(gs, *timer);
  // 3. The quick strike at 29.
  if (f == 29 && armed == 3) blast_at_timer(gs, *timer);
  // 4. The barrage: every third frame from 63, somewhere around its centre.
  if (f >= 63 && f % 3 == 0 && armed == 4)
    if (auto granat = mc->child(kGranatName)) {
      const double r1 = gs.random.real(), r2 = gs.random.real();
      const double sx = global_x(*granat) + r1 * 200 - 100;
      const double sy = global_y(*granat) + r2 * 200 - 100;
      world::vybuch(gs, world_x(gs, sx), world_y(gs, sy), 2);
    }
  // 5. The run's last frame disarms the extra.
  if (f == mc->total_frames() && gs.strielanie_granatu != 0) {
    gs.strielanie_granatu = 0;
    unchoose_extras(gs);
  }
}

}  // namespace combat
