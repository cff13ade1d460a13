// Hit resolution: the hit table's rules, in body order, with their life loss, kills, wrecks,
// crews, sounds, effects and the dirt mark.
#include "combat/hits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/enemies.h"
#include "combat/firing.h"
#include "combat/ragdoll.h"
#include "day/fight_fixture.h"

namespace {

using fighttest::Fight;

constexpr double kPicScale = 30.75 * 5.5 / 100;  // objects are drawn at this scale

stage::DisplayObject& zone(b2Body* b, const char* child) {
  return *Fight::rec(b).child(child);
}

double zivot(b2Body* b) {
  return Fight::props(b).num("zivot");
}

// Bodies whose picture is the named symbol.
int pictures(Fight& f, const std::string& symbol) {
  int n = 0;
  for (b2Body* b = f.gs->the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    auto* c = base::record_of(b) ? base::record_of(b)->as_clip() : nullptr;
    n += c && c->symbol().name == symbol;
  }
  return n;
}

int dirt_marks(Fight& f) {
  int n = 0;
  for (auto& c : f.gs->klip->children())
    n += c->as_clip() && c->as_clip()->symbol().name == "spina_mc";
  return n;
}

// A soldier whose target zone is centred on the stage point (x, y).
b2Body* soldier_with_ciel_at(Fight& f, double x, double y) {
  return f.soldier(1, x, y + 55 * kPicScale);
}

TEST(SoldierHit, HeadHitsCountTwiceAndTheHeadShotMarkNeedsLifeBelowZero) {
  struct Case {
    const char* where;
    double life, after;
    bool killed, mark;
  } cases[] = {
      {"ciel", 100, 86, false, false}, {"hlava", 100, 72, false, false},
      {"hlava", 28, 0, true, false},  // exactly 0: killed, but no mark
      {"hlava", 27, -1, true, true},   {"ciel", 14, 0, true, false},
  };
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(1, 300);
    f.props(s).set("zivot", c.life);
    f.aim_at(zone(s, c.where));
    const int alive = f.gs->pocet_vojakov, killed = f.gs->pocet_zabitych;
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    const std::string what = std::string(c.where) + " " + std::to_string(c.life);
    EXPECT_DOUBLE_EQ(zivot(s), c.after) << what;
    EXPECT_EQ(f.gs->headshot, std::string(c.where) == "hlava") << what;
    EXPECT_EQ(base::meno(s) == "znicit_zab", c.killed) << what;
    EXPECT_EQ(f.gs->pocet_vojakov, alive - (c.killed ? 1 : 0)) << what;
    EXPECT_EQ(f.gs->pocet_zabitych, killed + (c.killed ? 1 : 0)) << what;
    EXPECT_EQ(pictures(f, "krv01_obj"), 1) << what;  // blood, killed or not
    EXPECT_EQ(pictures(f, "headshot01_obj"), c.mark ? 1 : 0) << what;
    EXPECT_EQ(f.sound->count("hit_telo_snd"), c.mark ? 2 : 0) << what;
    EXPECT_EQ(f.sound->count("hit_zem_snd"), c.killed ? 2 : 1) << what;
    EXPECT_EQ(f.bodies("vojin").size(), c.killed ? 10u : 0u) << what;
    EXPECT_FALSE(f.gs->luft);
    if (!c.killed) {
      EXPECT_TRUE(f.rec(s).child("bar")->visible());
      EXPECT_TRUE(f.stage->tweens().is_tweening(f.rec(s).find("bar.maska").get()));
    }
  }
}

// The zones a shot tests are the soldier's children of those names at the shot, also once
// they were kept from an earlier shot: the head zone taken away, back under another name,
// then under its own.
TEST(SoldierHit, ZonesAreThePicturesChildrenAtTheShot) {
  Fight f;
  b2Body* s = f.soldier(1, 300);
  f.props(s).set("zivot", 1000.0);
  f.aim_at(zone(s, "hlava"));
  const stage::ObjectPtr head = f.rec(s).child("hlava");
  struct Step {
    const char* what;
    void (*change)(stage::DisplayObject& soldier, const stage::ObjectPtr& head);
    bool headshot;
  } steps[] = {
      {"as made", [](stage::DisplayObject&, const stage::ObjectPtr&) {}, true},
      {"head zone gone",
       [](stage::DisplayObject& r, const stage::ObjectPtr& h) { r.remove_child(h.get()); }, false},
      {"back as another",
       [](stage::DisplayObject& r, const stage::ObjectPtr& h) {
         h->set_name("hlava2");
         r.add_child(h);
       },
       false},
      {"its own name again",
       [](stage::DisplayObject&, const stage::ObjectPtr& h) { h->set_name("hlava"); }, true},
  };
  for (const Step& step : steps) {
    step.change(f.rec(s), head);
    f.gs->headshot = false;
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(f.gs->headshot, step.headshot) << step.what;
  }
}

TEST(SoldierHit, AKillingShotHitsNothingMore) {
  for (bool first_dies : {false, true}) {
    Fight f;
    b2Body* older = f.soldier(1, 300);
    b2Body* newer = f.soldier(1, 300);  // visited first
    if (first_dies) f.props(newer).set("zivot", 10.0);
    f.aim_at(zone(newer, "ciel"));
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(base::meno(newer) == "znicit_zab", first_dies);
    EXPECT_DOUBLE_EQ(zivot(older), first_dies ? 100 : 86);
  }
}

TEST(SoldierHit, BlastsKillWithBloodButWithoutSoundsAndLeaveTheLivingAlone) {
  for (double life : {100.0, 20.0}) {
    Fight f;
    b2Body* s = f.soldier(1, 300);
    f.props(s).set("zivot", life);
    const stage::Rect r = zone(s, "hlava").stage_bounds();
    f.casovac->set_position(r.x + r.w / 2, r.y + r.h / 2);  // the head counts once in a blast
    combat::strielaj_hit(*f.gs, 1, 30, 10);
    EXPECT_DOUBLE_EQ(zivot(s), life - 30);
    EXPECT_TRUE(f.sound->played.empty());
    EXPECT_FALSE(f.gs->headshot);
    EXPECT_TRUE(f.gs->luft);
    EXPECT_FALSE(f.rec(s).child("bar")->visible());
    EXPECT_EQ(pictures(f, "krv01_obj"), life <= 30 ? 1 : 0);
    if (life <= 30) {
      // A blast kill throws the ragdoll high.
      EXPECT_LT(f.gs->body_body->GetLinearVelocity().y * f.gs->body_body->GetMass(), -300);
    }
  }
}

TEST(SoldierHit, EachBlastFrameDealsItsKindsDamage) {
  // One frame of a running blast timer: extras 1 to 4 by their kind, the heavy weapon's
  // blast whatever is armed; a type-6 soldier (endurance 320) takes less of each.
  struct Case {
    int kind, weapon, type;
    double loss;
  } cases[] = {{1, 1, 1, 30},  {2, 1, 1, 30},  {3, 1, 1, 40},   {4, 1, 1, 60},
               {0, 5, 1, 100}, {2, 5, 1, 100}, {4, 1, 6, 18.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " w" + std::to_string(c.weapon));
    Fight f;
    auto& timer = f.lib.define("t_blast_timer", 10);
    timer.add_drawing("stred", fighttest::box(60, 60), 1, 10);
    auto mc = std::static_pointer_cast<stage::DisplayObject>(f.lib.make("t_blast_timer"));
    mc->set_name("mc");
    f.casovac->remove_all_children();
    f.casovac->add_child(mc);
    mc->as_clip()->goto_and_stop(5);  // the timer runs
    f.gs->weapon_akt = c.weapon;
    b2Body* s = f.soldier(c.type, 300);
    const double before = zivot(s);
    const stage::Rect r = zone(s, "hlava").stage_bounds();
    f.casovac->set_position(r.x + r.w / 2, r.y + r.h / 2);
    combat::strielaj(*f.gs, c.kind);
    EXPECT_DOUBLE_EQ(before - zivot(s), c.loss);
    // An idle timer deals nothing.
    mc->as_clip()->goto_and_stop(1);
    const double after = zivot(s);
    combat::strielaj(*f.gs, c.kind == 0 ? 4 : c.kind);
    EXPECT_DOUBLE_EQ(zivot(s), after);
  }
}

TEST(CarHit, CarsOfTypeTwoAndThreeDoNotEndTheShot) {
  for (int typ = 1; typ <= 4; ++typ) {
    Fight f;
    b2Body* car = f.car(typ, 300);
    const stage::Rect r = zone(car, "ciel").stage_bounds();
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    b2Body* behind = soldier_with_ciel_at(f, cx, cy);
    f.props(car).set("zivot", 0.5);
    b2Body* car2 = f.car(typ, 300);  // the newest body: visited first
    f.props(car2).set("zivot", 0.5);
    f.aim(cx, cy);
    const int alive = f.gs->pocet_vojakov, killed = f.gs->pocet_zabitych;
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    const bool crew = typ == 1 || typ == 4;
    EXPECT_EQ(base::meno(car2), "znicit_zab") << typ;
    EXPECT_EQ(pictures(f, "vrak0" + std::to_string(typ) + "_obj"), crew ? 1 : 2) << typ;
    EXPECT_EQ(f.rec(car2).as_clip()->current_frame(), 3) << typ;
    // Cars with a crew end the shot with the crew's ragdolls; the others let it go on.
    EXPECT_EQ(base::meno(car), crew ? "auto" : "znicit_zab") << typ;
    EXPECT_DOUBLE_EQ(zivot(behind), crew ? 100 : 86) << typ;
    EXPECT_EQ(f.gs->pocet_vojakov, alive - (crew ? 1 : 2)) << typ;
    EXPECT_EQ(f.gs->pocet_zabitych, killed + (crew ? 1 : 2)) << typ;
    EXPECT_EQ(f.bodies("vojin").size(), typ == 1 ? 10u : typ == 4 ? 30u : 0u) << typ;
    EXPECT_EQ(f.gs->luft, crew) << typ;
    EXPECT_EQ(f.bodies("vybuch").size(), crew ? 1u : 2u) << typ;
  }
}

TEST(CarHit, BodyAndPlateSoundsAndTheBarOnEveryHit) {
  struct Case {
    const char* where;
    int kind;
    int blood, sparks, body_sounds;
  } cases[] = {{"ciel", 0, 1, 0, 1}, {"plech", 0, 0, 1, 0}, {"ciel", 1, 0, 0, 0}};
  for (const Case& c : cases) {
    Fight f;
    b2Body* car = f.car(1, 300);
    f.aim_at(zone(car, c.where));
    f.casovac->set_position(f.kurzor->x(), f.kurzor->y());
    combat::strielaj_hit(*f.gs, c.kind, 60, 10);
    EXPECT_DOUBLE_EQ(zivot(car), 90) << c.where;
    EXPECT_EQ(pictures(f, "krv01_obj"), c.blood) << c.where;
    EXPECT_EQ(pictures(f, "rico01_obj"), c.sparks) << c.where;
    EXPECT_EQ(f.sound->count("hit_telo_snd"), c.body_sounds) << c.where;
    int rico = 0;
    for (auto& p : f.sound->played) rico += p.name.rfind("hit_rico0", 0) == 0;
    EXPECT_EQ(rico, c.sparks) << c.where;
    EXPECT_TRUE(f.stage->tweens().is_tweening(f.rec(car).find("bar.maska").get())) << c.where;
    EXPECT_EQ(dirt_marks(f), 0);
  }
}

TEST(RagdollPartHit, ElevenPlainHitsShootAPartOffAndBlowAGrenadierUp) {
  for (int type : {1, 5}) {
    Fight f;
    b2Body* s = f.soldier(type, 300);
    combat::soldier_step(*f.gs, s);
    base::obrazky(*f.gs);
    combat::panak(*f.gs, f.man(s));
    stage::DisplayObject& torso = *base::record_of(f.gs->body_body);
    f.aim_at(torso);
    f.gs->cas_strielania = 3;  // odd frames pass parts by
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(torso.props().num("pocet_zasahov"), 0);
    f.gs->cas_strielania = 4;
    for (int i = 0; i < 10; ++i) combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_TRUE(torso.visible());
    EXPECT_EQ(f.bodies("vybuch").size(), 0u);
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(torso.props().num("pocet_zasahov"), 11);
    EXPECT_EQ(dirt_marks(f), 0);  // a part was hit
    if (type == 5) {
      EXPECT_EQ(torso.alpha(), 0);
      EXPECT_TRUE(torso.visible());
      EXPECT_EQ(f.bodies("vybuch").size(), 1u);
      for (int i = 0; i < 13; ++i) f.stage->advance_frame();
      EXPECT_FALSE(torso.visible());
    } else {
      EXPECT_FALSE(torso.visible());
      EXPECT_GE(pictures(f, "krv01_obj"), 1);
      day::body_walk(*f.gs);
      EXPECT_EQ(f.gs->body_body, nullptr);  // removed as a hidden part
    }
  }
}

TEST(RagdollPartHit, TheHeadAHeadShotTookOffCannotBeShot) {
  // The head part of a head-shot ragdoll has an empty picture: nothing drawn, nothing to hit.
  for (bool headshot : {false, true}) {
    Fight f;
    b2Body* s = f.soldier(1, 300);
    combat::soldier_step(*f.gs, s);
    base::obrazky(*f.gs);
    f.gs->headshot = headshot;
    combat::panak(*f.gs, f.man(s));
    base::obrazky(*f.gs);
    ASSERT_TRUE(f.gs->head_body);
    stage::DisplayObject& head = *base::record_of(f.gs->head_body);
    ASSERT_EQ(head.num_children() == 0 && !head.drawing(), headshot);
    f.aim(base::global_x(head), base::global_y(head));
    f.gs->cas_strielania = 4;
    const b2Vec2 before = f.gs->head_body->GetLinearVelocity();
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(head.props().num("pocet_zasahov"), headshot ? 0 : 1) << headshot;
    EXPECT_EQ(f.gs->head_body->GetLinearVelocity() == before, headshot) << headshot;
  }
}

TEST(TreeHit, FallsFreeOnTheFifthHitChangesEveryFifthAndIsGoneAfterThirty) {
  Fight f;
  b2Body* tree = f.make("strom01", 300, 440);
  b2RevoluteJointDef jd;
  jd.Initialize(f.gs->the_world->ground(), tree, tree->GetPosition());
  f.gs->the_world->box2d().CreateJoint(&jd);
  stage::Clip& mc = *f.rec(tree).clip("mc");
  f.aim(300, 440 - 20 * kPicScale);
  f.gs->cas_strielania = 2;
  for (int hit = 1; hit <= 30; ++hit) {
    combat::strielaj_hit(*f.gs, 0, 14, 10);
    EXPECT_EQ(f.props(tree).num("pocet_zasahov"), hit);
    EXPECT_EQ(f.joints(), hit < 5 ? 1 : 0) << hit;
    EXPECT_EQ(mc.current_frame(), 1 + hit / 5) << hit;
    EXPECT_EQ(pictures(f, "prsk01_obj"), hit / 5) << hit;
    EXPECT_EQ(base::meno(tree), hit < 30 ? "strom" : "znicit_zab") << hit;
  }
  EXPECT_EQ(pictures(f, "prach01_obj"), 30);
  EXPECT_EQ(f.sound->count("krabica_crash3_snd"), 6);
  EXPECT_EQ(f.sound->count("hit_zem_snd"), 7);  // every fifth hit, and the fall at the fifth
  EXPECT_EQ(dirt_marks(f), 30);  // a tree is not a hit: the ground under it still takes dirt
  f.gs->cas_strielania = 3;
  combat::strielaj_hit(*f.gs, 0, 14, 10);
  EXPECT_EQ(f.props(tree).num("pocet_zasahov"), 30);
}

TEST(Dirt, OnlyAPlainShotThatHitNothingMarksTheGround) {
  struct Case {
    const char* what;
    int kind;
    int marks;
  } cases[] = {{"ground", 0, 1}, {"ground", 1, 0}, {"wreck", 0, 1}, {"soldier", 0, 0}};
  for (const Case& c : cases) {
    Fight f;
    const double x = 300, y = 420;
    if (std::string(c.what) == "wreck") {
      b2Body* w = f.make("vrak01", x, y + 10 * kPicScale);
      base::obrazky(*f.gs);
      f.aim_at(zone(w, "plech"));
    } else if (std::string(c.what) == "soldier") {
      soldier_with_ciel_at(f, x, y);
      f.aim(x, y);
    } else {
      f.aim(x, y);
    }
    f.casovac->set_position(f.kurzor->x(), f.kurzor->y());
    combat::strielaj_hit(*f.gs, c.kind, 14, 20);
    ASSERT_EQ(dirt_marks(f), c.marks) << c.what;
    if (c.marks) {
      stage::ObjectPtr mark;
      for (auto& ch : f.gs->klip->children())
        if (ch->as_clip() && ch->as_clip()->symbol().name == "spina_mc") mark = ch;
      const stage::Point p = mark->global_position();
      EXPECT_LE(std::abs(p.x - f.kurzor->x()), 10) << c.what;
      EXPECT_LE(std::abs(p.y - f.kurzor->y()), 10) << c.what;
    }
    if (std::string(c.what) == "wreck") {
      EXPECT_EQ(pictures(f, "rico01_obj"), 1);
    }
  }
}

}  // namespace

namespace {

// The rule a body goes through is picked by its tag alone: a word anywhere ("vrak"), at the
// start ("auto", "vojak") or the whole tag ("vojin", "strom"). A car aimed at on its plate
// shows which: the car rule takes life, the wreck rule (tried first) makes sparks and stops,
// and the ragdoll and tree rules count hits.
TEST(HitRules, TheTagPicksTheRule) {
  struct Case {
    const char* tag;
    const char* rule;  // "car", "wreck", "count" or "" (none)
  } cases[] = {{"auto", "car"},    {"auto7", "car"},   {"autos", "car"},    {"xauto", ""},
               {"aut", ""},        {"vrak", "wreck"},  {"xvraky", "wreck"}, {"autovrak", "wreck"},
               {"vra", ""},        {"vojin", "count"}, {"vojinx", ""},      {"xvojin", ""},
               {"strom", "count"}, {"stromy", ""},     {"xstrom", ""},      {"vojakx", ""},
               {"", ""},           {"vojan", ""}};
  for (const Case& c : cases) {
    Fight f;
    b2Body* car = f.car(1, 300);
    f.aim_at(zone(car, "plech"));
    base::set_meno(car, c.tag);
    f.gs->cas_strielania = 2;
    combat::strielaj_hit(*f.gs, 0, 60, 10);
    const std::string rule = c.rule;
    EXPECT_EQ(zivot(car) < 100, rule == "car") << c.tag;
    EXPECT_EQ(pictures(f, "rico01_obj"), rule == "car" || rule == "wreck" ? 1 : 0) << c.tag;
    EXPECT_EQ(f.props(car).num("pocet_zasahov"), rule == "count" ? 1 : 0) << c.tag;
  }
}

}  // namespace

namespace {

// The tag a shot reads is kept with the body, and read again once the record's fields were
// written: one car, renamed between shots, goes through the rule of each new tag.
TEST(HitRules, ATagWrittenBetweenShotsIsReadAnew) {
  Fight f;
  b2Body* car = f.car(1, 300);
  f.aim_at(zone(car, "plech"));
  f.gs->cas_strielania = 2;
  struct Step {
    const char* tag;
    int counted, sparks;  // after the shot
  } steps[] = {{"auto01", 0, 1}, {"strom", 1, 1}, {"xyz", 1, 1},
               {"vrak", 1, 2},   {"vojin", 2, 2}, {"auto01", 2, 3}};
  double zivot_before = zivot(car);
  for (const Step& step : steps) {
    base::set_meno(car, step.tag);
    combat::strielaj_hit(*f.gs, 0, 10, 10);
    const bool car_rule = std::string(step.tag) == "auto01";
    EXPECT_EQ(zivot(car) < zivot_before, car_rule) << step.tag;
    zivot_before = zivot(car);
    EXPECT_EQ(f.props(car).num("pocet_zasahov"), step.counted) << step.tag;
    EXPECT_EQ(pictures(f, "rico01_obj"), step.sparks) << step.tag;
  }
}

// The quick look a shot takes before measuring a picture exactly says "misses" only where the
// exact bounds miss: pictures turned, mirrored, squashed and scaled under a moved and scaled
// world, with zones that just touch an edge of the exact bounds (a touch is a hit), lie a
// hair outside it, or far off. Pictures with numbers out of the ordinary get no quick answer.
TEST(HitZone, TheQuickLookMissesOnlyWhatTheExactBoundsMiss) {
  auto root = stage::DisplayObject::make("root");
  auto scene = stage::DisplayObject::make("scene");
  auto world = stage::DisplayObject::make("world");
  root->add_child(scene);
  scene->add_child(world);
  scene->set_position(13.25, -7.5);
  world->set_position(-4210.5, 96.125);
  world->set_scale(5.5, 5.5);
  auto rec = stage::DisplayObject::make("rec");
  world->add_child(rec);
  auto part = stage::DisplayObject::make("part", stage::make_drawing("p", {-4.5, -16, 9, 32}, {}));
  auto other = stage::DisplayObject::make("other", stage::make_drawing("q", {-4, -4.5, 8, 9}, {}));
  rec->add_child(part);
  rec->add_child(other);
  struct Place {
    double x, y, rot, sx, sy;
  };
  const Place recs[] = {{800.5, 50.25, 0, 0.5, 0.5},
                        {790, 40, 30, 1.25, 0.75},
                        {805.125, 61, -90, -1, 1},
                        {812, 44, 180, 0.5, -0.5}};
  const Place parts[] = {{0, -55, 0, 1, 1},        {3.5, -20.25, 45, 2, 0.5}, {-7, -88, 0, 0, 1.5},
                         {1, 2, -33.3, -1.5, 2.5}, {0.1, -40, 90, 1e-3, 1e3}, {0, 0, 0, 0, 0}};
  int quick = 0;
  for (const Place& r : recs) {
    for (const Place& p : parts) {
      rec->set_position(r.x, r.y), rec->set_rotation(r.rot), rec->set_scale(r.sx, r.sy);
      part->set_position(p.x, p.y), part->set_rotation(p.rot), part->set_scale(p.sx, p.sy);
      other->set_position(p.y / 3, p.x), other->set_rotation(-p.rot), other->set_scale(p.sy, 1);
      const stage::Rect b = part->stage_bounds(), u = b.united(other->stage_bounds());
      const double hair = 1e-7 * (1 + std::abs(b.x) + std::abs(b.y));
      const stage::Rect zones[] = {
          {b.right(), b.y, 3, 3},         {b.x - 3, b.bottom(), 3, 3},  // touching
          {b.right() + hair, b.y, 3, 3},  {b.x - 3 - hair, b.y, 3, 3},  // a hair off
          {b.x, b.bottom() + hair, 1, 1}, {b.x, b.y - 1 - hair, 1, 1},
          {b.right() + 40, b.y, 3, 3},    {b.x, b.y - 500, 2, 2},        // far off
          {u.right(), u.y, 2, 2},         {u.x - 2, u.bottom(), 2, 2}};  // touching either
      for (const stage::Rect& z : zones) {
        combat::Shot s;
        s.zone = z;
        const std::string what = std::to_string(r.rot) + " " + std::to_string(p.rot) + " zone " +
                                 std::to_string(z.x) + "," + std::to_string(z.y);
        const bool hit = z.intersects(part->stage_bounds());
        const bool either = hit || z.intersects(other->stage_bounds());
        if (s.surely_misses(*part)) {
          EXPECT_FALSE(hit) << what;
          ++quick;
        }
        if (s.both_surely_miss(*part, *other)) {
          EXPECT_FALSE(either) << what;
        }
        EXPECT_EQ(s.overlaps(*part), hit) << what;
      }
    }
  }
  EXPECT_GT(quick, 24 * 2);  // the far zones at least
  // Out of the ordinary: no quick answer. (A picture at a place not a number overlaps every
  // zone, as its exact bounds are no numbers either.)
  combat::Shot s;
  s.zone = {0, 0, 1, 1};
  rec->set_position(std::nan(""), 0);
  EXPECT_FALSE(s.surely_misses(*part));
  EXPECT_EQ(s.overlaps(*part), s.zone.intersects(part->stage_bounds()));
  rec->set_position(1e300, 0);
  EXPECT_FALSE(s.surely_misses(*part));
  // Nor for a picture at the root of its tree, whose own transform places it.
  auto alone = stage::DisplayObject::make("alone", stage::make_drawing("a", {0, 0, 2, 2}, {}));
  alone->set_position(100, 100);
  EXPECT_FALSE(s.surely_misses(*alone));
}

}  // namespace
