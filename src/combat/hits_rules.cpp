// The hit table: wrecks, cars, ragdoll parts, trees and soldiers, each with its sounds,
// effects and pushes.
#include <algorithm>
#include <cassert>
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

// Which rules of the table a tag can pick, one bit each: the tag of every body is read on every
// shot, and most match none of them.
enum : uint32_t {
  kVrakWord = 1,    // holds "vrak"
  kAutoWord = 2,    // begins with "auto"
  kVojinWord = 4,   // is "vojin"
  kStromWord = 8,   // is "strom"
  kVojakWord = 16,  // begins with "vojak"
};

uint32_t words_of(const std::string& tag) {
  uint32_t w = 0;
  if (contains(tag, "vrak")) w |= kVrakWord;
  if (base::starts_with(tag, "auto")) w |= kAutoWord;
  if (tag == "vojin") w |= kVojinWord;
  if (tag == "strom") w |= kStromWord;
  if (base::starts_with(tag, "vojak")) w |= kVojakWord;
  return w;
}

// The words of the body's tag, kept with the body from shot to shot and read again only once
// its record's fields were written (a rule may change the tag).
uint32_t kept_words(base::PhysicsWorld::Carried& c, const stage::DisplayObject& rec) {
  const uint32_t writes = rec.props().writes();
  if (!c.hit_read || c.hit_writes != writes) [[unlikely]] {
    c.hit_kinds = words_of(base::meno(&rec));
    c.hit_writes = writes;
    c.hit_read = true;
  }
  assert(c.hit_kinds == words_of(base::meno(&rec)));
  return c.hit_kinds;
}

const stage::Name kPlech("plech"), kCiel("ciel");

// The rules for a body whose tag names one.
[[gnu::noinline]] void apply_rules(base::game_state& gs, Shot& s, b2Body* b,
                                   stage::DisplayObject* rec, uint32_t words) {
  stage::ObjectPtr keep;
  // Each rule's effects go in just above the picture that was hit; the rule holds the record
  // alive through its effects (they may remove its body).
  auto mark_depth = [&] {
    keep = base::PhysicsWorld::record_ptr(b);
    if (gs.scene) gs.efekt_vrstva = gs.scene->child_index(rec);
  };
  const bool even = gs.cas_strielania % 2 == 0;
  if (words & kVrakWord) {
    const stage::DisplayObject* plech = rec->child_ptr(kPlech);
    if (plech && s.overlaps(*plech) && s.plain) {
      mark_depth();
      wreck_hit(gs, s, b);
    }
    if (plech) return;
  }
  if (words & kAutoWord) {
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
  if (words & kVojinWord) {
    if (even && s.overlaps(*rec)) {
      mark_depth();
      part_hit(gs, s, b, *rec);
    }
    return;
  }
  if (words & kStromWord) {
    if (even && s.overlaps(*rec)) {
      mark_depth();
      tree_hit(gs, s, b, *rec);
    }
    return;
  }
  if (words & kVojakWord) {
    const SoldierZones zones = soldier_zones(b);
    if (const stage::DisplayObject* ciel = zones.ciel) {
      const stage::DisplayObject* hlava = zones.hlava;
      // Both zones at once first: most soldiers stand far from the shot.
      if (hlava && s.both_surely_miss(*ciel, *hlava)) return;
      const bool on_head = hlava && s.overlaps(*hlava);
      if (s.overlaps(*ciel) || on_head) {
        mark_depth();
        soldier_hit(gs, s, *rec, on_head);
      }
    }
  }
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

namespace {

// A box that holds a picture's bounds in some space: about (x, y), w and h each way. (ux, uy)
// bound the size of every number the exact measuring meets on its way into that space: its
// rounding stays far below a billionth of them.
struct Held {
  double x, y, w, h, ux, uy;
};

void carry(Held& o, const stage::Matrix& m) {
  const double x = m.a * o.x + m.c * o.y + m.tx, y = m.b * o.x + m.d * o.y + m.ty;
  const double w = std::abs(m.a) * o.w + std::abs(m.c) * o.h;
  const double h = std::abs(m.b) * o.w + std::abs(m.d) * o.h;
  const double ux = std::abs(m.a) * o.ux + std::abs(m.c) * o.uy + std::abs(m.tx);
  const double uy = std::abs(m.b) * o.ux + std::abs(m.d) * o.uy + std::abs(m.ty);
  o = {x, y, w, h, ux, uy};
}

// The same through o's own transform. Unturned (the usual case) its matrix is its scale and
// position alone, without the sine and cosine a changed scale makes the picture work out again.
void carry_local(Held& o, const stage::DisplayObject& p) {
  if (p.rotation() != 0) return carry(o, p.local_matrix());
  const double sx = p.scale_x(), sy = p.scale_y(), tx = p.x(), ty = p.y();
  o = {sx * o.x + tx,
       sy * o.y + ty,
       std::abs(sx) * o.w,
       std::abs(sy) * o.h,
       std::abs(sx) * o.ux + std::abs(tx),
       std::abs(sy) * o.uy + std::abs(ty)};
}

// o's bounds in its own space.
Held held(const stage::DisplayObject& o) {
  const stage::Rect d = o.local_bounds();
  return {d.x + d.w / 2,
          d.y + d.h / 2,
          std::abs(d.w / 2),
          std::abs(d.h / 2),
          std::max(std::abs(d.x), std::abs(d.x + d.w)),
          std::max(std::abs(d.y), std::abs(d.y + d.h))};
}

Held united(const Held& a, const Held& b) {
  const double l = std::min(a.x - a.w, b.x - b.w), r = std::max(a.x + a.w, b.x + b.w);
  const double t = std::min(a.y - a.h, b.y - b.h), d = std::max(a.y + a.h, b.y + b.h);
  return {(l + r) / 2, (t + d) / 2,          (r - l) / 2,
          (d - t) / 2, std::max(a.ux, b.ux), std::max(a.uy, b.uy)};
}

// Does the box, held in the own space of `at`, surely miss the zone on the stage? It is carried
// through the transforms of `at` and the pictures above it, `levels` of them one by one, then
// through the global matrix of the next (the next picture's measuring most likely finds it
// still good). The root of the tree is never transformed: its own matrix takes no part.
bool surely_misses_from(const stage::Rect& z, Held o, const stage::DisplayObject* at, int levels) {
  for (int level = 0; level < levels && at->parent(); ++level) {
    carry_local(o, *at);
    at = at->parent();
  }
  if (at->parent()) carry(o, at->global_matrix());
  const double room =
      1e-9 * (o.ux + o.uy + std::abs(z.x) + std::abs(z.y) + std::abs(z.w) + std::abs(z.h));
  if (!(o.ux + o.uy < 1e150)) return false;  // not finite, or too large to say
  return o.x + o.w + room < z.x || o.x - o.w - room > z.right() || o.y + o.h + room < z.y ||
         o.y - o.h - room > z.bottom();
}

}  // namespace

bool Shot::surely_misses(const stage::DisplayObject& o) const {
  // (A root's stage bounds are in its own transform; it is never a picture of the world.)
  return o.parent() && surely_misses_from(zone, held(o), &o, 2);
}

bool Shot::both_surely_miss(const stage::DisplayObject& a, const stage::DisplayObject& b) const {
  const stage::DisplayObject* parent = a.parent();
  if (!parent || b.parent() != parent) return false;
  Held in_a = held(a), in_b = held(b);
  carry_local(in_a, a);
  carry_local(in_b, b);
  return surely_misses_from(zone, united(in_a, in_b), parent, 1);
}

void apply_hit_rules(base::game_state& gs, Shot& s, b2Body* b) {
  if (s.killed) return;
  // The record and its tag are read in place; most bodies are for no rule of the table.
  base::PhysicsWorld::Carried* c = base::PhysicsWorld::carried(b);
  stage::DisplayObject* rec = c ? c->record.get() : nullptr;
  if (!rec) return;
  if (const uint32_t words = kept_words(*c, *rec)) apply_rules(gs, s, b, rec, words);
}

}  // namespace combat
