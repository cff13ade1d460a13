/*
 * Takes a body and its picture out of the game, and counts bodies by tag.
 */
#include "base/world_object.h"

#include <algorithm>
#include <map>

namespace base {

void remove_body(game_state& gs, b2Body* body) {
  if (!body || !gs.the_world || body == gs.the_world->ground()) return;
  // Moved on before the body is destroyed, while its link to the next one can still be read.
  if (gs.walk_next == body) gs.walk_next = body->GetNext();
  if (auto rec = PhysicsWorld::record_ptr(body)) {
    if (gs.stage) gs.stage->tweens().kill_tree(rec.get());
    rec->remove_from_parent();
  }
  if (gs.cart == body) gs.cart = nullptr;
  if (gs.klipko == body) gs.klipko = nullptr;
  for (b2Body** b : {&gs.body_body, &gs.leg22_body, &gs.zbran_body})
    if (*b == body) *b = nullptr;
  std::erase(gs.pole_vojin2, body);
  gs.the_world->destroy_body(body);
}

// A record without a tag counts under the empty string; without a world the map is empty.
std::map<std::string, int> count_tags(const game_state& gs) {
  std::map<std::string, int> out;
  if (!gs.the_world) return out;
  for (const b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
    if (auto* rec = record_of(b)) ++out[meno(rec)];
  return out;
}

}  // namespace base
