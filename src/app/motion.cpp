#include "app/motion.h"

#include <algorithm>
#include <cmath>

#include "base/physics.h"
#include "base/world_object.h"

namespace app {

namespace {

// A picture that moved further than this in one frame jumped (a respawn, a reset): it is shown
// where it is, not slid there.
constexpr double kJump = 120;

}  // namespace

double blend_angle(double a, double b, double t) {
  double d = std::fmod(b - a, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}

void BodyMotion::note_frame(const base::game_state* gs) {
  prev_.swap(now_);
  now_.clear();
  if (!gs || !gs->the_world) {
    prev_.clear();
    return;
  }
  for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    stage::DisplayObject* rec = base::record_of(b);
    if (!rec || !rec->stage()) continue;
    now_.push_back({rec->weak_from_this(), rec, rec->x(), rec->y(), rec->rotation()});
  }
  // Matched by picture (the previous list was sorted the same way when it was noted).
  auto by_key = [](const Place& a, const Place& b) { return a.key < b.key; };
  std::sort(now_.begin(), now_.end(), by_key);
}

bool BodyMotion::apply(double t) {
  moved_.clear();
  if (prev_.empty() || now_.empty()) return false;
  t = std::clamp(t, 0.0, 1.0);
  auto by_key = [](const Place& a, const stage::DisplayObject* k) { return a.key < k; };
  for (const Place& n : now_) {
    auto it = std::lower_bound(prev_.begin(), prev_.end(), n.key, by_key);
    if (it == prev_.end() || it->key != n.key) continue;
    // The same address may be a new picture: both places must belong to one live object.
    auto pic = n.picture.lock();
    if (!pic || it->picture.lock() != pic) continue;
    // Something other than the picture sync moved it since (a reset): leave it.
    if (pic->x() != n.x || pic->y() != n.y || pic->rotation() != n.rotation) continue;
    if (std::hypot(n.x - it->x, n.y - it->y) > kJump) continue;
    if (n.x == it->x && n.y == it->y && n.rotation == it->rotation) continue;
    pic->set_position(it->x + (n.x - it->x) * t, it->y + (n.y - it->y) * t);
    pic->set_rotation(blend_angle(it->rotation, n.rotation, t));
    moved_.push_back(&n);
  }
  return !moved_.empty();
}

void BodyMotion::restore() {
  for (const Place* p : moved_)
    if (auto pic = p->picture.lock()) {
      pic->set_position(p->x, p->y);
      pic->set_rotation(p->rotation);
    }
  moved_.clear();
}

}  // namespace app
