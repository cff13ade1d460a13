/*
 * Builds the pieces of a day's layout, each a picture on the scene tied to a Box2D body, and
 * hinges ragdoll parts together. A piece function picks a picture, writes its tag and size into
 * the record, stacks it on the scene, makes the body and adds the shape last. Density 0 goes with
 * a false last argument to make_body, and sensor shapes detect overlap without pushing. The hinge
 * maker works on bodies already in place, and reads the ragdoll parts in the game state to throw a
 * fresh one.
 */
#include "world/pieces.h"

#include <cmath>

#include "base/units.h"
#include "base/world_object.h"
#include "world/bodies.h"
#include "world/pictures.h"

namespace world {

namespace {

// Without a scene clip the frame is worked out from the day: levelka 9 gives frame 10.
int day_frame(const base::game_state& gs) {
  if (auto* c = gs.scene ? gs.scene->as_clip() : nullptr) return c->current_frame();
  return gs.levelka + 1;
}

// The child goes last, so the order in which pieces are made is their stacking order.
void add_on_top(base::game_state& gs, const stage::ObjectPtr& pic) {
  if (gs.scene) gs.scene->add_child(pic);
}

stage::ObjectPtr framed(base::game_state& gs, const std::string& symbol, int frame) {
  auto pic = make_picture(gs, symbol);
  show_frame(pic, frame);
  return pic;
}

}  // namespace

// Frame 10 (day 9) still has the first scenery and frame 11 (day 10) the second; the next changes
// fall at frames 21 and 31.
std::string scenery_for_frame(int frame) {
  if (frame < 11) return "kopce_mc";
  if (frame <= 20) return "kopce13_mc";
  if (frame <= 30) return "kopce8_mc";
  return "kopce12_mc";
}

// The half sizes are ignored: the record's size comes from mierka alone and the shape is a fixed
// sensor. klip and klipko hold one picture and body, so a second call replaces both.
void kopce(base::game_state& gs, double x, double y, double, double) {
  auto pic = make_picture(gs, scenery_for_frame(day_frame(gs)));
  pic->set_name("kopce");
  set_record(pic, "tycka", gs.mierka * 640 * 1.0697 / 400, gs.mierka * 640 * 1.008 / 400);
  pic->props().set("typ", "kopce");
  add_on_top(gs, pic);
  b2Body* b = make_body(gs, pic, x, y, 0, false);
  add_box(b, 1, 1, {.density = 0, .sensor = true});
  gs.klip = pic;
  gs.klipko = b;
}

// The type picks frame, tag and physics together. Types 1, 6 and 7 have density 0, and 6 and 7 are
// sensors too; type 4 and unlisted ones take the default, solid with density 1.
void kocka(base::game_state& gs, double x, double y, double hw, double hh, double angle, int type) {
  stage::ObjectPtr pic;
  std::string tag = "kocka";
  double density = 1;
  bool sensor = false;
  switch (type) {
    case 1:
      pic = empty_picture(), density = 0;
      break;
    case 2:
    case 3:
      pic = framed(gs, "Symbol1_exp", type), density = 5;
      break;
    case 5:
      pic = framed(gs, "Symbol1_exp", 5), tag = "tycka";
      break;
    case 6:
      pic = empty_picture(), tag = "enemy", density = 0, sensor = true;
      break;
    case 7:
      pic = framed(gs, "Symbol1_exp", 7), tag = "tycka", density = 0, sensor = true;
      break;
    default:
      pic = framed(gs, "Symbol1_exp", type);
      break;
  }
  set_record(pic, tag, 20 * hw, 20 * hh);
  add_on_top(gs, pic);
  b2Body* b = make_body(gs, pic, x, y, angle, density > 0);
  add_box(b, hw, hh, {.density = density, .friction = 4, .restitution = 0.3, .sensor = sensor});
}

void achievement(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                 const std::string& text) {
  auto pic = empty_picture();
  set_record(pic, "achievement", 20 * hw, 20 * hh);
  pic->props().set("typ", text);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, false), hw, hh, {.density = 0, .sensor = true});
}

void spotrebic(base::game_state& gs, double x, double y, double hw, double hh, double angle,
               int type) {
  auto pic = framed(gs, "spotrebic_mc", type);
  set_record(pic, "spotrebic", 20 * hw, 20 * hh);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, true), hw, hh,
          {.density = 1, .friction = 1.5, .restitution = 0.3});
}

// Kinds below 2 are sensors to pass through; 2 and 3 are solid side borders. The shape is narrower
// and taller than the half sizes given: hw 5 and hh 10 make a box 1 wide and 40 high.
void ciel(base::game_state& gs, double x, double y, double hw, double hh, int kind, double angle) {
  auto pic = framed(gs, "ciel_mc", 2);
  const char* tag = kind == 2 ? "hranica_lava" : kind == 3 ? "hranica_prava" : "tycka_ciel";
  set_record(pic, tag, gs.mierka * 4 * hw, gs.mierka * 2 * hh);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, false), hw / 10, hh * 2,
          {.density = 0, .friction = 0.5, .restitution = 0.3, .sensor = kind < 2});
}

void zabrana(base::game_state& gs, double x, double y, double hw, double hh, double angle) {
  auto pic = framed(gs, "zabrana_mc", 2);
  set_record(pic, "zabrana", gs.mierka * 2 * hw, gs.mierka * 2 * hh);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, false), hw, hh,
          {.density = 0, .friction = 10, .restitution = 0});
}

void voda(base::game_state& gs, double x, double y, double hw, double hh, double angle) {
  auto pic = empty_picture();
  set_record(pic, "voda", 2 * hw, 2 * hh);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, false), hw, hh, {.density = 0, .sensor = true});
}

// The height argument is ignored: the shape is 0.6 thick and the record 0.24 (times mierka). As a
// sensor with density 1 it has mass but collides with nothing.
void tycka(base::game_state& gs, double x, double y, double hw, double, double angle,
           bool with_picture) {
  auto pic = with_picture ? make_picture(gs, "tycka_exp") : empty_picture();
  set_record(pic, "tycka", gs.mierka * 2 * hw, gs.mierka * 2 * 0.12);
  add_on_top(gs, pic);
  add_box(make_body(gs, pic, x, y, angle, true), hw, 0.3, {.density = 1, .sensor = true});
}

// World y grows downwards, so the base lies at +hh and the apex, at -hh, is on top. The caller's
// apex alone decides the triangle's form.
static void triangle(base::game_state& gs, const char* symbol, const char* tag, double x, double y,
                     double hw, double hh, double angle, int frame, b2Vec2 apex) {
  auto pic = framed(gs, symbol, frame);
  set_record(pic, tag, gs.mierka * 2 * hw, gs.mierka * 2 * hh);
  add_on_top(gs, pic);
  b2Body* b = make_body(gs, pic, x, y, angle, true);
  add_polygon(gs, b, {apex, b2Vec2(float(hw), float(hh)), b2Vec2(float(-hw), float(hh))},
              {.density = 1, .friction = 0.3, .restitution = 0.3}, std::string(tag));
}

void trojuholnik(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                 int frame) {
  triangle(gs, "trojuholnik_exp", "trojuholnik", x, y, hw, hh, angle, frame, b2Vec2(0, float(-hh)));
}

// The apex stands over the left end of the base, which puts the right angle at the lower left.
void trojuholnik_lavy(base::game_state& gs, double x, double y, double hw, double hh, double angle,
                      int frame) {
  triangle(gs, "trojuholnik_lavy_exp", "trojuholnik_lavy", x, y, hw, hh, angle, frame,
           b2Vec2(float(-hw), float(-hh)));
}

// The shape is a circle of radius hw; hh only sets the record's height.
void mina(base::game_state& gs, double x, double y, double hw, double hh, double angle) {
  auto pic = make_picture(gs, "mina_exp");
  set_record(pic, "mina", gs.mierka * 2 * hw, gs.mierka * 2 * hh);
  add_on_top(gs, pic);
  add_circle(make_body(gs, pic, x, y, angle, true), hw,
             {.density = 1, .friction = 5, .restitution = 0.3});
}

// Type 1 has density 0 and type 4 density 1 without bounce; the others have density 2. Shapes of
// the same negative group never collide with each other, here or with the wheels of kolo.
void kruh(base::game_state& gs, double x, double y, double r, int type, int head) {
  auto pic = framed(gs, "Symbol2_exp", type);
  if (auto h = pic->child("hlava")) show_frame(h, head);
  const char* tag = type == 1 ? "xxx" : type == 4 ? "tycka" : type > 6 ? "clovek" : "kruh";
  set_record(pic, tag, 20 * r, 20 * r);
  add_on_top(gs, pic);
  ShapeMaterial m{.density = 2, .friction = 10, .group = -1};
  if (type == 1) m.density = 0;
  if (type == 4) m.density = 1, m.restitution = 0;
  add_circle(make_body(gs, pic, x, y, 0, m.density > 0), r, m);
}

// Types below 5 take their frame from typ_pneu, a counter shared by all wheels, which moves half a
// step per wheel. From 0 the frames shown are 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, the first being 0
// raised to 1 by show_frame.
void kolo(base::game_state& gs, double x, double y, double r, int type) {
  int frame = type;
  if (type < 5) {
    gs.typ_pneu += 0.5;
    frame = int(gs.typ_pneu);
  }
  // Reset only after the frame was taken, or frame 5 would never show.
  if (gs.typ_pneu >= 5) gs.typ_pneu = 0;
  auto pic = framed(gs, "kolo1_mc", frame);
  set_record(pic, "tycka", 2 * r, 2 * r);
  add_on_top(gs, pic);
  b2Body* b = make_body(gs, pic, x, y, 0, true);
  add_circle(b, r, {.density = 1, .friction = 0.2, .group = -1});
  b->SetAngularDamping(type < 6 ? 15.f : 1.5f);
}

void hviezda(base::game_state& gs, double x, double y, double hw, double angle, double strength) {
  auto pic = framed(gs, "hviezda_mc", 5);
  if (auto mc = pic->child("mc")) {
    // A random start frame keeps several stars from moving in step.
    if (auto* c = mc->as_clip()) c->goto_and_play(std::max(1, int(gs.random.real() * 35)));
    // Turned against the body's angle, so this part stays upright on a tilted star.
    mc->set_rotation(-angle * 180 / M_PI);
  }
  if (auto sipka = pic->child("sipka")) sipka->set_visible(strength > 0);
  set_record(pic, "hviezda", hw * 1.2, hw * 1.2);
  pic->props().set("sila", strength);
  add_on_top(gs, pic);
  add_circle(make_body(gs, pic, x, y, angle, false), hw / 2, {.density = 0, .sensor = true});
}

// Draws under 40 are moved 40 further from zero: 10 becomes 50 and -20 becomes -60, while exactly
// 0 stays 0. luft then takes a third (-60 gives -20), and vlastny_vojak overrides everything with
// 10.
double throw_dx(double drawn, bool luft, bool vlastny_vojak) {
  double dx = drawn;
  if (std::abs(dx) < 40) dx += 40 * ((dx > 0) - (dx < 0));
  if (luft) dx /= 3;
  if (vlastny_vojak) dx = 10;
  return dx;
}

// Returns null without two different bodies and a world. Initialize takes the bodies' present
// poses as angle 0 of the limits, so both must be placed before the call.
b2Joint* klbik(base::game_state& gs, b2Body* a, b2Body* b, const stage::DisplayObject& marker,
               double lower, double upper) {
  if (!a || !b || a == b || !gs.the_world) return nullptr;
  const stage::DisplayObject* ra = base::record_of(a);
  const double rozdiel = ra ? ra->props().num("rozdiel") : 0;
  const b2Vec2 anchor(float(base::world_x(gs, base::global_x(marker))),
                      float(base::world_y(gs, base::global_y(marker)) + rozdiel));
  b2RevoluteJointDef jd;
  jd.Initialize(a, b, anchor);
  jd.enableLimit = true;
  jd.lowerAngle = float(lower);
  jd.upperAngle = float(upper);
  b2Joint* joint = gs.the_world->box2d().CreateJoint(&jd);

  // The throw comes with this leg's hinge, so body_body and zbran_body must be set by then; a
  // missing one is skipped. Each draw advances the shared random sequence, so reordering them
  // changes seeded runs.
  if (b == gs.leg22_body) {
    const double dx = throw_dx(gs.random.real() * -150 + 30, gs.luft, gs.vlastny_vojak);
    const double lift = gs.luft ? 20 : 0;
    if (b2Body* torso = gs.body_body) {
      // Negative is upwards: with luft this lies between -160 and -155, otherwise between 0 and 5.
      const double up = gs.random.real() * 5 - int(lift * 8);
      torso->ApplyLinearImpulseToCenter(b2Vec2(float(dx), float(up)), true);
    }
    if (b2Body* gun = gs.zbran_body) {
      stage::DisplayObject* rec = base::record_of(gun);
      // A gun follows the torso at a quarter of the push and spins; a granat goes the other way at
      // a twentieth. With dx -80 that is -20 against 4.
      if (!(rec && rec->props().flag("granat"))) {
        const double vy = gs.random.real();
        gun->ApplyLinearImpulseToCenter(b2Vec2(float(dx / 4), float(vy)), true);
        gun->ApplyTorque(float(20 + gs.random.real() * 20), true);
      } else {
        const double vy = gs.random.real() * -5;
        gun->ApplyLinearImpulseToCenter(b2Vec2(float(dx / -20), float(vy)), true);
        base::set_meno(rec, "granat");
      }
    }
    // Comes after the impulses and replaces whatever spin the torso had.
    if (gs.luft && gs.body_body) gs.body_body->SetAngularVelocity(float(200 * gs.random.real()));
  }
  return joint;
}

}  // namespace world
