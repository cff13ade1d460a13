#pragma once
// What the fight benchmarks do to keep a fight busy: the frontmost soldier falls as if shot,
// the cross-hair follows the newest ragdoll part, a wreck comes down in the middle.
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/ragdoll.h"
#include "world/catalogue.h"

namespace benchfight {

inline int count_soldiers(const base::game_state& gs) {
  int n = 0;
  for (const b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
    n += base::starts_with(base::meno(b), "vojak");
  return n;
}

// New soldiers walk in from the left edge until there are `target`, of every type in turn,
// spread over the layout's rows and a few places one behind the other; `next` counts them.
inline void send_soldiers(base::game_state& gs, const std::vector<double>& rows, int target,
                          int& next) {
  for (int n = count_soldiers(gs); n < target; ++n, ++next) {
    const double x = base::world_x(gs, -40.0 - 25 * (next % 8));
    const std::string name = "vojak0" + std::to_string(1 + next % 7);
    world::objekt(gs, x, rows[next % rows.size()], 0, name);
  }
}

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
