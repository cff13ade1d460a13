#include "base/picture_sync.h"

#include <cmath>

#include "base/numbers.h"
#include "base/world_object.h"

namespace base {

namespace {

// The whole number nearest to v, halves going upwards.
double nearest_whole(double v) {
  return std::floor(v + 0.5);
}

}  // namespace

double picture_rotation(double angle) {
  // Unturned (most bodies), the angle is its own picture rotation, a zero of its sign.
  if (angle == 0) return angle;
  const double rot = angle * 180 / M_PI;
  // Angles come from the engine in single precision: a half turn stored as float(-pi) is a
  // hair beyond it. Whole turns are counted on the angle rounded to a millionth of a turn.
  const double turns = base::round_half_away(rot / 360 * 1e6) / 1e6;
  return rot - 360 * nearest_whole(turns);
}

void obrazky(game_state& gs, bool) {
  static const stage::Name kRozdiel("rozdiel"), kPrvoprd("prvoprd"), kInitwidth("initwidth"),
      kInitheight("initheight");
  if (!gs.the_world) return;
  const double m = gs.mierka, ox = gs.world_origin.x, oy = gs.world_origin.y;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    PhysicsWorld::prefetch_ahead(b);
    PhysicsWorld::Carried* c = PhysicsWorld::carried(b);
    stage::DisplayObject* rec = c ? c->record.get() : nullptr;
    if (!rec) continue;
    stage::PropertySet& p = rec->props();
    // The fields the sync reads, read again only once the record's fields were written.
    if (!c->sync_read || p.writes() != c->sync_writes) [[unlikely]] {
      c->has_rozdiel = p.raw(kRozdiel) != nullptr;
      c->rozdiel = c->has_rozdiel ? p.num(kRozdiel) : 0;
      c->synced_once = p.has(kPrvoprd);
      c->sync_writes = p.writes();
      c->sync_read = true;
    }
    const b2Vec2 pos = b->GetPosition();
    const double x = pos.x * m + ox;
    const double by = c->has_rozdiel ? pos.y - c->rozdiel : pos.y;
    if (!c->synced_once) {
      // The first sync also sizes the picture.
      rec->set_position_and_scale(x, by * m + oy, p.num(kInitwidth) * m / 100,
                                  p.num(kInitheight) * m / 100);
      p.set(kPrvoprd, true);
      rec->set_rotation(picture_rotation(b->GetAngle()));
    } else {
      rec->set_position_and_rotation(x, by * m + oy, picture_rotation(b->GetAngle()));
    }
    rec->set_visible(!(x < -50));
  }
  gs.prve_vykreslenie = false;
}

}  // namespace base
