/*
 * Folds the JSON dump of the state, then values added one by one, then each physics body's motion
 * into one running 64-bit hash, so the order of the calls shapes the result.
 */
#include "day/state_hash.h"

#include <cstring>
#include <string>

#include "day/day_runner.h"

namespace day {

using base::game_state;

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  template <class T>
  void add(T v) {
    // Raw bytes count, not values: 0.0 and -0.0 compare equal yet hash differently, and a type
    // with padding would bring in indeterminate bytes.
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) { bytes(s.data(), s.size()); }
};

}  // namespace

uint64_t state_hash(const game_state& gs) {
  Fnv f;
  f.add(dump_state_json(gs));
  f.add(gs.random.peek());
  for (double v : {gs.mousexx, gs.mouseyy, gs.rozdiel_x, gs.rozdiel_y, gs.mierka, gs.world_origin.x,
                   gs.world_origin.y})
    f.add(v);
  for (int32_t v : {gs.zdravie_zaloha, gs.cas_strielania, gs.ammo_pocet, gs.ammo_pocet_akt,
                    gs.strielanie_granatu, gs.weapon_akt, gs.menucko})
    f.add(v);
  f.add(gs.strielanie);
  f.add(gs.poskodenie_retaze);
  if (gs.the_world) {
    // Bodies are mixed in list order, so the same bodies linked in another order change the hash.
    for (const b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
      f.add(b->GetPosition().x);
      f.add(b->GetPosition().y);
      f.add(b->GetAngle());
      f.add(b->GetLinearVelocity().x);
      f.add(b->GetLinearVelocity().y);
      f.add(b->GetAngularVelocity());
      f.add(b->IsAwake());
    }
  }
  return f.h;
}

}  // namespace day
