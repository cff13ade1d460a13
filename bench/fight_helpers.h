#pragma once
// What the fight benchmarks do to keep a fight busy: the frontmost soldier falls as if shot,
// the cross-hair follows the newest ragdoll part, a wreck comes down in the middle.
#include "base/game_state.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/ragdoll.h"
#include "world/catalogue.h"

namespace benchfight {

inline void kill_front_soldier(base::game_state& gs, bool luft = false) {
  b2Body* front = nullptr;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
    if (base::starts_with(base::meno(b), "vojak") &&
        (!front || b->GetPosition().x > front->GetPosition().x))
      front = b;
  if (!front) return;
  stage::DisplayObject* rec = base::record_of(front);
  base::set_meno(rec, "znicit_zab");
  --gs.pocet_vojakov;
  gs.luft = luft;
  if (auto man = rec->child("chlap")) combat::panak(gs, *man);
}

inline void aim_at_newest_part(base::game_state& gs) {
  auto kurzor = base::scene_child(gs, "kurzor");
  if (!kurzor || gs.pole_vojin.empty()) return;
  const stage::Point p = gs.pole_vojin.back()->global_position();
  kurzor->set_position(p.x, p.y);
}

inline void drop_wreck(base::game_state& gs) {
  world::objekt(gs, base::world_x(gs, 300), base::world_y(gs, 300), 0, "vrak03");
}

}  // namespace benchfight
