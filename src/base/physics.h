#pragma once
// The physics world of a day on Box2D 2.4, with the behaviour the game's rules expect of it:
// world bounds (a body that leaves them is frozen), forces that act for a whole frame step,
// and a frame step split into substeps short enough that Box2D's per-step limits on
// translation and rotation never cut the speeds that impulses ask for. A quiet frame takes
// few substeps; only a fast body makes the step cut finer.
//
// Every body may carry a record: the picture that shows it, whose open property set holds
// the record's fields. The world keeps the record alive as long as the body exists.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "base/part_cache.h"
#include "stage/display_object.h"

namespace base {

class PhysicsWorld {
 public:
  // Most substeps of a frame step: at 1/15 s a frame they allow 480 units/s and 377 rad/s.
  static constexpr int kMaxSubsteps = 16;
  // Each substep keeps the fastest body within this share of Box2D's caps on one step's
  // translation (b2_maxTranslation) and rotation (b2_maxRotation).
  static constexpr float kCapShare = 0.5f;
  // Fewest substeps of a frame step by default. Box2D's contacts and joints lose stiffness on
  // longer substeps: with 1 or 2 a tree standing on day 5 topples by itself, with 3 or more
  // the day plays as it did with 16.
  static constexpr int kMinSubsteps = 4;

  PhysicsWorld(b2Vec2 lower, b2Vec2 upper, b2Vec2 gravity, bool allow_sleep = true);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& box2d() { return world_; }
  const b2World& box2d() const { return world_; }
  // The world's own ground body: static, at (0, 0), without a record; edge chains and
  // ground pins hang on it.
  b2Body* ground() const { return ground_; }

  b2Body* create_body(const b2BodyDef& def, stage::ObjectPtr record);
  // Destroys the body with every joint attached to it and lets go of its record.
  void destroy_body(b2Body* body);

  // What a body with a record carries: the record, and the parts of its picture the rules
  // keep (made by the first rule that asks, on the table that rule gives).
  // Made on a line of its own: the frame's walks read it for every body.
  struct alignas(64) Carried {
    stage::ObjectPtr record;
    std::unique_ptr<PartCache> parts;
    // What the frame's walks read of the record's property set, each kept with the count of
    // the set's writes when it was read (PropertySet::writes): good while that count stays.
    // The body walk's reading of the tag and flags, in the walk's own bits.
    uint32_t tag_kinds = 0, tag_writes = 0;
    // The picture sync's: the depth offset (`rozdiel`, as a number) and the first sync done.
    uint32_t sync_writes = 0;
    // The hit table's reading of the tag, in the shots' own bits.
    uint32_t hit_kinds = 0, hit_writes = 0;
    bool hit_read = false;
    bool tag_read = false, sync_read = false;
    bool has_rozdiel = false, synced_once = false;
    // The soldier step's: a soldier's type and his flags, in its own bits.
    bool soldier_read = false;
    uint8_t soldier_type = 0, soldier_flags = 0;
    uint32_t soldier_writes = 0;
    double rozdiel = 0;
  };
  static_assert(sizeof(Carried) == 64, "what a body carries stays on one line");
  // What the body carries, or null (the ground body carries nothing).
  static Carried* carried(const b2Body* body) {
    return body ? reinterpret_cast<Carried*>(const_cast<b2Body*>(body)->GetUserData().pointer)
                : nullptr;
  }

  // The picture that is the body's record, or null (the ground body has none).
  static stage::DisplayObject* record(const b2Body* body) {
    if (!body) return nullptr;
    auto* h = reinterpret_cast<const Carried*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    return h ? h->record.get() : nullptr;
  }
  static stage::ObjectPtr record_ptr(const b2Body* body);
  // The kept parts of the body's record on `table` (one table per kind of body; a body asked
  // on another table than before starts afresh), or null for a body without a record.
  static PartCache* parts(const b2Body* body, std::span<const PartRow> table);

  // For a walk over the body list, at body `b`: asks the processor to fetch, ahead of the
  // walk, the next bodies, what they carry and their records (their property sets, their
  // children counts and, `with_parts`, the kept parts' frames and play states), each a step
  // further than the one before. Only a hint.
  // `whole_parts` (one bit per part of the body's table) are fetched whole.
  static void prefetch_ahead(const b2Body* b, bool with_parts = false, uint32_t whole_parts = 0) {
    // A small world stays in the processor's caches from walk to walk: fetching ahead would
    // only cost the walks over the next bodies. (Asked here, the walks call nothing then.)
    if (b->GetWorld()->GetBodyCount() >= kAheadBodies) fetch_ahead(b, with_parts, whole_parts);
  }
  static constexpr int kAheadStep = 2;
  // Worlds of fewer bodies are not fetched ahead.
  static constexpr int kAheadBodies = 256;

  // One frame step of dt seconds with the given solver iterations, split into substeps.
  // Forces and torques applied before the call act during the whole step.
  //
  // The first substep is always the shortest (dt / kMaxSubsteps): what it does to every
  // body's speed shows the forces, torques and contacts at work, which Box2D does not
  // report. The rest of the step is then cut into as many equal substeps as the fastest body
  // needs by the end of the step, counted again after every substep (never fewer), between
  // min_substeps and kMaxSubsteps in all.
  void step(double dt, int iterations);
  // Substeps the last frame step took.
  int last_substeps() const { return last_substeps_; }
  // The fewest substeps of a frame step (1 .. kMaxSubsteps); more keep joints and contacts
  // stiffer at a higher cost.
  void set_min_substeps(int n) { min_substeps_ = n < 1 ? 1 : n > kMaxSubsteps ? kMaxSubsteps : n; }
  int min_substeps() const { return min_substeps_; }

  // Moves a body (usually a static one) and wakes every body resting against its new place
  // (none rest against a body of sensors alone).
  void teleport(b2Body* body, b2Vec2 position, float angle);

  bool inside_bounds(b2Vec2 p) const {
    return p.x >= lower_.x && p.x <= upper_.x && p.y >= lower_.y && p.y <= upper_.y;
  }

 private:
  static void fetch_ahead(const b2Body* b, bool with_parts, uint32_t whole_parts);
  // No rule reads a sensor's contacts (what a sensor covers is found from the pictures), so
  // the world makes none for sensors: Box2D would only test their overlap on every substep.
  // Sensor contacts take no part in islands, solving, impacts or waking, so leaving them out
  // changes no body's motion. Other pairs get Box2D's own filtering.
  struct NoSensorContacts : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };
  NoSensorContacts filter_;  // before world_: it outlives the world that calls it
  b2World world_;
  b2Vec2 lower_, upper_;
  b2Body* ground_ = nullptr;
  int min_substeps_ = kMinSubsteps;
  int last_substeps_ = 0;
  // Can the body ask for substeps? Every body but a static one at rest: Box2D never changes a
  // static body's speed (it is the one it was made with), so the answer holds for its life.
  static bool may_move(const b2Body* b);
  // Fills movers_ for a step.
  void find_movers();
  // The bodies whose speeds count towards the substeps, in the order of the list (a static
  // body at rest stays at rest through the step and asks for none), and their linear and
  // angular speeds; reused from step to step.
  std::vector<b2Body*> movers_;
  std::vector<b2Vec2> speeds_;
  // The bodies made here that may move, oldest first (the list runs newest first), and the
  // number of bodies made here and not yet destroyed (the ground among them): while the world
  // holds as many, no body came or went behind the world's back and these are all its movers,
  // found without walking over the many static bodies (the enemies, the scenery).
  std::vector<b2Body*> movable_;
  int32 made_ = 0;
  // How far ahead of its walks over the movers the step fetches a body.
  static constexpr size_t kAheadMovers = 6;
};

}  // namespace base
