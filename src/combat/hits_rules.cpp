// The hit table: wrecks, cars, ragdoll parts, trees and soldiers, each with its sounds,
// effects and pushes.
#include <cmath>
#include <string>

#include "base/units.h"
#include "base/world_object.h"
#include "combat/enemies.h"
#include "combat/hits.h"
#include "combat/ragdoll.h"
#include "stage/clip.h"
#include "world/catalogue.h"
#include "world/explosions.h"

namespace combat {

using base::contains;

namespace {

void effect(base::game_state& gs, const Shot& s, const char* name) {
  world::objekt(gs, s.at.x, s.at.y, 0, name);
}

void ricochet_sound(base::game_state& gs) {
  static const char* kSounds[3] = {"hit_rico01_snd", "hit_rico02_snd", "hit_rico03_snd"};
  gs.sound->play(kSounds[gs.random.below(3)], gs.transform2);
}

// The thud of a hit: from 50 ms, twice.
void thud(base::game_state& gs) {
  gs.sound->play_from("hit_zem_snd", gs.transform2, 50, 2);
}

void body_hit_sound(base::game_state& gs) {
  gs.sound->play_from("hit_telo_snd", gs.transform2, 550, 2);
}

void impulse(b2Body* b, double ix, double iy) {
  b->ApplyLinearImpulseToCenter(b2Vec2(float(ix), float(iy)), true);
}

void tween_bar(base::game_state& gs, const stage::DisplayObject& enemy, double zivot) {
  auto bar = enemy.child("bar");
  auto maska = bar ? bar->child("maska") : nullptr;
  if (maska && gs.stage)
    gs.stage->tweens().to(maska, stage::TweenProperty::scale_x, zivot / 100, 0.3);
}

bool blast(const base::game_state& gs, const Shot& s) {
  return s.kind > 0 || gs.weapon_akt == 5;
}

void wreck_hit(base::game_state& gs, Shot& s, b2Body* b) {
  base::Random& r = gs.random;
  ricochet_sound(gs);
  effect(gs, s, "rico01");
  impulse(b, r.real() * 4 - 2, r.real() * 20 - 10);
  b->ApplyTorque(float(r.real() * 800 - 400), true);
}

// A destroyed car: its explosion, its wreck and crew, its score.
void destroy_car(base::game_state& gs, Shot& s, b2Body* b, stage::DisplayObject& car) {
  --gs.pocet_vojakov;
  ++gs.pocet_zabitych;
  gs.sound->play("hit_zem_snd", gs.transform2);
  if (auto spot = car.child("sensor0"))
    world::vybuch(gs, base::world_x(gs, base::global_x(*spot)),
                  base::world_y(gs, base::global_y(*spot)), 1);
  const b2Vec2 pos = b->GetPosition();
  world::skore(gs, pos.x, pos.y, 0);
  if (wreck_car(gs, b, car, s.man)) s.killed = true;
  base::set_meno(&car, "znicit_zab");
  thud(gs);
}

void car_hit(base::game_state& gs, Shot& s, b2Body* b, stage::DisplayObject& car, bool on_ciel,
             bool on_plech) {
  s.hit = true;
  gs.headshot = false;
  stage::PropertySet& p = car.props();
  const double zivot = p.num("zivot") - life_loss(s.damage, p.num("vydrz"));
  p.set("zivot", zivot);
  if (s.plain && on_ciel) {
    body_hit_sound(gs);
    effect(gs, s, "krv01");
  }
  if (s.plain && on_plech) {
    ricochet_sound(gs);
    effect(gs, s, "rico01");
  }
  if (zivot > 0)
    tween_bar(gs, car, zivot);
  else
    destroy_car(gs, s, b, car);
}

void part_hit(base::game_state& gs, Shot& s, b2Body* b, stage::DisplayObject& part) {
  base::Random& r = gs.random;
  s.hit = true;
  impulse(b, r.real() * 4 - 2, r.real() * 10 - 5);
  if (b->GetJointList()) b->ApplyTorque(float(r.real() * 2000 - 1000), true);
  if (blast(gs, s))
    b->SetLinearVelocity(b2Vec2(float(r.real() * 20 - 10), float(-(r.real() * 20) - 30)));
  stage::PropertySet& p = part.props();
  const int hits = int(p.num("pocet_zasahov")) + 1;
  p.set("pocet_zasahov", hits);
  if (hits <= 10) return;
  if (p.flag("granatcik")) {
    // The grenadier's own grenades go off in his torso.
    part.set_alpha(0);
    if (gs.stage) {
      std::weak_ptr<stage::DisplayObject> weak = part.shared_from_this();
      gs.stage->tweens().delayed_call(0.5, [weak] {
        if (auto o = weak.lock()) o->set_visible(false);
      });
    }
    impulse(b, r.real() * 4 - 2, -(r.real() * 10) - 180);
    world::vybuch(gs, base::world_x(gs, base::global_x(part)),
                  base::world_y(gs, base::global_y(part)), 1);
  } else if (s.plain) {
    part.set_visible(false);
    thud(gs);
    effect(gs, s, "krv01");
  }
}

void tree_hit(base::game_state& gs, Shot& s, b2Body* b, stage::DisplayObject& tree) {
  base::Random& r = gs.random;
  impulse(b, r.real() * 20 - 10, r.real() * 10 - 5);
  effect(gs, s, "prach01");
  if (b->GetJointList()) b->ApplyTorque(float(r.real() * 5000 - 2500), true);
  if (blast(gs, s)) {
    b->SetLinearVelocity(b2Vec2(float(r.real() * 40 - 20), float(-(r.real() * 10) - 40)));
    b->ApplyTorque(float(r.real() * 5000 - 2500), true);
  }
  stage::PropertySet& p = tree.props();
  const int hits = int(p.num("pocet_zasahov")) + 1;
  p.set("pocet_zasahov", hits);
  if (hits == 5) {
    thud(gs);
    // It falls free.
    for (b2JointEdge* je = b->GetJointList(); je;) {
      b2JointEdge* next = je->next;
      gs.the_world->box2d().DestroyJoint(je->joint);
      je = next;
    }
  }
  if (hits % 5 == 0) {
    if (auto* mc = tree.clip("mc")) mc->next_frame();
    thud(gs);
    gs.sound->play_from("krabica_crash3_snd", gs.transform2, 250, 1);
    effect(gs, s, "prsk01");
  }
}

void soldier_hit(base::game_state& gs, Shot& s, stage::DisplayObject& soldier, bool on_head) {
  s.hit = true;
  gs.headshot = false;
  stage::PropertySet& p = soldier.props();
  const double loss = life_loss(s.damage, p.num("vydrz"));
  double zivot = p.num("zivot") - loss;
  if (s.plain && on_head) {
    // A head hit counts twice.
    gs.headshot = true;
    zivot -= loss;
    if (zivot < 0) {
      body_hit_sound(gs);
      body_hit_sound(gs);
      effect(gs, s, "headshot01");
    }
  }
  p.set("zivot", zivot);
  if (zivot > 0) {
    if (!s.plain) return;
    if (auto bar = soldier.child("bar")) bar->set_visible(true);
    tween_bar(gs, soldier, zivot);
    thud(gs);
    effect(gs, s, "krv01");
    if (auto* man = soldier.clip("chlap")) {
      const std::string l = man->current_label();
      if (contains(l, "stand") || contains(l, "pain")) man->goto_and_play(std::string("pain_left"));
    }
    return;
  }
  if (s.plain) {
    gs.sound->play("hit_zem_snd", gs.transform2);
    thud(gs);
  }
  s.man = soldier.child("chlap");
  effect(gs, s, "krv01");
  base::set_meno(&soldier, "znicit_zab");
  --gs.pocet_vojakov;
  ++gs.pocet_zabitych;
  s.killed = true;
}

// Which rules of the table a tag can pick, read once: the tag of every body is read on every
// shot, and most match none of them.
struct TagWords {
  bool vrak = false;   // holds "vrak"
  bool auto_ = false;  // begins with "auto"
  bool vojin = false;  // is "vojin"
  bool strom = false;  // is "strom"
  bool vojak = false;  // begins with "vojak"
};

TagWords words_of(const std::string& tag) {
  TagWords w;
  w.vrak = contains(tag, "vrak");
  w.auto_ = base::starts_with(tag, "auto");
  w.vojin = tag == "vojin";
  w.strom = tag == "strom";
  w.vojak = base::starts_with(tag, "vojak");
  return w;
}

}  // namespace

double life_loss(int damage, double vydrz) {
  return std::abs(damage / (vydrz / 100));
}

bool wreck_car(base::game_state& gs, b2Body* b, stage::DisplayObject& car, stage::ObjectPtr& man) {
  const b2Vec2 pos = b->GetPosition();
  const int typ = int(car.props().num("typ"));
  auto* clip = car.as_clip();
  auto show_wrecked = [&] {
    if (clip) clip->goto_and_stop(3);
  };
  auto wreck = [&](const char* name) { world::objekt(gs, pos.x, pos.y, 0, name); };
  auto crew = [&](const char* name, int type) {
    stage::Clip* m = car.clip(name);
    if (m) nastav_vojaka(gs, m, type);
    return m;
  };
  if (typ == 1) {
    wreck("vrak01");
    show_wrecked();
    if (stage::Clip* driver = car.clip("chlap")) {
      driver->goto_and_stop(std::string("walk"));
      nastav_vojaka(gs, driver, 1);
      man = car.child("chlap");
    }
    gs.luft = true;
    return true;
  }
  if (typ == 2 || typ == 3) {
    show_wrecked();
    wreck(typ == 2 ? "vrak02" : "vrak03");
    return false;
  }
  if (typ == 4) {
    wreck("vrak04");
    show_wrecked();
    if (stage::Clip* driver = car.clip("chlap")) driver->goto_and_stop(std::string("walk"));
    crew("chlap", 2);
    for (const char* name : {"chlap2", "chlap1"}) {
      if (stage::Clip* m = crew(name, 2)) {
        gs.luft = true;
        panak(gs, *m);
      }
    }
    man = car.child("chlap");
    gs.luft = true;
    return true;
  }
  return false;
}

void apply_hit_rules(base::game_state& gs, Shot& s, b2Body* b) {
  static const stage::Name kPlech("plech"), kCiel("ciel");
  if (s.killed) return;
  // The record and its tag are read in place; a rule that matches holds the record alive
  // through its effects (they may remove its body).
  stage::DisplayObject* rec = base::PhysicsWorld::record(b);
  if (!rec) return;
  const TagWords tag = words_of(base::meno(rec));
  stage::ObjectPtr keep;
  // Each rule's effects go in just above the picture that was hit.
  auto mark_depth = [&] {
    keep = base::PhysicsWorld::record_ptr(b);
    if (gs.scene) gs.efekt_vrstva = gs.scene->child_index(rec);
  };
  const bool even = gs.cas_strielania % 2 == 0;
  if (tag.vrak) {
    const stage::DisplayObject* plech = rec->child_ptr(kPlech);
    if (plech && s.overlaps(*plech) && s.plain) {
      mark_depth();
      wreck_hit(gs, s, b);
    }
    if (plech) return;
  }
  if (tag.auto_) {
    if (const stage::DisplayObject* ciel = rec->child_ptr(kCiel)) {
      const stage::DisplayObject* plech = rec->child_ptr(kPlech);
      const bool on_ciel = s.overlaps(*ciel), on_plech = plech && s.overlaps(*plech);
      if (on_ciel || on_plech) {
        mark_depth();
        car_hit(gs, s, b, *rec, on_ciel, on_plech);
      }
      return;
    }
  }
  if (tag.vojin) {
    if (even && s.overlaps(*rec)) {
      mark_depth();
      part_hit(gs, s, b, *rec);
    }
    return;
  }
  if (tag.strom) {
    if (even && s.overlaps(*rec)) {
      mark_depth();
      tree_hit(gs, s, b, *rec);
    }
    return;
  }
  if (tag.vojak) {
    const SoldierZones zones = soldier_zones(b);
    if (const stage::DisplayObject* ciel = zones.ciel) {
      const stage::DisplayObject* hlava = zones.hlava;
      const bool on_head = hlava && s.overlaps(*hlava);
      if (s.overlaps(*ciel) || on_head) {
        mark_depth();
        soldier_hit(gs, s, *rec, on_head);
      }
    }
  }
}

}  // namespace combat
