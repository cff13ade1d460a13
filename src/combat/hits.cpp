// The second half of a shot: every body under the hit zone, in the world's body order, goes
// through the first rule of the hit table that matches it; a kill ends the shot.
#include "combat/hits.h"

#include "base/picture_names.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/enemies.h"
#include "combat/ragdoll.h"
#include "world/pictures.h"

namespace combat {

using namespace base::picture_names;
using base::game_state;
using base::global_x;
using base::global_y;
using base::scene_child;
using base::whole;
using base::world_x;
using base::world_y;

namespace {

// The hit zone of this shot: the cross-hair's centre ("mc.stred"), or the running blast's zone.
stage::ObjectPtr hit_zone(const game_state& gs, int kind) {
  if (kind > 0 || gs.weapon_akt == 5) {
    auto timer = scene_child(gs, kCasovacGranatName);
    auto mc = timer ? timer->child(kMcName) : nullptr;
    if (auto stred = mc ? mc->child(kStredName) : nullptr) return stred;
    return scene_child(gs, kNabijanieMcName);
  }
  auto kurzor = scene_child(gs, kKurzorName);
  auto mc = kurzor ? kurzor->child(kMcName) : nullptr;
  return mc ? mc->child(kStredName) : nullptr;
}

// A dirt splash on the ground where the shot fell, scattered by up to S / 2 each way.
void dirt_mark(game_state& gs, int scatter) {
  auto kurzor = scene_child(gs, kKurzorName);
  if (!kurzor || !gs.klip) return;
  const double ox = whole(gs.random.real() * scatter - scatter / 2.0);
  const double oy = whole(gs.random.real() * scatter - scatter / 2.0);
  auto spina = world::make_picture(gs, "spina_mc");
  const stage::Point at = gs.klip->global_to_local({kurzor->x() + ox, kurzor->y() + oy});
  spina->set_position(at.x, at.y);
  gs.klip->add_child(spina);
}

}  // namespace

void strielaj_hit(game_state& gs, int kind, int damage, int scatter) {
  if (!gs.the_world) return;
  // 8. The hit zone of the shot or blast.
  stage::ObjectPtr zone = hit_zone(gs, kind);
  if (!zone) return;
  // 9. The shot and where its effects appear.
  combat::Shot s;
  s.kind = kind;
  s.damage = damage;
  s.plain = kind == 0 && gs.weapon_akt < 5;
  s.zone = zone->stage_bounds();
  s.at = {world_x(gs, global_x(*zone)), world_y(gs, global_y(*zone))};
  gs.luft = kind > 0;
  // 10. Newest body first; bodies made by the shot itself are not visited.
  const uint32_t zones = combat::soldier_zone_parts();
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b && !s.killed; b = b->GetNext()) {
    base::PhysicsWorld::prefetch_ahead(b, false, zones);
    combat::apply_hit_rules(gs, s, b);
  }
  // 11. A plain shot that hit nothing marks the ground.
  if (s.plain && !s.killed && !s.hit && gs.klip) {
    auto hlina = gs.klip->child("hlina");
    if (hlina && s.overlaps(*hlina)) dirt_mark(gs, scatter);
  }
  // 12. A kill makes the man's ragdoll.
  if (s.killed && s.man) combat::panak(gs, *s.man);
}

}  // namespace combat
