// Ragdolls: eleven parts where the man stood, nine limited hinges in order, the throw, the
// head-shot head, the grenadier's live grenade and the fade of the oldest parts.
#include "combat/ragdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "combat/enemies.h"
#include "fight_fixture.h"

namespace {

using fighttest::Fight;

const char* kParts[] = {"arm11", "arm12", "body",  "head",  "leg11", "leg12",
                        "foot1", "leg21", "leg22", "foot2", "zbran"};

// Where each part of the man stands on the stage before he falls.
std::map<std::string, stage::Point> part_places(stage::DisplayObject& man) {
  std::map<std::string, stage::Point> out;
  for (const char* p : kParts) {
    stage::ObjectPtr o;
    if (std::string(p) == "arm11" || std::string(p) == "arm12" || std::string(p) == "zbran")
      o = combat::front_hand(&man)->child(p);
    else
      o = man.child(p);
    if (o) out[p] = o->global_position();
  }
  return out;
}

std::string part_name(b2Body* b) {
  return base::record_of(b)->name();
}

// The joints, in the order they were made (the world lists the newest first).
std::vector<b2RevoluteJoint*> joints_in_order(Fight& f) {
  std::vector<b2RevoluteJoint*> out;
  for (b2Joint* j = f.gs->the_world->box2d().GetJointList(); j; j = j->GetNext())
    out.push_back(static_cast<b2RevoluteJoint*>(j));
  std::reverse(out.begin(), out.end());
  return out;
}

TEST(Panak, ElevenPartsWhereTheManStoodAndNineLimitedHingesInOrder) {
  Fight f;
  b2Body* s = f.soldier(1, 300);
  combat::soldier_step(*f.gs, s);  // dressed: the rifle in the front hand
  base::obrazky(*f.gs);
  stage::DisplayObject& man = f.man(s);
  const auto places = part_places(man);
  ASSERT_EQ(places.size(), 11u);
  f.gs->pocet_strielacov = 3;
  combat::panak(*f.gs, man);

  EXPECT_EQ(f.bodies("vojin").size(), 10u);
  ASSERT_EQ(f.bodies("vrak").size(), 1u);
  EXPECT_EQ(part_name(f.bodies("vrak")[0]), "zbran");
  EXPECT_EQ(f.gs->pocet_strielacov, 2);
  // Every part drawn where it stood; its body on the ground line, one offset for all.
  const double rozdiel = f.props(f.gs->arm11_body).num("rozdiel");
  EXPECT_NEAR(f.gs->arm11_body->GetPosition().y, f.gs->poloha_a, 1e-4);
  for (b2Body* b = f.gs->the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    stage::DisplayObject* rec = base::record_of(b);
    if (!rec || (base::meno(rec) != "vojin" && base::meno(rec) != "vrak")) continue;
    EXPECT_DOUBLE_EQ(rec->props().num("rozdiel"), rozdiel);
    EXPECT_EQ(rec->props().num("pocet_zasahov"), 0);
    EXPECT_EQ(rec->parent(), f.gs->scene.get());
    const stage::Point was = places.at(rec->name());
    EXPECT_NEAR(rec->x(), was.x, 1e-3) << rec->name();
    EXPECT_NEAR(rec->y(), was.y, 1e-3) << rec->name();
    EXPECT_EQ(b->GetFixtureList()->GetFilterData().groupIndex, -1);
    EXPECT_FALSE(rec->props().has("granatcik"));
  }
  // All parts just below the dead man's picture, the first made uppermost.
  const int dead = f.gs->scene->child_index(&f.rec(s));
  int above = dead;
  for (const char* p : kParts) {
    b2Body* b = nullptr;
    for (b2Body* c = f.gs->the_world->box2d().GetBodyList(); c; c = c->GetNext())
      if (base::record_of(c) && base::record_of(c)->name() == p) b = c;
    ASSERT_TRUE(b) << p;
    const int index = f.gs->scene->child_index(base::record_of(b));
    EXPECT_LT(index, above) << p;
    above = index;
  }

  struct Hinge {
    const char *a, *b;
    double lower, upper;
  } expected[] = {
      {"foot2", "leg22", 0, 0},    {"head", "body", -1, 0},  {"leg11", "body", -1.8, 0.5},
      {"leg11", "leg12", -1.2, 0}, {"foot1", "leg12", 0, 0}, {"leg21", "body", -0.8, 0.5},
      {"leg21", "leg22", -1.2, 0}, {"arm11", "body", 0, 2},  {"arm12", "arm11", 0, 2}};
  const auto joints = joints_in_order(f);
  ASSERT_EQ(joints.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(part_name(joints[i]->GetBodyA()), expected[i].a) << i;
    EXPECT_EQ(part_name(joints[i]->GetBodyB()), expected[i].b) << i;
    EXPECT_TRUE(joints[i]->IsLimitEnabled());
    EXPECT_NEAR(joints[i]->GetLowerLimit(), expected[i].lower, 1e-6) << i;
    EXPECT_NEAR(joints[i]->GetUpperLimit(), expected[i].upper, 1e-6) << i;
  }
  // The neck hinge sits at the torso's marker.
  auto neck = base::record_of(f.gs->body_body)->child("klb_head");
  const b2Vec2 anchor = joints[1]->GetAnchorA();
  EXPECT_NEAR(anchor.x, base::world_x(*f.gs, base::global_x(*neck)), 1e-3);
  EXPECT_NEAR(anchor.y, base::world_y(*f.gs, base::global_y(*neck)) + rozdiel, 1e-3);
}

TEST(Panak, TheThrowPushesTheTorsoTwice) {
  struct Case {
    bool luft, own;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(1, 300);
    base::obrazky(*f.gs);
    f.gs->luft = c.luft;
    f.gs->vlastny_vojak = c.own;
    combat::panak(*f.gs, f.man(s));
    b2Body* torso = f.gs->body_body;
    const b2Vec2 push = torso->GetMass() * torso->GetLinearVelocity();
    if (c.luft) {
      EXPECT_GT(push.y, -320.01);
      EXPECT_LT(push.y, -310);
      EXPECT_GE(torso->GetAngularVelocity(), 0);
      EXPECT_LT(torso->GetAngularVelocity(), 200);
      EXPECT_LE(std::abs(push.x), 80.001);  // two pushes of at most 120 / 3 each
    } else {
      EXPECT_GE(push.y, 0);
      EXPECT_LT(push.y, 10.001);
    }
    if (c.own) {
      EXPECT_NEAR(push.x, 20, 1e-3);         // a defender falls with two pushes of 10
      EXPECT_EQ(f.gs->pocet_strielacov, 0);  // and is no enemy shooter
    } else {
      EXPECT_EQ(f.gs->pocet_strielacov, -1);
    }
    // The rifle spins away.
    EXPECT_GT(std::abs(f.gs->zbran_body->GetLinearVelocity().x), 0);
  }
}

TEST(Panak, HeadShotLeavesAnInvisibleHeadOnItsNeck) {
  Fight f;
  b2Body* s = f.soldier(1, 300);
  base::obrazky(*f.gs);
  stage::DisplayObject& man = f.man(s);
  f.gs->headshot = true;
  combat::panak(*f.gs, man);
  EXPECT_EQ(f.bodies("vojin").size(), 10u);
  stage::DisplayObject* head = base::record_of(f.gs->head_body);
  EXPECT_NE(head, man.child("head").get());
  EXPECT_EQ(head->num_children(), 0);
  EXPECT_FALSE(head->drawing());
  EXPECT_EQ(man.child("head")->parent(), &man);  // the head picture goes with the man
  bool neck = false;
  for (b2JointEdge* e = f.gs->head_body->GetJointList(); e; e = e->next)
    neck |= e->other == f.gs->body_body;
  EXPECT_TRUE(neck);
}

TEST(Panak, GrenadierLeavesALiveGrenadeThatCostsTheHouseSeven) {
  Fight f;
  b2Body* s = f.soldier(5, 300);
  f.props(s).set("odstup", 0.0);
  combat::soldier_step(*f.gs, s);  // dressed: grenade in the back hand, front hand empty
  base::obrazky(*f.gs);
  ASSERT_FALSE(combat::front_hand(&f.man(s))->child("zbran"));
  combat::panak(*f.gs, f.man(s));
  EXPECT_TRUE(f.props(f.gs->body_body).flag("granatcik"));
  b2Body* g = f.gs->zbran_body;
  ASSERT_TRUE(g);
  EXPECT_EQ(base::meno(g), "granat");
  EXPECT_TRUE(f.props(g).flag("granat"));
  g->SetLinearVelocity(b2Vec2(0, 0));
  day::body_walk(*f.gs);
  EXPECT_EQ(f.gs->zdravie, 993);
  EXPECT_EQ(f.bodies("vybuch").size(), 1u);
}

TEST(Vojin, TheTwentyFirstPartSendsTheOldestElevenIntoTheFade) {
  Fight f;
  std::vector<stage::ObjectPtr> parts;
  for (int i = 0; i < 21; ++i) {
    auto p = stage::DisplayObject::make("leg11", fighttest::box(5, 5));
    parts.push_back(p);
    combat::vojin(*f.gs, 10 + i, 40, 0.5, 0.5, 0, p);
    if (i == 19) {
      EXPECT_EQ(f.gs->pole_vojin.size(), 20u);
      for (auto& q : parts) EXPECT_FALSE(f.stage->tweens().is_tweening(q.get()));
    }
  }
  ASSERT_EQ(f.gs->pole_vojin.size(), 10u);
  EXPECT_EQ(f.gs->pole_vojin.front(), parts[11]);
  for (int i = 0; i < 21; ++i)
    EXPECT_EQ(f.stage->tweens().is_tweening(parts[i].get()), i < 11) << i;
  for (int i = 0; i < 2 * 24; ++i) f.stage->advance_frame();
  EXPECT_TRUE(parts[0]->visible());  // two seconds of waiting, then one of fading
  for (int i = 0; i < 24 + 1; ++i) f.stage->advance_frame();
  EXPECT_FALSE(parts[0]->visible());
  EXPECT_TRUE(parts[11]->visible());
  day::body_walk(*f.gs);
  EXPECT_EQ(f.bodies("vojin").size(), 10u);
}

TEST(Panak, PartsFadedJustBeforeTheNextKillAreStillRemoved) {
  Fight f;
  auto old = stage::DisplayObject::make("leg11", fighttest::box(5, 5));
  combat::vojin(*f.gs, 20, 40, 0.5, 0.5, 0, old);
  base::obrazky(*f.gs);
  old->set_visible(false);  // its fade ended after the last walk
  b2Body* s = f.soldier(1, 300);
  old->set_visible(false);
  combat::panak(*f.gs, f.man(s));  // syncs the pictures for its hinges
  EXPECT_FALSE(old->visible());
  day::body_walk(*f.gs);
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(f.bodies("vojin").size(), 10u);
}

TEST(Panak, TheGameFigureComesApartAndHoldsTogether) {
  Fight f(true);
  b2Body* s = f.soldier(1, 300, 275);
  combat::soldier_step(*f.gs, s);
  base::obrazky(*f.gs);
  // A floor under the ground line for the parts to land on.
  b2BodyDef def;
  def.position.Set(50, float(f.gs->poloha_a + 3));
  b2Body* floor = f.gs->the_world->box2d().CreateBody(&def);
  b2PolygonShape slab;
  slab.SetAsBox(100, 1);
  floor->CreateFixture(&slab, 0);
  combat::panak(*f.gs, f.man(s));
  EXPECT_EQ(f.bodies("vojin").size(), 10u);
  EXPECT_EQ(f.bodies("vrak").size(), 1u);
  ASSERT_EQ(f.joints(), 9);
  for (int i = 0; i < 48; ++i) f.gs->the_world->step(f.gs->m_timeStep, 5);
  // The limbs are still joined: every hinge's two anchors stay close.
  for (b2Joint* j = f.gs->the_world->box2d().GetJointList(); j; j = j->GetNext())
    EXPECT_LT((j->GetAnchorA() - j->GetAnchorB()).Length(), 0.5f);
}

}  // namespace
