// Enemy advance and attack: the shot at the house, gaits, stops, stances, crowding, grenades.
#include "combat/enemies.h"

#include <gtest/gtest.h>

#include <functional>

#include "fight_fixture.h"

namespace {

using fighttest::Fight;
using fighttest::kStopka;

stage::ObjectPtr shooter(const char* meno, int vydrz, bool heard = false) {
  auto r = stage::DisplayObject::make();
  r->props().set("meno", meno);
  r->props().set("vydrz", vydrz);
  if (heard) r->props().set("zvuk", true);
  return r;
}

double x_of(b2Body* b) {
  return b->GetPosition().x;
}

TEST(Vystrelik, HouseDamageByUnitAndWallLevel) {
  struct Case {
    const char* meno;
    int vydrz, wall, loss;
  } cases[] = {
      {"vojak1", 100, 0, 8},  {"vojak1", 100, 6, 5}, {"vojak4", 200, 3, 13},
      {"vojak6", 320, 1, 23},  // 22.5 off the health, which is then cut toward zero
      {"vojak6", 320, 9, 11}, {"auto", 2400, 0, 64}, {"auto", 2400, 6, 40},
      {"auto", 600, 0, 16},   {"auto", 1700, 5, 28}, {"auto", 1000, 0, 24},
  };
  for (const Case& c : cases) {
    Fight f;
    f.gs->zdravie = 1000;
    f.gs->wall_akt = c.wall;
    combat::vystrelik(*f.gs, *shooter(c.meno, c.vydrz));
    EXPECT_EQ(1000 - f.gs->zdravie, c.loss) << c.meno << " " << c.vydrz << " wall " << c.wall;
    EXPECT_DOUBLE_EQ(f.zdravie_bar->child("maska")->scale_x(), f.gs->zdravie / 1000.0);
  }
}

TEST(Vystrelik, OnlyHeardEnemiesSoundAndTheSoundFollowsTheUnit) {
  struct Case {
    const char* meno;
    int vydrz;
    const char* sound;
    bool burst;
  } cases[] = {
      {"vojak1", 100, "vystrel01_snd", false}, {"auto", 600, "vystrel01_snd", false},
      {"vojak6", 320, "vystrel01_snd", true},  {"auto", 1000, "vystrel01_snd", true},
      {"auto", 1700, "vystrel03_snd", true},   {"auto", 2400, "vystrel02_snd", true},
  };
  for (const Case& c : cases) {
    Fight f;
    combat::vystrelik(*f.gs, *shooter(c.meno, c.vydrz, false));
    EXPECT_TRUE(f.sound->played.empty()) << c.vydrz;
    for (int i = 0; i < 40; ++i) combat::vystrelik(*f.gs, *shooter(c.meno, c.vydrz, true));
    ASSERT_EQ(f.sound->count(c.sound), 40) << c.vydrz;
    int most = 0;
    for (auto& p : f.sound->played) {
      EXPECT_EQ(p.volume, f.gs->transform3) << "an enemy's shot is a quiet effect";
      EXPECT_GE(p.loops, 0);
      EXPECT_LE(p.loops, 3);
      most = std::max(most, p.loops);
    }
    EXPECT_EQ(most, c.burst ? 3 : 1) << c.vydrz;
  }
}

TEST(SoldierStep, NeverFiresBeforeStoppingAndFiresOnceInStance) {
  for (int type : {1, 2, 3, 6}) {
    Fight f;
    b2Body* s = f.soldier(type, 190);
    bool fired_moving = false;
    int frames = 0;
    while (!f.props(s).has("zastav") && frames < 400) {
      f.frame();
      ++frames;
      fired_moving |= f.gs->zdravie != 1000;
    }
    ASSERT_TRUE(f.props(s).has("zastav")) << type;
    EXPECT_FALSE(fired_moving) << type;
    for (int i = 0; i < 300 && f.gs->zdravie == 1000; ++i) f.frame();
    EXPECT_LT(f.gs->zdravie, 1000) << type;
  }
}

TEST(CarStep, CreepsDrivesStopsWithWheelsStillAndOnlyThenFires) {
  Fight f;
  b2Body* c = f.car(3, 150);
  f.props(c).set("odstup", 0.0);
  double last = x_of(c);
  f.frame();
  EXPECT_NEAR(x_of(c) - last, 0.1, 1e-5);  // creeping
  while (!f.props(c).has("aktivator")) f.frame();
  last = x_of(c);
  f.frame();
  EXPECT_NEAR(x_of(c) - last, 0.4, 1e-5);  // driving
  while (!f.props(c).has("zastav")) {
    EXPECT_EQ(f.gs->zdravie, 1000);
    f.frame();
  }
  EXPECT_EQ(f.rec(c).as_clip()->current_frame(), 2);
  EXPECT_FALSE(f.rec(c).clip("kolo1")->playing());
  last = x_of(c);
  for (int i = 0; i < 200 && f.gs->zdravie == 1000; ++i) f.frame();
  EXPECT_EQ(x_of(c), last);
  EXPECT_EQ(f.gs->zdravie, 1000 - 64);
  EXPECT_TRUE(f.props(c).flag("zvuk"));  // fewer than five shooters
}

TEST(SoldierStep, PlacedPastTheStopLineStopsOnTheSecondFrame) {
  Fight f;
  f.gs->prve_vykreslenie = true;
  b2Body* s = f.soldier(1, kStopka + 60);
  f.gs->prve_vykreslenie = true;
  combat::soldier_step(*f.gs, s);  // first frame: no marker test yet
  EXPECT_FALSE(f.props(s).has("zastav"));
  EXPECT_FALSE(f.props(s).has("aktivator"));
  base::obrazky(*f.gs);
  const double placed = x_of(s);
  combat::soldier_step(*f.gs, s);
  EXPECT_TRUE(f.props(s).has("zastav"));
  EXPECT_NEAR(x_of(s) - placed, 0.1, 1e-5);  // the last creep, and no walking on
  EXPECT_EQ(f.man(s).current_label(), "stand");
  EXPECT_EQ(f.gs->pocet_strielacov, 1);
  const double stopped = x_of(s);
  base::obrazky(*f.gs);
  combat::soldier_step(*f.gs, s);
  EXPECT_EQ(x_of(s), stopped);
}

// Past the stop line the stop fields hold true on every frame: a field set to anything else in
// between is set to true again, one that holds true is left as it is (not written again).
TEST(SoldierStep, PastTheStopLineTheStopFieldsHoldTrue) {
  struct Case {
    const char* what;
    void (*write)(stage::PropertySet&);
    bool written;
  } cases[] = {
      {"left as they were", [](stage::PropertySet&) {}, false},
      {"set false", [](stage::PropertySet& p) { p.set("zastav", false); }, true},
      {"set to a number", [](stage::PropertySet& p) { p.set("stopka", 1); }, true},
      {"taken away", [](stage::PropertySet& p) { p.erase("zastav"); }, true},
  };
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(1, kStopka + 60);
    for (int i = 0; i < 3; ++i) f.frame();
    stage::PropertySet& p = f.props(s);
    ASSERT_TRUE(p.flag("zastav")) << c.what;
    c.write(p);
    f.gs->pocet_strielacov = 5;  // his shots are not heard: no field is written for them
    const uint32_t writes = p.writes();
    f.frame();
    for (const char* key : {"stopka", "zastav"}) {
      const stage::PropValue* v = p.raw(stage::Name(key));
      ASSERT_TRUE(v && std::holds_alternative<bool>(*v)) << c.what << " " << key;
      EXPECT_TRUE(std::get<bool>(*v)) << c.what << " " << key;
    }
    EXPECT_EQ(p.writes() != writes, c.written) << c.what;
  }
}

TEST(SoldierStep, PaceByLabelCreepingAndTheLostDay) {
  struct Case {
    const char* label;
    bool activated, lost;
    double pace;
  } cases[] = {
      {"walk", true, false, 0.25}, {"run", true, false, 0.5},  {"duck_crouch", true, false, 0.15},
      {"stand", true, false, 0},   {"run", false, false, 0.1}, {"run", false, true, 0},
      {"run", true, true, 0.5},  // past the activation line it still walks up after a defeat
  };
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(1, c.activated ? 300 : 100);
    f.props(s).set("odstup", 0.0);
    if (c.activated) f.props(s).set("aktivator", true);
    f.gs->restart_vybehnuty = c.lost;
    f.man(s).goto_and_stop(std::string(c.label));
    const double before = x_of(s);
    combat::soldier_step(*f.gs, s);
    EXPECT_NEAR(x_of(s) - before, c.pace, 1e-5) << c.label;
  }
}

// The step he crosses the activation line he still creeps, then walks at his gait.
TEST(SoldierStep, CrossingTheActivationLineHeCreepsThenWalksInOneStep) {
  Fight f;
  b2Body* s = f.soldier(1, 300);
  f.props(s).set("odstup", 0.0);
  f.man(s).goto_and_stop(std::string("walk"));
  const double before = x_of(s);
  combat::soldier_step(*f.gs, s);
  EXPECT_TRUE(f.props(s).has("aktivator"));
  EXPECT_NEAR(x_of(s) - before, 0.1 + 0.25, 1e-5);
}

// What the step reads of a soldier's fields is kept with his body while they are not written:
// a flag taken away or given, his distance changed and his type renamed between two steps are
// each followed at the next.
TEST(SoldierStep, FieldsWrittenBetweenStepsAreReadAnew) {
  Fight f;
  b2Body* s = f.soldier(1, kStopka - 60);
  stage::PropertySet& p = f.props(s);
  p.set("odstup", 0.0);
  p.set("aktivator", true);
  struct Step {
    const char* what;
    void (*write)(stage::PropertySet&);
    double pace;
    bool stopka;
    int head;  // the head's frame: the soldier's type
  } steps[] = {
      {"walking", [](stage::PropertySet&) {}, 0.25, false, 1},
      {"told to halt", [](stage::PropertySet& p) { p.set("zastav", true); }, 0, false, 1},
      {"let go", [](stage::PropertySet& p) { p.erase("zastav"); }, 0.25, false, 1},
      {"not yet activated", [](stage::PropertySet& p) { p.erase("aktivator"); }, 0.1 + 0.25, false,
       1},
      {"further off", [](stage::PropertySet& p) { p.set("odstup", 100.0); }, 0.25, true, 1},
      {"renamed", [](stage::PropertySet& p) { p.set("meno", "vojak3"); }, 0.25, true, 3},
  };
  for (const Step& step : steps) {
    step.write(p);
    f.man(s).goto_and_stop(std::string("walk"));  // (a halt makes him take a stance)
    f.gs->cas = 1;                                // no crowding test
    const double before = x_of(s);
    combat::soldier_step(*f.gs, s);
    EXPECT_NEAR(x_of(s) - before, step.pace, 1e-5) << step.what;
    EXPECT_EQ(p.has("stopka"), step.stopka) << step.what;
    EXPECT_EQ(f.man(s).clip("head")->current_frame(), step.head) << step.what;
  }
}

TEST(SoldierStep, StanceByTypeAndNoStanceFromACrouch) {
  struct Case {
    int type;
    const char* label;
    const char* stance;
    int shooters;
  } cases[] = {
      {1, "run", "stand", 1},
      {2, "walk", "duck", 1},
      {4, "granat", "duck2", 1},
      {7, "granat", "duck2", 1},
      {5, "walk", "stand", 1},
      {6, "run", "stand", 1},
      {4, "duck_crouch", "duck_crouch", 0},  // already ducking: not counted
      {1, "pain_left", "pain_left", 0},
  };
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(c.type, kStopka + 20);
    f.props(s).set("odstup", 0.0);
    f.man(s).goto_and_stop(std::string(c.label));
    combat::soldier_step(*f.gs, s);
    EXPECT_EQ(f.man(s).current_label(), c.stance) << c.type << " " << c.label;
    EXPECT_EQ(f.gs->pocet_strielacov, c.shooters) << c.type << " " << c.label;
  }
}

TEST(SoldierStep, SilentPastFiveShootersUnlessHeardBefore) {
  Fight f;
  b2Body* s = f.soldier(1, kStopka + 20);
  f.props(s).set("odstup", 0.0);
  combat::soldier_step(*f.gs, s);
  ASSERT_EQ(f.man(s).current_label(), "stand");
  auto fire = [&] {
    const int h = f.gs->zdravie;
    for (int i = 0; i < 500 && f.gs->zdravie == h; ++i) combat::soldier_step(*f.gs, s);
    ASSERT_LT(f.gs->zdravie, h);
  };
  f.gs->pocet_strielacov = 5;
  fire();
  EXPECT_FALSE(f.props(s).has("zvuk"));
  EXPECT_EQ(f.sound->count("vystrel01_snd"), 0);
  f.gs->pocet_strielacov = 4;
  fire();
  EXPECT_EQ(f.sound->count("vystrel01_snd"), 1);
  f.gs->pocet_strielacov = 9;
  fire();
  EXPECT_EQ(f.sound->count("vystrel01_snd"), 2);  // once heard, always heard
}

TEST(SoldierStep, CrowdedSoldiersKeepGoingUntilTheTenthFrameFindsThemClear) {
  Fight f;
  b2Body* a = f.soldier(1, kStopka - 60);
  b2Body* b = f.soldier(1, kStopka - 60);
  for (b2Body* s : {a, b}) {
    f.props(s).set("odstup", 100.0);
    f.props(s).set("aktivator", true);
    f.man(s).goto_and_stop(std::string("walk"));
  }
  f.gs->cas = 9;
  combat::soldier_step(*f.gs, a);
  EXPECT_TRUE(f.props(a).has("stopka"));
  EXPECT_FALSE(f.props(a).has("zastav"));
  f.gs->cas = 10;
  combat::soldier_step(*f.gs, a);
  EXPECT_FALSE(f.props(a).has("zastav"));  // b's target zone overlaps
  f.gs->the_world->teleport(b, b2Vec2(10, b->GetPosition().y), 0);
  base::obrazky(*f.gs);
  f.gs->cas = 11;
  combat::soldier_step(*f.gs, a);
  EXPECT_FALSE(f.props(a).has("zastav"));
  f.gs->cas = 20;
  combat::soldier_step(*f.gs, a);
  EXPECT_TRUE(f.props(a).has("zastav"));
  EXPECT_EQ(f.man(a).current_label(), "stand");  // and takes his stance in the same step
}

TEST(SoldierStep, GrenadierThrowsNeverShootsAndReleasesAGrenadeAtTheEnd) {
  Fight f;
  b2Body* s = f.soldier(5, kStopka + 20);
  f.props(s).set("odstup", 0.0);
  combat::soldier_step(*f.gs, s);
  stage::Clip* hand = combat::front_hand(&f.man(s));
  ASSERT_EQ(hand->current_label(), "granat");
  hand->clip("casovac")->goto_and_stop(25);
  for (int i = 0; i < 500 && hand->current_label() != "hodenie"; ++i)
    combat::soldier_step(*f.gs, s);
  EXPECT_EQ(hand->current_label(), "hodenie");
  EXPECT_EQ(f.gs->zdravie, 1000);
  EXPECT_TRUE(f.bodies("granat").empty());

  hand->goto_and_stop(std::string("hodenie_end"));
  auto zbran = combat::back_hand(&f.man(s))->child("zbran");
  const double wx = base::world_x(*f.gs, base::global_x(*zbran));
  combat::soldier_step(*f.gs, s);
  auto grenades = f.bodies("granat");
  ASSERT_EQ(grenades.size(), 1u);
  EXPECT_NEAR(grenades[0]->GetPosition().x, wx, 1e-4);
  EXPECT_GT(grenades[0]->GetLinearVelocity().x, 29);  // on its way to the house
  EXPECT_EQ(hand->current_label(), "granat_vybranie");
}

TEST(GrenadeStep, BurstsOnceSlowWhateverTheWalls) {
  struct Case {
    float vx;
    bool bursts;
  } cases[] = {{0.2f, false}, {0.1f, false}, {0.09f, true}, {-3.f, true}};
  for (const Case& c : cases) {
    Fight f;
    f.gs->wall_akt = 6;
    b2Body* g = f.make("granat01", 400, 300);
    g->SetLinearVelocity(b2Vec2(c.vx, 0));
    combat::grenade_step(*f.gs, g);
    EXPECT_EQ(base::meno(g) == "znicit_zab", c.bursts) << c.vx;
    EXPECT_EQ(f.bodies("vybuch").size(), c.bursts ? 1u : 0u) << c.vx;
    EXPECT_EQ(f.gs->zdravie, c.bursts ? 993 : 1000) << c.vx;
  }
}

}  // namespace

// A dressed man is found dressed again, his parts unread, only while none of them changed: a
// part sent to another frame, set playing or replaced behind the dressing's back, the front
// hand put on another label, or the soldier's type changed, is dressed on the next frame.
TEST(SoldierStep, APartChangedBehindADressedMansBackIsDressedAgain) {
  using Part = std::function<stage::Clip*(stage::Clip & man)>;
  auto in = [](const char* holder, const char* part) -> Part {
    return [holder, part](stage::Clip& man) {
      stage::DisplayObject* hand =
          man.child_ptr(stage::Name(holder))->child_ptr(stage::Name("hand"));
      return part ? hand->clip(part) : hand->as_clip();
    };
  };
  auto of_man = [](const char* part) -> Part {
    return [part](stage::Clip& man) { return man.clip(part); };
  };
  // A fresh clip of `symbol` in place of the child `name` of `parent`.
  auto replace = [](stage::Library& lib, stage::DisplayObject& parent, const char* name,
                    const char* symbol) {
    parent.remove_child(parent.child_ptr(stage::Name(name)));
    auto fresh = lib.make(symbol);
    fresh->set_name(stage::Name(name));
    parent.add_child(fresh);
  };
  struct Case {
    const char* what;
    std::function<void(Fight&, stage::Clip& man, b2Body*)> change;
    Part part;
    int frame;  // where the dressing puts it for type 3 (a rifleman), or 4
  } cases[] = {
      {"head to frame 1", [](Fight&, stage::Clip& m, b2Body*) { m.clip("head")->goto_and_stop(1); },
       of_man("head"), 3},
      {"shin playing", [](Fight&, stage::Clip& m, b2Body*) { m.clip("leg12")->play(); },
       of_man("leg12"), 3},
      {"front sleeve to frame 5",
       [in](Fight&, stage::Clip& m, b2Body*) { in("hand_front", "arm11")(m)->goto_and_stop(5); },
       in("hand_front", "arm11"), 3},
      {"back sleeve playing",
       [in](Fight&, stage::Clip& m, b2Body*) { in("hand_back", "arm22")(m)->play(); },
       in("hand_back", "arm22"), 3},
      {"front hand on the pistol",
       [in](Fight&, stage::Clip& m, b2Body*) { in("hand_front", nullptr)(m)->goto_and_stop(5); },
       in("hand_front", nullptr), 1},
      {"front sleeve replaced",
       [in, replace](Fight& f, stage::Clip& m, b2Body*) {
         replace(f.lib, *in("hand_front", nullptr)(m), "arm12", "t_arm12");
       },
       in("hand_front", "arm12"), 3},
      {"back hand replaced",
       [replace](Fight& f, stage::Clip& m, b2Body*) {
         replace(f.lib, *m.child_ptr(stage::Name("hand_back")), "hand", "t_hand_b");
       },
       in("hand_back", "arm21"), 3},
      {"body renamed and another one added",
       [](Fight& f, stage::Clip& m, b2Body*) {
         m.child_ptr(stage::Name("body"))->set_name(stage::Name("old_body"));
         auto fresh = f.lib.make("t_body");
         fresh->set_name(stage::Name("body"));
         m.add_child(fresh);
       },
       of_man("body"), 3},
      {"another type", [](Fight& f, stage::Clip&, b2Body* s) { f.props(s).set("meno", "vojak4"); },
       of_man("head"), 4},
  };
  for (const Case& c : cases) {
    Fight f;
    b2Body* s = f.soldier(3, 40);
    stage::Clip& man = f.man(s);
    for (int i = 0; i < 5 && !man.settled(); ++i) f.frame();
    const uint32_t mark = man.settled();
    ASSERT_NE(mark, 0u) << c.what;
    f.frame();
    ASSERT_EQ(man.settled(), mark) << c.what << ": nothing changed, the mark holds";
    ASSERT_EQ(c.part(man)->current_frame(), c.frame == 4 ? 3 : c.frame) << c.what;
    c.change(f, man, s);
    combat::soldier_step(*f.gs, s);
    stage::Clip* part = c.part(man);
    ASSERT_NE(part, nullptr) << c.what;
    EXPECT_EQ(part->current_frame(), c.frame) << c.what;
    EXPECT_FALSE(part->playing()) << c.what;
  }
}

// A playing front hand steps on by itself, which takes no mark away: the dressing never marks
// a man whose front hand plays, and the back hand follows it on every frame.
TEST(SoldierStep, TheBackHandFollowsAPlayingFrontHandOnEveryFrame) {
  Fight f;
  b2Body* s = f.soldier(3, 40);
  stage::Clip& man = f.man(s);
  for (int i = 0; i < 5 && !man.settled(); ++i) f.frame();
  ASSERT_NE(man.settled(), 0u);
  stage::Clip* front = man.child_ptr(stage::Name("hand_front"))->clip("hand");
  stage::Clip* back = man.child_ptr(stage::Name("hand_back"))->clip("hand");
  front->goto_and_play(std::string("riffle_shot"));
  combat::soldier_step(*f.gs, s);
  combat::soldier_step(*f.gs, s);  // the front hand has not stepped on since: nothing to do
  for (int i = 0; i < 3; ++i) {    // riffle_shot plays 2, 3 and stops back on 1 at 4
    f.stage->advance_frame();
    combat::soldier_step(*f.gs, s);
    EXPECT_EQ(back->current_frame(), front->current_frame()) << i;
  }
  EXPECT_FALSE(front->playing());
}
