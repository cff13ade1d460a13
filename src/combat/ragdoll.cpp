// Ragdolls: the parts of a man picture become hinged bodies (panak), one part at a time (vojin).
#include "combat/ragdoll.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/picture_sync.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/enemies.h"
#include "world/bodies.h"
#include "world/explosions.h"
#include "world/pictures.h"
#include "world/pieces.h"

namespace combat {

namespace {

// The slot in the game state that remembers the body of the part with this name.
b2Body** part_slot(base::game_state& gs, const std::string& name) {
  if (name == "body") return &gs.body_body;
  if (name == "head") return &gs.head_body;
  if (name == "leg11") return &gs.leg11_body;
  if (name == "leg12") return &gs.leg12_body;
  if (name == "foot1") return &gs.foot1_body;
  if (name == "leg21") return &gs.leg21_body;
  if (name == "leg22") return &gs.leg22_body;
  if (name == "foot2") return &gs.foot2_body;
  if (name == "arm11") return &gs.arm11_body;
  if (name == "arm12") return &gs.arm12_body;
  if (name == "zbran") return &gs.zbran_body;
  return nullptr;
}

void forget_parts(base::game_state& gs) {
  for (const char* n : {"body", "head", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2",
                        "arm11", "arm12", "zbran"})
    *part_slot(gs, n) = nullptr;
}

bool shows_frame(const stage::DisplayObject& o, int a, int b) {
  auto* c = const_cast<stage::DisplayObject&>(o).as_clip();
  return c && (c->current_frame() == a || c->current_frame() == b);
}

// Does a picture sync now leave every picture as it is? (Debug builds hold the ragdoll's
// single sync to this.)
[[maybe_unused]] bool sync_changes_nothing(base::game_state& gs) {
  struct Seen {
    stage::DisplayObject* rec;
    double place[5];
    bool visible;
  };
  auto look = [&] {
    std::vector<Seen> seen;
    for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (stage::DisplayObject* r = base::record_of(b))
        seen.push_back(
            {r, {r->x(), r->y(), r->rotation(), r->scale_x(), r->scale_y()}, r->visible()});
    return seen;
  };
  const std::vector<Seen> before = look();
  base::obrazky(gs);
  const std::vector<Seen> after = look();
  if (before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i].rec != after[i].rec || before[i].visible != after[i].visible ||
        std::memcmp(before[i].place, after[i].place, sizeof before[i].place) != 0)
      return false;
  return true;
}

enum Part { arm11, arm12, body, head, leg11, leg12, foot1, leg21, leg22, foot2, weapon, kParts };

struct Joint {
  Part a, b;
  Part marker_in;
  const char* marker;
  double lower, upper;
};

// The nine hinges, in the order they are made.
constexpr std::array<Joint, 9> kJoints = {{
    {foot2, leg22, leg22, "klb_foot2", 0, 0},
    {head, body, body, "klb_head", -1, 0},
    {leg11, body, body, "klb_leg11", -1.8, 0.5},
    {leg11, leg12, leg11, "klb_leg12", -1.2, 0},
    {foot1, leg12, leg12, "klb_foot1", 0, 0},
    {leg21, body, body, "klb_leg21", -0.8, 0.5},
    {leg21, leg22, leg21, "klb_leg22", -1.2, 0},
    {arm11, body, arm11, "klb_body", 0, 2},
    {arm12, arm11, arm12, "klb_arm11", 0, 2},
}};

}  // namespace

b2Body* vojin(base::game_state& gs, double x, double y, double hw, double hh, double angle,
              const stage::ObjectPtr& part) {
  if (!part || !gs.the_world) return nullptr;
  const std::string name = part->name();
  // 2. The record: the part's own picture, or an empty head after a head shot.
  stage::ObjectPtr rec = gs.headshot && name == "head" ? world::empty_picture() : part;
  stage::PropertySet& p = rec->props();
  if (name == "body" && shows_frame(*part, 5, 7)) p.set("granatcik", true);
  // 3. Tag, size factors, depth offset and hit count of the part.
  world::set_record(rec, "vojin", kPartInitWidth, kPartInitHeight);
  p.set("rozdiel", gs.rozdiel);
  p.set("pocet_zasahov", 0);
  // 4. All parts of a ragdoll go in at the same depth: the first made ends up on top.
  if (gs.scene)
    gs.scene->add_child_at(rec, std::clamp(int(gs.vojak_vrstva), 0, gs.scene->num_children()));
  // 1., 5. The body on the ground line.
  b2Body* b = world::make_body(gs, rec, x, y + gs.rozdiel, angle, true);
  const bool is_weapon = name == "zbran";
  world::ShapeMaterial m{.density = 1, .friction = 1, .group = -1};
  world::add_box(b, is_weapon ? hw * 1.3 : hw, is_weapon ? hh / 1.3 : hh, m);
  // 6. The state keeps the parts the throw and the hits need.
  if (b2Body** slot = part_slot(gs, name)) *slot = b;
  if (is_weapon) base::set_meno(rec.get(), "vrak");
  // 7. Only the newest ragdoll stays: the oldest eleven parts fade once there are too many.
  gs.pole_vojin.push_back(rec);
  if (gs.pole_vojin.size() > kPartsKept) {
    stage::TweenOptions later;
    later.delay = 2;
    for (size_t i = 0; i < kPartsFaded; ++i)
      if (gs.stage) gs.stage->tweens().fade_out(gs.pole_vojin[i], 1, later);
    gs.pole_vojin.erase(gs.pole_vojin.begin(), gs.pole_vojin.begin() + kPartsFaded);
  }
  return b;
}

void panak(base::game_state& gs, stage::DisplayObject& man) {
  if (!gs.the_world) return;
  forget_parts(gs);
  // 1. Depth of the new parts, and one shooter fewer unless a defender falls.
  if (!gs.vlastny_vojak) {
    --gs.pocet_strielacov;
    if (gs.scene && man.parent()) gs.vojak_vrstva = gs.scene->child_index(man.parent());
  } else if (gs.scene && gs.klip) {
    gs.vojak_vrstva = gs.scene->child_index(gs.klip.get()) + 1;
  }
  // 2. The parts, front arm first, the weapon last.
  stage::Clip* front = front_hand(&man);
  stage::Clip* back = back_hand(&man);
  std::array<stage::ObjectPtr, kParts> pics;
  pics[arm11] = front ? front->child("arm11") : nullptr;
  pics[arm12] = front ? front->child("arm12") : nullptr;
  const char* direct[] = {"body", "head", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2"};
  for (int i = body; i <= foot2; ++i) pics[i] = man.child(direct[i - body]);
  pics[weapon] = front ? front->child("zbran") : nullptr;
  if (!pics[weapon] && back) {
    pics[weapon] = back->child("zbran");
    if (pics[weapon]) pics[weapon]->props().set("granat", true);
  }
  bool first = true;
  for (int i = 0; i < kParts; ++i) {
    const stage::ObjectPtr& part = pics[i];
    if (!part) continue;
    const double wx = base::world_x(gs, base::global_x(*part));
    const double wy = base::world_y(gs, base::global_y(*part));
    if (first) gs.rozdiel = gs.poloha_a - wy;
    first = false;
    vojin(gs, wx, wy, part->width() / gs.mierka / 10, part->height() / gs.mierka / 10,
          part->rotation() * M_PI / 180, part);
  }
  b2Body* bodies[kParts] = {gs.arm11_body, gs.arm12_body, gs.body_body,  gs.head_body,
                            gs.leg11_body, gs.leg12_body, gs.foot1_body, gs.leg21_body,
                            gs.leg22_body, gs.foot2_body, gs.zbran_body};
  // 3., 4. The hinges, each placed where its marker stands after a picture sync. The syncs
  // show every picture again, also those that a fade has just hidden and that the walk has not
  // yet seen hidden: those are hidden again afterwards, so that the walk still removes them.
  std::vector<stage::DisplayObject*> hidden;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext())
    if (stage::DisplayObject* rec = base::record_of(b); rec && !rec->visible())
      hidden.push_back(rec);
  // Making a hinge moves no body and no picture: once synced, the pictures stand where a
  // sync before each hinge would put them, so one sync serves all nine.
  base::obrazky(gs);
  assert(sync_changes_nothing(gs));
  for (const Joint& j : kJoints) {
    const stage::ObjectPtr& holder = pics[j.marker_in];
    auto marker = holder ? holder->child(j.marker) : nullptr;
    if (marker) world::klbik(gs, bodies[j.a], bodies[j.b], *marker, j.lower, j.upper);
  }
  for (stage::DisplayObject* rec : hidden) rec->set_visible(false);
  // 5. The kill scores at the torso.
  if (gs.body_body) {
    const b2Vec2 c = gs.body_body->GetPosition();
    world::skore(gs, c.x, c.y, 0);
  } else {
    world::skore(gs, 0, 0, 0);
  }
}

}  // namespace combat
