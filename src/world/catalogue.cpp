/*
 * Turns a catalogue name into a picture with fields, a body and collision shapes. objekt resolves
 * the name to a symbol, sets the fields of that kind, stacks the picture, makes the body and
 * passes both to marker_shapes, which reads the corners off child markers. Pushes and spins come
 * last, when the shapes are in place. Creating the tractor stores its body and its height in gs,
 * and later calls use them to place trees, wrecks and grenades and to dress the truck wreck.
 */
#include "world/catalogue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/soldier_types.h"
#include "base/world_object.h"
#include "stage/tween.h"
#include "world/bodies.h"
#include "world/pictures.h"

namespace world {

namespace {

using base::contains;

bool has_any(const std::string& s, std::initializer_list<const char*> parts) {
  for (const char* p : parts)
    if (contains(s, p)) return true;
  return false;
}

// The whole number in the character at index i ("" or not a digit reads as 0).
int digit_at(const std::string& s, size_t i) {
  return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0;
}

// An empty result means the name is outside the catalogue, and objekt then reports it and makes
// nothing. Both grenades share a symbol and are told apart by the frame of their mc child.
std::string picture_of(const std::string& name) {
  if (name == "tractor") return "truck01_mc";
  if (contains(name, "vojak")) return "panak01_obj";
  if (name == "granat01" || name == "granat02") return "granat01_obj";
  static const char* plain[] = {"auto01",  "auto02",  "auto03", "auto04",  "vrak01",
                                "vrak02",  "vrak03",  "vrak04", "bedna01", "vrak_truck",
                                "strom01", "strom02", "krv01",  "rico01",  "headshot01",
                                "prsk01",  "prach01"};
  for (const char* p : plain)
    if (name == p) return std::string(p) + "_obj";
  return {};
}

// The marker names, interned once: bbbb1..bbbb16 (index 1..16) and sensor0..sensor3.
const stage::Name& marker(int i) {
  static const std::vector<stage::Name> names = [] {
    std::vector<stage::Name> n(17);
    for (int k = 1; k <= 16; ++k) n[size_t(k)] = stage::Name("bbbb" + std::to_string(k));
    return n;
  }();
  return names[size_t(i)];
}
const stage::Name& sensor_marker(int k) {
  static const stage::Name names[4] = {stage::Name("sensor0"), stage::Name("sensor1"),
                                       stage::Name("sensor2"), stage::Name("sensor3")};
  return names[k];
}

// Shapes 0..3 from the markers bbbb1..bbbb16, then the markers are hidden. `symbol` is the
// picture's symbol, named in reports.
void marker_shapes(base::game_state& gs, b2Body* body, const stage::ObjectPtr& pic,
                   const std::string& name, const std::string& symbol, const ShapeMaterial& base) {
  const bool anchor_like = name == "tractor" || name == "vrak_truck";
  // Each marker is looked for once: nothing here changes the picture's children.
  stage::DisplayObject* markers[17];
  // An entry of markers is uninitialised until its looked flag is set, so read it through
  // marker_at. A child that was not found is remembered as null.
  bool looked[17] = {};
  auto marker_at = [&](int i) {
    if (!looked[i]) markers[i] = pic->child_ptr(marker(i)), looked[i] = true;
    return markers[i];
  };
  for (int k = 0; k < 4; ++k) {
    // Shapes 1 to 3 are optional: without their first marker (bbbb5, bbbb9 or bbbb13) they are
    // skipped silently. Shape 0 has no such test, so its missing marker is reported.
    if (k > 0 && !marker_at(4 * k + 1)) continue;
    std::vector<b2Vec2> corners;
    bool complete = true;
    // Corners are taken in descending order, so shape 1 reads bbbb8, bbbb7, bbbb6, bbbb5. The
    // division by 3.2 scales picture units to body units: a marker at x 32 gives a corner at 10.
    for (int i = 4; i >= 1; --i) {
      const stage::DisplayObject* m = marker_at(4 * k + i);
      if (!m) {
        complete = false;
        break;
      }
      corners.emplace_back(float(m->x() / 3.2), float(m->y() / 3.2));
    }
    if (!complete) {
      base::report(gs, symbol + ": shape " + std::to_string(k) + " lacks a marker");
      continue;
    }
    ShapeMaterial m = base;
    if (stage::DisplayObject* s = pic->child_ptr(sensor_marker(k))) {
      m.sensor = true;
      s->set_visible(false);
    }
    // The tractor and vrak_truck put all their shapes in group -1, the other wrecks, trees and
    // grenades just shape 0. Box2D lets fixtures that share a negative group index pass through
    // each other.
    const bool grouped =
        k == 0 ? (anchor_like || has_any(name, {"vrak", "strom", "granat"})) : anchor_like;
    m.group = grouped ? -1 : 0;
    add_polygon(gs, body, corners, m, symbol);
  }
  for (int i = 1; i <= 16; ++i)
    if (stage::DisplayObject* mk = marker_at(i)) mk->set_visible(false);
}

// The fire starts tiny on a random frame and grows to 0.6 after a delay of 1. fade_later waits 10,
// so the growth is over before the wreck fades.
void burning_wreck(base::game_state& gs, const stage::ObjectPtr& pic) {
  stage::Tweener& tw = gs.stage->tweens();
  if (auto mc = pic->child("mc")) {
    mc->set_scale(0.01, 0.01);
    if (auto* c = mc->as_clip()) c->goto_and_play(int(gs.random.real() * 10) + 1);
    stage::TweenOptions grow;
    grow.delay = 1;
    tw.to(mc, {{stage::TweenProperty::scale_x, 0.6}, {stage::TweenProperty::scale_y, 0.6}}, 2,
          grow);
  }
}

void fade_later(base::game_state& gs, const stage::ObjectPtr& pic) {
  stage::TweenOptions later;
  later.delay = 10;
  gs.stage->tweens().fade_out(pic, 2, later);
}

// How many fields objekt sets on a picture of this name besides its tag and size factors.
size_t own_fields(const std::string& name) {
  // These counts must follow the p.set calls in objekt: a soldier gets cislo, vydrz, odstup and
  // zivot, hence 4. They are used to reserve room, so vrak01 may fill one less than its 2.
  if (contains(name, "vojak")) return 4;
  if (name.rfind("auto0", 0) == 0) return 6;
  if (name.rfind("vrak0", 0) == 0 || name == "strom01" || name == "strom02") return 2;
  if (name == "granat01" || name == "granat02") return 1;
  return 0;
}

}  // namespace

int soldier_vydrz(int type) {
  const art::SoldierType* t = art::find_soldier_type(type);
  return t ? t->vydrz : 100;
}

int vehicle_vydrz(int type) {
  // Slot 0 is padding so that the type is the index: type 3 gives 2400, while types 0 and 5 give
  // 600.
  static const int v[5] = {600, 600, 1700, 2400, 1000};
  return type >= 1 && type <= 4 ? v[type] : 600;
}

b2Body* objekt(base::game_state& gs, double x, double y, double angle, const std::string& name) {
  const std::string symbol = picture_of(name);
  if (symbol.empty() || !gs.the_world) {
    base::report(gs, "no catalogue object named '" + name + "'");
    return nullptr;
  }
  // 1. Depth offset: these bodies live on the ground line, their pictures where placed.
  const bool on_ground = has_any(name, {"strom0", "vrak0", "granat"});
  // The offset cancels y, so the body ends at poloha_a + 4 wherever the object was placed. With
  // poloha_a 100 and y 70 it is 34, and the body stands at 104.
  const double offset = on_ground ? gs.poloha_a - y + 4 : 0;
  gs.rozdiel = offset;

  // 2. Picture, tag and fields.
  stage::ObjectPtr pic = make_picture(gs, symbol);
  stage::PropertySet& p = pic->props();
  // Room for the fields set here: the kind's own (below) and the three every object gets.
  p.reserve(3 + own_fields(name));
  std::string tag;
  if (name == "tractor") {
    tag = "tank_telo";
    show_frame(pic, 1);
  } else if (contains(name, "vojak")) {
    // The length check keeps substr from starting past the end, which would throw. For vojak03 the
    // tag is vojak3 and the type 3; a non-digit there stays in the tag but gives type 0.
    const std::string t = name.size() > 6 ? name.substr(6, 1) : std::string();
    const int type = digit_at(name, 6);
    tag = "vojak" + t;
    p.set("cislo", type);
    p.set("vydrz", soldier_vydrz(type));
    p.set("odstup", gs.random.real() * 340);
    p.set("zivot", 100.0);
    if (auto bar = pic->child("bar")) {
      bar->set_visible(false);
      if (auto maska = bar->child("maska")) maska->set_scale_x(1);
    }
    if (auto* chlap = pic->clip("chlap")) {
      const art::SoldierType* row = art::find_soldier_type(type);
      const bool runs = row && row->gait == art::Gait::run;
      chlap->goto_and_play(std::string(runs ? "run" : "walk"));
      chlap->goto_and_play(chlap->current_frame() + int(gs.random.real() * 25));
    }
    // Vehicles raise this counter too, so it counts soldiers and vehicles together.
    ++gs.pocet_vojakov;
  } else if (name.rfind("auto0", 0) == 0) {
    const int type = digit_at(name, 5);
    tag = "auto";
    p.set("typ", type);
    p.set("cislo", 3);
    p.set("zivot", 100.0);
    p.set("rozdiel", 0.0);
    p.set("odstup", gs.random.real() * 340);
    if (auto bar = pic->child("bar"))
      if (auto maska = bar->child("maska")) maska->set_scale_x(1);
    p.set("vydrz", vehicle_vydrz(type));
    ++gs.pocet_vojakov;
  } else if (name.rfind("vrak0", 0) == 0) {
    tag = "vrak";
    p.set("rozdiel", offset);
    burning_wreck(gs, pic);
    if (name != "vrak01") p.set("vrak_kamionu", true);
    fade_later(gs, pic);
  } else if (name == "granat01" || name == "granat02") {
    tag = "granat";
    p.set("rozdiel", offset);
    show_frame(pic->child("mc"), name == "granat01" ? 1 : 2);
  } else if (name == "bedna01") {
    tag = "krabica";
  } else if (name == "vrak_truck") {
    tag = "kocka";
    auto* anchor = gs.cart ? base::record_of(gs.cart) : nullptr;
    // The wreck takes over the frame the anchor's picture shows now; without a cart it keeps its
    // own.
    if (auto* c = anchor ? anchor->as_clip() : nullptr) show_frame(pic, c->current_frame());
    fade_later(gs, pic);
  } else if (name == "strom01" || name == "strom02") {
    tag = "strom";
    p.set("rozdiel", offset);
    p.set("pocet_zasahov", 0);
  } else {
    tag = "prach";
    if (name == "rico01") {
      if (auto mc = pic->child("mc")) {
        if (auto* c = mc->as_clip()) c->goto_and_play(std::max(1, int(gs.random.real() * 6)));
        mc->set_rotation(mc->rotation() + gs.random.real() * 180 - 90);
      }
    } else if (name == "prach01") {
      if (auto mc = pic->child("mc")) {
        const double s = gs.random.real() * 0.06 + 0.12;
        mc->set_scale(s, s);
      }
    }
  }
  p.set("meno", tag);

  // 3. Size factors and stacking.
  p.set("initwidth", 30.75);
  p.set("initheight", 30.75);
  if (gs.scene) {
    // Wrecks, hit effects and grenades go just above index efekt_vrstva instead of on top. The
    // clamp keeps the index valid when the scene has fewer children.
    if (has_any(name, {"vrak", "prach", "krv", "rico", "headshot", "prsk", "granat"}))
      gs.scene->add_child_at(pic, std::clamp(gs.efekt_vrstva + 1, 0, gs.scene->num_children()));
    else
      gs.scene->add_child(pic);
  }

  // 4. Material.
  const bool fixed = has_any(name, {"vojak", "krv", "prach", "prsk", "headshot", "auto", "rico"});
  // Soldiers, vehicles and hit effects get zero density and friction, and make_body gets false for
  // them; the other kinds get 0.1 and 10.
  ShapeMaterial m{.density = fixed ? 0.0 : 0.1, .friction = fixed ? 0.0 : 10.0, .restitution = 0.2};

  // 5. Body and shapes.
  b2Body* body = make_body(gs, pic, x, y + offset, angle, !fixed);
  marker_shapes(gs, body, pic, name, symbol, m);

  // 6. After creation.
  if (name == "tractor") {
    gs.cart = body;
    // Later objekt calls read this for the depth offset, and parseSVG for the height of its ground
    // pins.
    gs.poloha_a = body->GetPosition().y;
    if (auto k = pic->child("komin")) k->set_visible(false);
    if (auto k = pic->child("komin2")) k->set_visible(false);
  } else if (name.rfind("vrak0", 0) == 0 || name == "vrak_truck") {
    // Gravity is +20 on y, so a negative y throws the wreck upwards. The last argument wakes the
    // body, since Box2D drops a push on a sleeping one.
    body->ApplyLinearImpulseToCenter(b2Vec2(0, -200), true);
    body->ApplyTorque(4500, true);
  } else if (tag == "granat") {
    body->SetLinearVelocity(b2Vec2(30, float(-20 + gs.random.real() * 5)));
    body->SetAngularVelocity(float(gs.random.real() * 40 - 20));
  }
  return body;
}

}  // namespace world
