#include "combat/defenders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/picture_names.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/hits.h"
#include "combat/ragdoll.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "world/catalogue.h"
#include "world/explosions.h"

using namespace base::picture_names;

namespace combat {

using base::contains;
using base::game_state;
using base::global_x;
using base::global_y;
using base::world_x;
using base::world_y;

namespace {

struct SlotRule {
  double top, bottom;   // the band of stage y it shoots into, [top, bottom)
  int32_t falls_below;  // the house's health under which it falls
};
constexpr SlotRule kSlots[3] = {{0, 400, 200}, {300, 500, 100}, {400, 800, 300}};

const stage::Name kSlotNames[3] = {stage::Name("o1"), stage::Name("o2"), stage::Name("o3")};

stage::Clip* slot_clip(const game_state& gs, int slot) {
  auto obrana = gs.klip ? gs.klip->child(kObranaName) : nullptr;
  return obrana ? obrana->clip(kSlotNames[slot]) : nullptr;
}

// The three defenders' clips (o1..o3 in the house's obrana), null where there is none.
struct Slots {
  stage::Clip* clip[3] = {};
};
Slots slot_clips(const game_state& gs) {
  Slots s;
  if (const stage::DisplayObject* obrana = gs.klip ? gs.klip->child_ptr(kObranaName) : nullptr)
    for (int k = 0; k < 3; ++k) s.clip[k] = obrana->clip(kSlotNames[k]);
  return s;
}

void flash(stage::Clip* z) {
  if (!z) return;
  z->set_visible(true);
  z->goto_and_play(2);
}

// A defender that goes down: a man falls as a ragdoll, the gun emplacement blows up.
void fall(game_state& gs, stage::Clip& o) {
  if (o.current_frame() < 3) {
    o.goto_and_stop(1);
    if (auto man = o.child(kMcName)) {
      if (auto body = man->child(kBodyName))
        world::objekt(gs, world_x(gs, global_x(*body)), world_y(gs, global_y(*body)), 0, "krv01");
      gs.vlastny_vojak = true;
      panak(gs, *man);
    }
  } else if (auto gun = o.child(kMcName)) {
    world::vybuch(gs, world_x(gs, global_x(*gun)), world_y(gs, global_y(*gun)), 2);
  }
  o.set_visible(false);
}

}  // namespace

void show_walls_and_defenders(game_state& gs) {
  if (!gs.klip) return;
  if (stage::Clip* walls = gs.klip->clip(kVrecaName)) {
    const bool owned[6] = {gs.l1_kupene, gs.l2_kupene, gs.l3_kupene,
                           gs.l4_kupene, gs.l5_kupene, gs.l6_kupene};
    for (int k = 1; k <= 6; ++k)
      if (owned[k - 1]) walls->goto_and_stop(k + 1);
  }
  auto obrana = gs.klip->child(kObranaName);
  if (!obrana) return;
  const bool kinds[3][3] = {{gs.l7_kupene1, gs.l8_kupene1, gs.l9_kupene1},
                            {gs.l7_kupene2, gs.l8_kupene2, gs.l9_kupene2},
                            {gs.l7_kupene3, gs.l8_kupene3, gs.l9_kupene3}};
  for (int slot = 0; slot < 3; ++slot) {
    stage::Clip* o = obrana->clip("o" + std::to_string(slot + 1));
    if (!o) continue;
    const bool* owned = kinds[slot];
    if (!owned[0] && !owned[1] && !owned[2]) {
      o->set_visible(false);
      continue;
    }
    o->set_visible(true);
    for (int kind = 1; kind <= 3; ++kind) {
      if (!owned[kind - 1]) continue;
      o->goto_and_stop(kind);
      if (kind == 3) continue;  // the gun emplacement keeps its own animation
      if (stage::Clip* man = o->clip(kMcName)) man->goto_and_play(std::max(1, gs.random.below(60)));
    }
  }
}

int slot_of(const stage::DisplayObject& o) {
  const std::string& n = o.name();
  return n.size() == 2 && n[0] == 'o' && n[1] >= '1' && n[1] <= '3' ? n[1] - '1' : -1;
}

void obrana_vystrel(game_state& gs, stage::Clip& o) {
  const int slot = slot_of(o);
  if (slot < 0 || !gs.the_world) return;
  const SlotRule& band = kSlots[slot];
  // 1., 2. Every enemy in the slot's band and past x 100, in the world's body order.
  gs.pole_vojin2.clear();
  struct Found {
    double x;
    b2Body* body;
  };
  std::vector<Found> found;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    stage::DisplayObject* rec = base::record_of(b);
    if (!rec) continue;
    const std::string& tag = base::meno(rec);
    if (!contains(tag, "vojak") && !contains(tag, "auto")) continue;
    const stage::Point at = rec->global_position();
    if (at.y < band.top || at.y >= band.bottom || at.x <= 100) continue;
    found.push_back({at.x, b});
  }
  if (found.empty()) return;
  // 3. The one nearest the house (each x is worked out once, in the walk).
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.x > b.x; });
  for (const Found& f : found) gs.pole_vojin2.push_back(f.body);
  b2Body* tb = gs.pole_vojin2.front();
  stage::DisplayObject& t = *base::record_of(tb);
  // 4. Effects go in just above it.
  gs.luft = false;
  if (gs.scene) gs.efekt_vrstva = gs.scene->child_index(&t);
  // 5. The shot: 10, 20 or 30 by the defender's kind.
  stage::PropertySet& p = t.props();
  const double zivot = p.num("zivot") - life_loss(10 * o.current_frame(), p.num("vydrz"));
  p.set("zivot", zivot);
  // 6. Its sound, quiet, and its muzzle fire.
  gs.sound->play("vystrel01_zvuk", gs.transform3);
  flash(o.clip(kZableskName));
  static const stage::Name kExtraFlashes[2] = {stage::Name("zablesk2"), stage::Name("zablesk3")};
  for (const stage::Name& extra : kExtraFlashes)
    if (stage::Clip* z = o.clip(extra); z && gs.random.below(2) == 0) flash(z);
  // 7. Sparks off a car.
  const std::string tag = base::meno(&t);
  const bool car = contains(tag, "auto");
  auto sensor = t.child(kSensor0Name);
  if (car) {
    static const char* kRico[3] = {"hit_rico01_snd", "hit_rico02_snd", "hit_rico03_snd"};
    gs.sound->play(kRico[gs.random.below(3)], gs.transform2);
    if (sensor) {
      const double sx = global_x(*sensor) + gs.random.real() * 60 - 30;
      const double sy = global_y(*sensor) + gs.random.real() * 30 - 15;
      world::objekt(gs, world_x(gs, sx), world_y(gs, sy), 0, "rico01");
    }
  }
  // 8. A wound shows on its health bar.
  if (zivot > 0) {
    auto bar = t.child(kBarName);
    auto maska = bar ? bar->child(kMaskaName) : nullptr;
    if (bar) bar->set_visible(true);
    if (maska && gs.stage)
      gs.stage->tweens().to(maska, stage::TweenProperty::scale_x, zivot / 100, 0.3);
    return;
  }
  // 9. A kill, made as the player's are.
  --gs.pocet_vojakov;
  ++gs.pocet_zabitych;
  stage::ObjectPtr man;
  if (contains(tag, "vojak")) {
    man = t.child(kChlapName);
  } else if (car) {
    gs.sound->play("hit_zem_snd", gs.transform2);
    if (sensor)
      world::vybuch(gs, world_x(gs, global_x(*sensor)), world_y(gs, global_y(*sensor)), 1);
    wreck_car(gs, tb, t, man);
  }
  if (man) panak(gs, *man);
  base::set_meno(&t, "znicit_zab");
}

void defenders_step(game_state& gs, int half) {
  if (half == 1) {
    // 1. Each standing defender fires by chance.
    // A defender's shot leaves the house's pictures as they were: the three are found at once.
    const Slots slots = slot_clips(gs);
    for (int slot = 0; slot < 3; ++slot) {
      stage::Clip* o = slots.clip[slot];
      if (o && o->visible() && gs.random.below(20) == 1) obrana_vystrel(gs, *o);
    }
    return;
  }
  // 2., 3. They fall as the house's health sinks under their thresholds. A fallen defender's
  // ragdoll is the house's own; the men killed later in the frame are enemies again.
  gs.vlastny_vojak = false;
  // (Each is looked for after the one before fell: a fall makes pictures and bodies.)
  for (int slot = 0; slot < 3; ++slot) {
    stage::Clip* o = slot_clip(gs, slot);
    if (o && o->visible() && gs.zdravie < kSlots[slot].falls_below) fall(gs, *o);
  }
  gs.vlastny_vojak = false;
}

}  // namespace combat
