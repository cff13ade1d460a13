// Enemy advance and attack: the walk's steps for cars, soldiers and grenades, the dressing of
// a man picture and an enemy's shot at the house.
#include "combat/enemies.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "art/soldier_types.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/protection.h"
#include "world/catalogue.h"
#include "world/explosions.h"

namespace combat {

using base::contains;
using base::game_state;
using base::global_x;
using base::global_y;
using base::meno;
using base::set_meno;
using base::world_x;
using base::world_y;

namespace {

// The names of the parts the rules look up on every frame, made once.
const stage::Name kChlap("chlap"), kHead("head"), kBody("body"), kHandFront("hand_front"),
    kHandBack("hand_back"), kHand("hand"), kZbran("zbran"), kArm11("arm11"), kArm12("arm12"),
    kArm21("arm21"), kArm22("arm22"), kCiel("ciel"), kZablesk("zablesk"), kCasovac("casovac"),
    kAnimacia("animacia"), kAktivator("aktivator"), kStopka("stopka"), kZastav("zastav"),
    kOdstup("odstup"), kZvuk("zvuk"), kVydrz("vydrz"), kHlava("hlava");
const stage::Name kLegs[] = {stage::Name("leg11"), stage::Name("leg12"), stage::Name("foot1"),
                             stage::Name("leg21"), stage::Name("leg22"), stage::Name("foot2")};

// What the rules ask of a man's or a hand's label, worked out once per label.
enum LabelTrait : uint32_t {
  kStandL = 1 << 0,
  kPainL = 1 << 1,
  kDuckL = 1 << 2,
  kWalkL = 1 << 3,
  kRunL = 1 << 4,
  kCrouchL = 1 << 5,
  kIsGranat = 1 << 6,
  kEndL = 1 << 7,
  kShotL = 1 << 8,
  kHodenieL = 1 << 9,
  kVybranieL = 1 << 10,
  kRiffleL = 1 << 11,
  kPistolL = 1 << 12,
  kIsHodenieEnd = 1 << 13,
};

uint32_t label_traits(const std::string& l) {
  uint32_t t = 0;
  const std::pair<const char*, LabelTrait> parts[] = {
      {"stand", kStandL},     {"pain", kPainL},         {"duck", kDuckL},     {"walk", kWalkL},
      {"run", kRunL},         {"crouch", kCrouchL},     {"_end", kEndL},      {"shot", kShotL},
      {"hodenie", kHodenieL}, {"vybranie", kVybranieL}, {"riffle", kRiffleL}, {"pistol", kPistolL}};
  for (const auto& [text, trait] : parts)
    if (contains(l, text)) t |= trait;
  if (l == "granat") t |= kIsGranat;
  if (l == "hodenie_end") t |= kIsHodenieEnd;
  return t;
}

// Stops a clip on a frame; a clip already stopped there is left alone (as the goto would).
void goto_stop(stage::Clip* c, int frame) {
  if (!c) return;
  if (c->playing() || c->current_frame() != std::clamp(frame, 1, c->total_frames()))
    c->goto_and_stop(frame);
}

void goto_stop(stage::DisplayObject* o, int frame) {
  goto_stop(o ? o->as_clip() : nullptr, frame);
}

// The same for a clip whose frame count is known; true when it had to go there.
bool goto_stop(base::PartCache::KeptClip c, int frame) {
  if (!c.clip) return false;
  if (!c.clip->playing() && c.clip->current_frame() == std::clamp(frame, 1, c.frames)) return false;
  c.clip->goto_and_stop(frame);
  return true;
}

// The parts of a soldier's picture his rules reach on every frame, kept with his body.
enum Part {
  kManPart,
  kCielPart,
  kHeadPart,
  kBodyPart,
  kFrontHolder,
  kBackHolder,
  kFrontHand,
  kBackHand,
  kFrontZbran,
  kArm11Part,
  kArm12Part,
  kZablesk1Part,
  kCasovacPart,
  kBackZbran,
  kArm21Part,
  kArm22Part,
  kLegPart0,
  kHlavaPart = kLegPart0 + 6,
};
const base::PartRow kSoldierParts[] = {
    {-1, kChlap},           {-1, kCiel},           {kManPart, kHead},     {kManPart, kBody},
    {kManPart, kHandFront}, {kManPart, kHandBack}, {kFrontHolder, kHand}, {kBackHolder, kHand},
    {kFrontHand, kZbran},   {kFrontHand, kArm11},  {kFrontHand, kArm12},  {kFrontHand, kZablesk},
    {kFrontHand, kCasovac}, {kBackHand, kZbran},   {kBackHand, kArm21},   {kBackHand, kArm22},
    {kManPart, kLegs[0]},   {kManPart, kLegs[1]},  {kManPart, kLegs[2]},  {kManPart, kLegs[3]},
    {kManPart, kLegs[4]},   {kManPart, kLegs[5]},  {-1, kHlava},
};

// A soldier's parts, from those kept with his body when there are any, by name otherwise:
// either way the child of that name the parent has now.
struct Parts {
  base::PartCache* cache = nullptr;
  const stage::DisplayObject* rec = nullptr;

  stage::DisplayObject* under(int part, const stage::DisplayObject* parent) const {
    if (cache) return cache->under(part, *rec, parent);
    return parent ? parent->child_ptr(kSoldierParts[part].name) : nullptr;
  }
  stage::Clip* clip_under(int part, const stage::DisplayObject* parent) const {
    if (cache) return cache->clip_under(part, *rec, parent);
    stage::DisplayObject* c = parent ? parent->child_ptr(kSoldierParts[part].name) : nullptr;
    return c ? c->as_clip() : nullptr;
  }
  base::PartCache::KeptClip kept_under(int part, const stage::DisplayObject* parent) const {
    if (cache) return cache->kept_clip_under(part, *rec, parent);
    stage::Clip* c = clip_under(part, parent);
    return c ? base::PartCache::KeptClip{c, c->total_frames()} : base::PartCache::KeptClip{};
  }
  // Stops the front hand (memo 1) on one of its labels, as goto_and_stop(label) would; true
  // when it had to go there.
  bool stop_on_label(int part, stage::Clip& c, int frames, const std::string& name) const {
    const std::optional<int> f =
        cache ? cache->label_frame(1, part, *rec, c, name) : c.symbol().frame_of(name);
    return f && goto_stop(base::PartCache::KeptClip{&c, frames}, *f);
  }
  stage::Clip* front_hand(const stage::DisplayObject* man) const {
    return clip_under(kFrontHand, under(kFrontHolder, man));
  }
  stage::Clip* back_hand(const stage::DisplayObject* man) const {
    return clip_under(kBackHand, under(kBackHolder, man));
  }
  // The man's (memo 0) or the front hand's (memo 1) current label.
  base::PartCache::Label label(int memo, int part, const stage::Clip& c) const {
    if (cache) return cache->label(memo, part, *rec, c, label_traits);
    const std::string& text = c.current_label();
    return {&text, label_traits(text)};
  }
};

// The stage x of one of the scenery's enemy lines, when the scenery has it.
std::optional<double> line_x(const base::game_state& gs, const stage::Name& name) {
  if (!gs.klip) return std::nullopt;
  const stage::DisplayObject* line = gs.klip->child_ptr(name);
  if (!line) return std::nullopt;
  return base::global_x(*line);
}

// Sets a field to true, unless it holds true already.
void set_true(stage::PropertySet& p, const stage::Name& key) {
  const stage::PropValue* v = p.raw(key);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  if (!(b && *b)) p.set(key, true);
}

// The defeat sequence has run: the enemies hold their fire.
bool defeat_shown(const base::game_state& gs) {
  return gs.restart_vybehnuty;
}

// How far a soldier's gait carries him in one frame.
double gait_speed(uint32_t label) {
  if (label & kWalkL) return 0.25;
  if (label & kRunL) return 0.5;
  if (label & kCrouchL) return 0.15;
  return 0;
}

bool is_soldier_zone(const stage::DisplayObject* other) {
  return other && contains(base::meno(other), "vojak");
}

// Does this target zone overlap the target zone of any soldier but `self`, testing each.
bool overlaps_any_soldier(const game_state& gs, b2Body* self, const stage::Rect& mine) {
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    if (b == self) continue;
    stage::DisplayObject* other = base::record_of(b);
    if (!is_soldier_zone(other)) continue;
    const stage::DisplayObject* their = other->child_ptr(kCiel);
    if (their && mine.intersects(their->stage_bounds())) return true;
  }
  return false;
}

// Does this soldier's target zone overlap the target zone of any other soldier? During the
// body walk the zones stand still (pictures move in the picture sync after it; no soldier
// comes, goes or changes its tag in the walk), so the first question of a walk gathers every
// soldier's zone once and each question is a sweep over those close by.
bool crowded(game_state& gs, b2Body* self, const stage::DisplayObject& ciel) {
  const stage::Rect mine = ciel.stage_bounds();
  if (!gs.walking) return overlaps_any_soldier(gs, self, mine);
  if (gs.zones_walk != gs.walks) {
    gs.soldier_zones.clear();
    for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
      stage::DisplayObject* other = base::record_of(b);
      if (!is_soldier_zone(other)) continue;
      if (const stage::DisplayObject* their = other->child_ptr(kCiel))
        gs.soldier_zones.add(b, their->stage_bounds());
    }
    gs.soldier_zones.sweep();
    gs.zones_walk = gs.walks;
  }
  const bool crowd = gs.soldier_zones.overlaps(mine, self);
  // Debug builds hold the sweep to the zone-by-zone test.
  assert(crowd == overlaps_any_soldier(gs, self, mine));
  return crowd;
}

void play_shot_sound(base::game_state& gs, int unit) {
  const double v = gs.transform3;
  if (unit < 3)
    gs.sound->play("vystrel01_snd", v);
  else if (unit == 3)
    gs.sound->play_from("vystrel01_snd", v, 0, gs.random.below(4));
  else if (unit <= 5)
    gs.sound->play_from("vystrel03_snd", v, 0, gs.random.below(4));
  else
    gs.sound->play_from("vystrel02_snd", v, 0, gs.random.below(4));
}

// A soldier type outside the table (only a broken layout names one): a walking rifleman.
constexpr art::SoldierType kUnknownType = {
    100, art::Gait::walk,    art::Stance::stand,        art::Weapon::rifle,
    1,   art::Grenade::none, art::kSoldierTypes[0].look};

const art::SoldierType& type_row(int type) {
  const art::SoldierType* row = art::find_soldier_type(type);
  return row ? *row : kUnknownType;
}

// The grenade a thrower lets go of when his throw ends.
void release_grenade(base::game_state& gs, stage::DisplayObject& soldier, int type) {
  if (gs.scene) gs.efekt_vrstva = gs.scene->child_index(&soldier);
  stage::Clip* back = back_hand(soldier.child_ptr(kChlap));
  auto zbran = back ? back->child(kZbran) : nullptr;
  const art::Grenade grenade = type_row(type).grenade;
  if (zbran && grenade != art::Grenade::none) {
    world::objekt(gs, base::world_x(gs, base::global_x(*zbran)),
                  base::world_y(gs, base::global_y(*zbran)), 0,
                  grenade == art::Grenade::round ? "granat01" : "granat02");
  }
}

}  // namespace

stage::Clip* front_hand(const stage::DisplayObject* man) {
  const stage::DisplayObject* holder = man ? man->child_ptr(kHandFront) : nullptr;
  return holder ? holder->clip(kHand) : nullptr;
}

stage::Clip* back_hand(const stage::DisplayObject* man) {
  const stage::DisplayObject* holder = man ? man->child_ptr(kHandBack) : nullptr;
  return holder ? holder->clip(kHand) : nullptr;
}

SoldierZones soldier_zones(b2Body* body) {
  // The zones are the picture's own children, among its few: found at once without the kept
  // parts' checks.
  stage::DisplayObject* rec = base::PhysicsWorld::record(body);
  if (!rec) return {};
  return {rec->child_ptr(kCiel), rec->child_ptr(kHlava)};
}

uint32_t soldier_zone_parts() {
  return 1u << kCielPart | 1u << kHlavaPart;
}

void move_enemy(base::game_state& gs, b2Body* body, double d) {
  const b2Vec2 p = body->GetPosition();
  gs.the_world->teleport(body, b2Vec2(float(p.x + d), p.y), 0);
}

double house_damage(int unit, int wall_akt) {
  return unit * 8 - unit * 0.5 * wall_akt;
}

int damage_unit(const stage::DisplayObject& enemy) {
  int unit = base::whole(enemy.props().num(kVydrz) / 100);
  if (contains(base::meno(&enemy), "auto")) unit = base::whole(unit / 3.0);
  return unit;
}

void update_health_bar(base::game_state& gs) {
  // Once the house is lost the bar stays empty: the full health a defeat sets is the next
  // attempt's, not this one's.
  const double shown = gs.restart_vybehnuty ? 0 : gs.zdravie;
  if (auto bar = base::scene_child(gs, "zdravie_bar"))
    if (auto maska = bar->child("maska")) maska->set_scale_x(shown / 1000.0);
}

void vystrelik(base::game_state& gs, const stage::DisplayObject& enemy) {
  const int unit = damage_unit(enemy);
  gs.zdravie = base::whole(gs.zdravie - house_damage(unit, ochrana(gs)));
  update_health_bar(gs);
  if (enemy.props().flag(kZvuk)) play_shot_sound(gs, unit);
}

namespace {

void dress(base::game_state& gs, stage::Clip* man, int type, const Parts& parts) {
  if (!man) return;
  // 1. A man whose picture is off the screen stands still. (A kept man hangs under the
  // soldier's picture: the cache found him there and that picture's children are as they were.)
  const stage::DisplayObject* holder = parts.cache ? parts.rec : man->parent();
  if (holder && !holder->visible()) {
    man->stop();
    return;
  }
  // 2. The first start.
  if (!man->playing() && !man->props().has(kAnimacia)) {
    man->props().set(kAnimacia, true);
    man->play();
  }
  // 3. A looping animation goes back to its start.
  const base::PartCache::Label label = parts.label(0, kManPart, *man);
  if (label.traits & kEndL) {
    std::string start = *label.text;
    const size_t at = start.find("_end");
    start.erase(at, 4);
    man->goto_and_play(start);
  }
  // 4. Head, body and the hands dressed for the type. A man found dressed for it (every part
  // that was read stopped where the dressing wants it) is marked, with the pictures his parts
  // hang under: while the mark holds, none of those parts has moved to another frame, started
  // playing or been replaced, so the dressing would find again that nothing needs doing.
  base::PartCache* cache = parts.cache;
  if (cache && cache->settled.token && man->settled() == cache->settled.token &&
      cache->settled.key == type)
    return;
  bool acted = goto_stop(parts.kept_under(kHeadPart, man), type);
  acted |= goto_stop(parts.kept_under(kBodyPart, man), type);
  stage::DisplayObject* front_holder = parts.under(kFrontHolder, man);
  const base::PartCache::KeptClip kept_front = parts.kept_under(kFrontHand, front_holder);
  stage::DisplayObject* back_holder = parts.under(kBackHolder, man);
  const base::PartCache::KeptClip kept_back = parts.kept_under(kBackHand, back_holder);
  stage::Clip* front = kept_front.clip;
  stage::Clip* back = kept_back.clip;
  // 5., 6. The weapon in the front hand.
  const art::SoldierType& row = type_row(type);
  if (front) {
    static const std::string kRiffle("riffle"), kPistol("pistol"), kGranat("granat");
    const uint32_t fl = parts.label(1, kFrontHand, *front).traits;
    if (row.weapon != art::Weapon::grenade) {
      if (!(fl & kShotL)) {
        acted |= parts.stop_on_label(kFrontHand, *front, kept_front.frames,
                                     row.weapon == art::Weapon::rifle ? kRiffle : kPistol);
        acted |= goto_stop(parts.kept_under(kFrontZbran, front), row.gun_frame);
      }
    } else if (!(fl & kHodenieL) && !(fl & kVybranieL)) {
      acted |= parts.stop_on_label(kFrontHand, *front, kept_front.frames, kGranat);
    }
    // 7. The front arms in the type's sleeves.
    acted |= goto_stop(parts.kept_under(kArm12Part, front), type);
    acted |= goto_stop(parts.kept_under(kArm11Part, front), type);
  }
  if (back) {
    if (front) acted |= goto_stop(kept_back, front->current_frame());
    // The grenade in the back hand: fig_granat frame 1 round, 2 the stick.
    if (row.grenade == art::Grenade::round)
      acted |= goto_stop(parts.kept_under(kBackZbran, back), 1);
    if (row.grenade == art::Grenade::stick)
      acted |= goto_stop(parts.kept_under(kBackZbran, back), 2);
    acted |= goto_stop(parts.kept_under(kArm21Part, back), type);
    acted |= goto_stop(parts.kept_under(kArm22Part, back), type);
  }
  for (int leg = 0; leg < 6; ++leg)
    acted |= goto_stop(parts.kept_under(kLegPart0 + leg, man), type);
  // Nothing needed doing, and the front hand, whose frame was read, is stopped (a playing one
  // steps on by itself, which takes no mark away).
  if (cache && !acted && !(front && front->playing())) {
    const uint32_t token = stage::DisplayObject::new_settle_token();
    for (stage::DisplayObject* o :
         {static_cast<stage::DisplayObject*>(man), front_holder, back_holder,
          static_cast<stage::DisplayObject*>(front), static_cast<stage::DisplayObject*>(back)})
      if (o) o->mark_settled(token);
    cache->settled = {token, type};
  }
}

}  // namespace

void nastav_vojaka(base::game_state& gs, stage::Clip* man, int type) {
  dress(gs, man, type, Parts{});
}

}  // namespace combat

namespace combat {

using combat::move_enemy;

void car_step(game_state& gs, b2Body* body) {
  stage::DisplayObject* rec = base::PhysicsWorld::record(body);
  if (!rec) return;
  stage::PropertySet& p = rec->props();
  const double x = global_x(*rec);
  const auto akt = combat::line_x(gs, kAktivator);
  const auto stop = combat::line_x(gs, kStopka);
  const bool lost = combat::defeat_shown(gs);
  // 1. Creeping in.
  if (!p.has(kAktivator) && !lost) move_enemy(gs, body, 0.1);
  // 2. Past the activation line.
  if (akt && x > *akt && !p.has(kAktivator) && !gs.prve_vykreslenie) p.set(kAktivator, true);
  // 3. At its stop point: halt, firing picture, wheels stopped.
  if (stop && x + p.num(kOdstup) > *stop && !p.has(kStopka) && !gs.prve_vykreslenie) {
    p.set(kStopka, true);
    p.set(kZastav, true);
    combat::goto_stop(rec, 2);
    for (int k = 1; k <= 8; ++k)
      if (auto* wheel = rec->clip("kolo" + std::to_string(k))) wheel->stop();
  }
  // 4. Driving.
  if (p.has(kAktivator) && !p.has(kZastav)) move_enemy(gs, body, 0.4);
  // 5. Fire.
  auto* car = rec->as_clip();
  if (car && car->current_frame() == 2 && gs.random.one_in(20) && !lost) {
    if (gs.pocet_strielacov < 5) p.set(kZvuk, true);
    if (auto* mc = rec->clip("mc")) mc->play();
    if (auto zablesk = rec->child("zablesk")) {
      for (const char* z : {"zablesk1", "zablesk2", "zablesk3"})
        if (auto* c = zablesk->clip(z)) c->play();
      if (p.num("typ") == 4) {
        const bool middle = gs.random.below(2) == 0;
        if (auto z = zablesk->child("zablesk2")) z->set_visible(middle);
        if (auto z = zablesk->child("zablesk1")) z->set_visible(!middle);
        if (auto z = zablesk->child("zablesk3")) z->set_visible(!middle);
      }
    }
    combat::vystrelik(gs, *rec);
  }
}

namespace {

// A soldier's flags, one bit each.
enum : uint8_t { kHasAktivator = 1, kHasStopka = 2, kHasZastav = 4 };

// What the soldier step reads of his fields, as they are now, read again only once they were
// written since (PropertySet::writes).
void read_soldier_fields(base::PhysicsWorld::Carried& c, const stage::PropertySet& p) {
  const std::string& tag = p.text_ref(base::meno_key());
  c.soldier_type = tag.size() > 5 && tag[5] >= '0' && tag[5] <= '9' ? tag[5] - '0' : 0;
  c.soldier_flags = (p.has(kAktivator) ? kHasAktivator : 0) | (p.has(kStopka) ? kHasStopka : 0) |
                    (p.has(kZastav) ? kHasZastav : 0);
  c.soldier_writes = p.writes();
  c.soldier_read = true;
}

const base::PhysicsWorld::Carried& soldier_fields(base::PhysicsWorld::Carried& c,
                                                  const stage::PropertySet& p) {
  if (!c.soldier_read || c.soldier_writes != p.writes()) [[unlikely]]
    read_soldier_fields(c, p);
#ifndef NDEBUG
  base::PhysicsWorld::Carried fresh;
  read_soldier_fields(fresh, p);
  assert(fresh.soldier_type == c.soldier_type && fresh.soldier_flags == c.soldier_flags);
#endif
  return c;
}

}  // namespace

void soldier_step(game_state& gs, b2Body* body) {
  base::PhysicsWorld::Carried* carried = base::PhysicsWorld::carried(body);
  stage::DisplayObject* rec = carried ? carried->record.get() : nullptr;
  if (!rec) return;
  stage::PropertySet& p = rec->props();
  const int type = soldier_fields(*carried, p).soldier_type;
  const combat::Parts parts{base::PhysicsWorld::parts(body, combat::kSoldierParts), rec};
  stage::Clip* man = parts.cache->clip(combat::kManPart, *rec);
  const art::Stance stance = type_row(type).stance;
  // 1. Dressed and animated.
  combat::dress(gs, man, type, parts);
  stage::Clip* front = parts.front_hand(man);
  // 2. A throw has ended: the grenade leaves the back hand, the next one is taken.
  if (front && parts.label(1, combat::kFrontHand, *front).traits & combat::kIsHodenieEnd) {
    combat::release_grenade(gs, *rec, type);
    front->goto_and_stop(std::string("granat_vybranie"));
  }
  // 3. Where he stands against the scenery's enemy lines.
  const uint32_t L = man ? parts.label(0, combat::kManPart, *man).traits : 0;
  const double x = global_x(*rec);
  const auto akt = combat::line_x(gs, kAktivator);
  const auto stop_line = combat::line_x(gs, kStopka);
  const bool lost = combat::defeat_shown(gs);
  const bool drawn = !gs.prve_vykreslenie;
  // His fields as they are now (dressing him or a throw may have written them), his flags read
  // once: from here to the stance only the steps below write his fields (moving his body and
  // the crowding test write none), each noted as it goes, and kept so at the end.
  const base::PhysicsWorld::Carried& fields = soldier_fields(*carried, p);
  const double odstup = p.num(kOdstup);
  bool aktivator = fields.soldier_flags & kHasAktivator, stopka = fields.soldier_flags & kHasStopka,
       zastav = fields.soldier_flags & kHasZastav;
  // 4. Creeping in.
  if (!aktivator && !lost) move_enemy(gs, body, 0.1);
  // 5. Past the activation line.
  if (akt && x > *akt && !aktivator && drawn) p.set(kAktivator, true), aktivator = true;
  // 6. In the stop zone.
  if (stop_line && x + odstup > *stop_line && !stopka && drawn) p.set(kStopka, true), stopka = true;
  // 7. Hard stop at the line (a soldier standing there keeps his fields as they are: a field
  // set to what it holds is not written again, so what was read of them stays good).
  if (stop_line && x > *stop_line && drawn) {
    set_true(p, kStopka);
    set_true(p, kZastav);
    stopka = zastav = true;
  }
  // 8. Advance at the gait's pace.
  if (aktivator && !zastav) {
    const double d = combat::gait_speed(L);
    if (d != 0) move_enemy(gs, body, d);
  }
  // 9. Crowding: stop only where no other soldier stands in the way.
  if (gs.cas % 10 == 0 && stopka && !zastav) {
    const stage::DisplayObject* ciel = parts.cache->get(combat::kCielPart, *rec);
    if (!(ciel && combat::crowded(gs, body, *ciel))) p.set(kZastav, true), zastav = true;
  }
  carried->soldier_flags =
      (aktivator ? kHasAktivator : 0) | (stopka ? kHasStopka : 0) | (zastav ? kHasZastav : 0);
  carried->soldier_writes = p.writes();
  assert(aktivator == p.has(kAktivator) && stopka == p.has(kStopka) && zastav == p.has(kZastav));
  // 10. Taking a stance.
  if (man && zastav && !(L & combat::kStandL) && !(L & combat::kPainL) && !(L & combat::kDuckL)) {
    ++gs.pocet_strielacov;
    man->goto_and_stop(std::string("stand"));
    if (stance == art::Stance::duck) man->goto_and_play(std::string("duck"));
    if (stance == art::Stance::crouch) man->goto_and_play(std::string("duck2"));
  }
  // 11., 12. Gait changes on the approach.
  if (man && stop_line && drawn) {
    if (stance == art::Stance::crouch && (L & (combat::kWalkL | combat::kRunL)) &&
        x + odstup + 50 > *stop_line)
      man->goto_and_play(std::string("duck_crouch"));
    if (stance == art::Stance::duck && (L & combat::kRunL) && x + odstup + 200 > *stop_line)
      man->goto_and_play(std::string("walk"));
  }
  // 13. Attack.
  if ((L & (combat::kStandL | combat::kDuckL | combat::kIsGranat)) && gs.random.one_in(20) &&
      !lost) {
    if (gs.pocet_strielacov < 5) p.set(kZvuk, true);
    if (front) {
      const uint32_t fl = parts.label(1, combat::kFrontHand, *front).traits;
      if (fl & combat::kRiffleL) {
        front->goto_and_play(std::string("riffle_shot"));
        if (auto* z = parts.clip_under(combat::kZablesk1Part, front)) z->play();
        combat::vystrelik(gs, *rec);
      } else if (fl & combat::kPistolL) {
        front->goto_and_play(std::string("pistol_shot"));
        if (auto z = front->child(kZablesk)) {
          z->set_visible(true);
          if (auto* c = z->as_clip()) c->goto_and_play(4);
        }
        combat::vystrelik(gs, *rec);
      }
      stage::Clip* back = parts.back_hand(man);
      auto* fuse = parts.clip_under(combat::kCasovacPart, front);
      if (back && parts.under(combat::kBackZbran, back) && fuse && fuse->current_frame() > 20)
        front->goto_and_play(std::string("hodenie"));
    }
  }
}

void grenade_step(game_state& gs, b2Body* body) {
  stage::DisplayObject* rec = base::PhysicsWorld::record(body);
  if (!rec) return;
  if (body->GetLinearVelocity().x < 0.1f) {
    set_meno(rec, "znicit_zab");
    world::vybuch(gs, world_x(gs, global_x(*rec)), world_y(gs, global_y(*rec)), 1);
    gs.zdravie -= 7;
    combat::update_health_bar(gs);
  }
}

}  // namespace combat
