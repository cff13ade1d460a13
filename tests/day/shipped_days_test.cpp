// The forty shipped days: each loads into a playable day with the pieces every day relies on,
// nothing starts inside the house, inside another piece or outside the world, the loose
// pieces come to rest on something, and no two days send the same enemies.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/world_object.h"
#include "day/day_runner.h"
#include "game_art.h"
#include "stage/clip.h"
#include "world/layout_file.h"
#include "world/loader.h"
#include "world/pieces.h"

namespace {

using base::contains;
using base::starts_with;

constexpr int kDays = 40;

std::string days_dir() {
  return std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";
}

bool is_enemy(const std::string& name) {
  return starts_with(name, "obj_vojak") || starts_with(name, "obj_auto");
}

// What a body is, for messages: its tag and where it stands in world units.
std::string describe(b2Body* b) {
  const b2Vec2 p = b->GetPosition();
  return base::meno(b) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

bool joined(b2Body* a, b2Body* b) {
  for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b) return true;
  return false;
}

class ShippedDays : public ::testing::Test {
 protected:
  struct running {
    std::shared_ptr<stage::Stage> stage = stage::Stage::create();
    std::unique_ptr<base::game_state> gs;
    std::vector<std::string> log;
    ~running() {
      if (gs) day::leave_day(*gs);
    }
  };

  static std::unique_ptr<running> start(int n) {
    auto r = std::make_unique<running>();
    day::DayOptions opt;
    opt.day = n;
    opt.days_dir = days_dir();
    opt.log = [p = r.get()](const std::string& m) { p->log.push_back(m); };
    r->gs = day::start_day(*r->stage, testart::library(), opt);
    return r;
  }

  static world::Layout read(int n) {
    return world::read_layout(days_dir() + "/day" + std::to_string(n) + ".txt",
                              &testart::library());
  }
};

TEST_F(ShippedDays, EachHoldsWhatADayReliesOn) {
  const std::set<std::string> catalogue = {
      "obj_tractor", "obj_strom01", "obj_strom02", "obj_bedna01", "obj_vojak01",
      "obj_vojak02", "obj_vojak03", "obj_vojak04", "obj_vojak05", "obj_vojak06",
      "obj_vojak07", "obj_auto01",  "obj_auto02",  "obj_auto03",  "obj_auto04"};
  for (int n = 1; n <= kDays; ++n) {
    SCOPED_TRACE("day " + std::to_string(n));
    const world::Layout l = read(n);
    ASSERT_TRUE(l.ok()) << l.errors[0];
    int scenery = 0, anchors = 0, enemies = 0;
    double anchor_x = 0, anchor_y = 0;
    for (const auto& e : l.entries) {
      scenery += contains(e.name, "kopce1");
      if (e.name == "obj_tractor") ++anchors, anchor_x = e.x, anchor_y = e.y;
      enemies += is_enemy(e.name);
      // A misspelt catalogue name makes an object the game has no rules for.
      if (starts_with(e.name, "obj_")) {
        EXPECT_TRUE(catalogue.count(e.name)) << e.name;
      }
    }
    EXPECT_EQ(scenery, 1);
    ASSERT_EQ(anchors, 1);
    EXPECT_GE(enemies, 1);
    bool pinned = false, floored = false;
    for (const auto& e : l.entries) {
      pinned |= e.name == "klb1_limit003" && e.x == anchor_x;
      // The floor lies under the ground line and under the whole battlefield on screen.
      floored |= e.name == "k1_1" && e.y - e.height / 2 > anchor_y && e.x - e.width / 2 <= 0 &&
                 e.x + e.width / 2 >= 470;
    }
    EXPECT_TRUE(pinned) << "no klb1_limit003 at the anchor's x";
    EXPECT_TRUE(floored) << "no floor k1_1 under the ground line";

    auto r = start(n);
    base::game_state& gs = *r->gs;
    ASSERT_TRUE(r->log.empty()) << r->log[0];
    EXPECT_EQ(gs.pocet_vojakov, enemies);
    ASSERT_TRUE(gs.cart && gs.klip);
    EXPECT_EQ(gs.klip->as_clip()->symbol().name, world::scenery_for_frame(n + 1));
    bool cart_pinned = false;
    for (b2JointEdge* j = gs.cart->GetJointList(); j; j = j->next)
      cart_pinned |= j->other == gs.the_world->ground();
    EXPECT_TRUE(cart_pinned);
  }
}

TEST_F(ShippedDays, NothingStartsInTheHouseInsideAnotherPieceOrOutsideTheWorld) {
  for (int n = 1; n <= kDays; ++n) {
    SCOPED_TRACE("day " + std::to_string(n));
    auto r = start(n);
    base::game_state& gs = *r->gs;
    ASSERT_TRUE(gs.the_world && gs.klip);
    b2World& world = gs.the_world->box2d();
    std::vector<b2Body*> bodies;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (base::record_of(b)) bodies.push_back(b);

    for (b2Body* b : bodies)
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB box = f->GetAABB(0);
        EXPECT_TRUE(gs.the_world->inside_bounds(box.lowerBound) &&
                    gs.the_world->inside_bounds(box.upperBound))
            << describe(b);
      }

    // Two pieces that would collide must not start inside each other: the solver would fling
    // them apart on the first step.
    for (size_t i = 0; i < bodies.size(); ++i)
      for (size_t k = i + 1; k < bodies.size(); ++k) {
        b2Body* a = bodies[i];
        b2Body* b = bodies[k];
        if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) continue;
        if (joined(a, b)) continue;
        for (b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext())
          for (b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
            if (fa->IsSensor() || fb->IsSensor()) continue;
            const b2Filter &x = fa->GetFilterData(), &y = fb->GetFilterData();
            if (x.groupIndex == y.groupIndex && x.groupIndex < 0) continue;
            EXPECT_FALSE(b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a->GetTransform(),
                                       b->GetTransform()))
                << describe(a) << " starts inside " << describe(b);
          }
      }

    // On screen, after the first picture sync: no piece's picture lies on the house (the
    // anchor stands in front of it by design).
    r->stage->advance_frame();
    auto house = gs.klip->child("dom");
    ASSERT_TRUE(house);
    const stage::Rect h = house->stage_bounds();
    for (b2Body* b : bodies) {
      if (b == gs.cart || b == gs.klipko) continue;
      stage::DisplayObject* pic = base::record_of(b);
      if (!pic || !pic->visible()) continue;
      const stage::Rect p = pic->stage_bounds();
      if (p.empty()) continue;
      EXPECT_FALSE(p.intersects(h)) << describe(b) << " lies on the house";
    }
  }
}

TEST_F(ShippedDays, LoosePiecesComeToRestOnSomething) {
  for (int n = 1; n <= kDays; ++n) {
    SCOPED_TRACE("day " + std::to_string(n));
    auto r = start(n);
    base::game_state& gs = *r->gs;
    std::map<b2Body*, b2Vec2> start_at;
    for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::record_of(b) && b->GetType() == b2_dynamicBody && b != gs.cart)
        start_at[b] = b->GetPosition();
    // Three seconds: no shot is fired, no enemy is in range yet.
    for (int f = 0; f < 72; ++f) r->stage->advance_frame();
    const double floor_bottom = world::layout_y(236.9 + 4.8);
    for (auto [b, p0] : start_at) {
      const b2Vec2 p = b->GetPosition();
      EXPECT_TRUE(gs.the_world->inside_bounds(p)) << describe(b);
      EXPECT_LT(p.y, floor_bottom) << describe(b) << " fell through the floor";
      // Settled: whatever a piece fell onto, it is no longer on its way anywhere.
      EXPECT_LT(b->GetLinearVelocity().Length(), 2.0) << describe(b);
      EXPECT_LT((p - p0).Length(), 20.0) << describe(b) << " ended far from where it stood";
    }
  }
}

TEST_F(ShippedDays, NoTwoDaysSendTheSameEnemies) {
  std::map<std::string, int> seen;
  for (int n = 1; n <= kDays; ++n) {
    std::multiset<std::string> enemies;
    for (const auto& e : read(n).entries)
      if (is_enemy(e.name))
        enemies.insert(e.name + " " + std::to_string(e.x) + " " + std::to_string(e.y));
    std::string key;
    for (const auto& s : enemies) key += s + ";";
    auto [it, fresh] = seen.emplace(key, n);
    EXPECT_TRUE(fresh) << "day " << n << " sends the enemies of day " << it->second;
  }
}

}  // namespace
