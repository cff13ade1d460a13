#pragma once
// A small fight for tests: a headless stage, a library of test pictures (a man figure with
// labels, parts and joint markers, a soldier, four cars, wrecks, a tree, effects), a scenery
// with its enemy lines and ground, the HUD pieces the shots read, and a game state at the
// running scale (5.5 pixels per unit, origin at the stage's top left, pictures synced).
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/game_state.h"
#include "base/picture_sync.h"
#include "base/units.h"
#include "base/world_object.h"
#include "day/running_day.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "world/catalogue.h"
#include "world/day_world.h"

namespace fighttest {

using stage::place;

inline stage::DrawingPtr box(double w, double h) {
  return stage::make_drawing("box", {-w / 2, -h / 2, w, h}, [](cairo_t*) {});
}

struct PlayedSound {
  std::string name;
  int start_ms = 0, loops = 0;
  double volume = 0;
};

struct RecordingSound : base::SoundSink {
  std::vector<PlayedSound> played;
  void play(const std::string& name, double volume) override {
    played.push_back({name, 0, 1, volume});
  }
  void play_from(const std::string& name, double volume, int start_ms, int loops) override {
    played.push_back({name, start_ms, loops, volume});
  }
  // The volumes the sound was started with, in order.
  std::vector<double> volumes(const std::string& name) const {
    std::vector<double> v;
    for (auto& p : played)
      if (p.name == name) v.push_back(p.volume);
    return v;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& p : played) n += p.name == name;
    return n;
  }
};

// Stage x of the scenery's lines.
constexpr double kAktivator = 200, kStopka = 500;

struct Fight {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs = std::make_unique<base::game_state>();
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  stage::ObjectPtr kurzor, casovac, zdravie_bar;

  // With `real_art` the game's own art library stands in for the test pictures.
  explicit Fight(bool real_art = false) {
    if (real_art)
      art::build_library(lib);
    else
      define_art();
    gs->stage = stage.get();
    gs->library = &lib;
    gs->log = [](const std::string&) {};
    gs->sound = sound;
    gs->scene = stage::DisplayObject::make("scene_game");
    stage->add_child(gs->scene);
    world::make_world(*gs);
    gs->mierka = 5.5;
    gs->world_origin = {0, 0};
    gs->prve_vykreslenie = false;
    gs->poloha_a = 80;
    gs->pole_vojin.clear();
    // Scenery: the enemy lines and the ground.
    gs->klip = stage::DisplayObject::make("kopce");
    gs->klip->add_child(named("aktivator", nullptr, kAktivator, 250));
    gs->klip->add_child(named("stopka", nullptr, kStopka, 250));
    gs->klip->add_child(named("hlina", box(800, 160), 400, 400));
    gs->scene->add_child(gs->klip);
    // HUD: cross-hair with its hit point, the blast timer, the health bar.
    kurzor = named("kurzor", nullptr, 0, 0);
    auto mc = named("mc", nullptr, 0, 0);
    mc->add_child(named("stred", box(4, 4), 0, 0));
    kurzor->add_child(mc);
    gs->scene->add_child(kurzor);
    casovac = named("casovac_granat", nullptr, 0, 0);
    auto tmc = named("mc", nullptr, 0, 0);
    tmc->add_child(named("stred", box(60, 60), 0, 0));
    casovac->add_child(tmc);
    gs->scene->add_child(casovac);
    gs->scene->add_child(named("nabijanie_mc", box(10, 10), 780, 20));
    zdravie_bar = named("zdravie_bar", nullptr, 100, 20);
    zdravie_bar->add_child(named("maska", box(100, 5), 0, 0));
    gs->scene->add_child(zdravie_bar);
  }
  ~Fight() {
    gs->the_world.reset();
    stage->remove_all_children();
  }

  static stage::ObjectPtr named(const std::string& name, stage::DrawingPtr d, double x, double y) {
    auto o = stage::DisplayObject::make(name, std::move(d));
    o->set_position(x, y);
    return o;
  }

  // --- the test art
  void define_art() {
    lib.define("t_anim", 10).starts_stopped = true;
    auto& flash = lib.define("t_flash", 6);
    flash.starts_stopped = true;
    flash.script(6, [](stage::Clip& c) { c.goto_and_stop(1); });
    lib.define("t_fuse", 40).script(40, [](stage::Clip& c) { c.stop(); });
    define_man();
    define_soldier();
    define_cars();
    define_wrecks_and_trees();
    for (const char* e : {"krv01_obj", "rico01_obj", "headshot01_obj", "prach01_obj", "prsk01_obj",
                          "granat01_obj"}) {
      auto& s = lib.define(e, 1);
      quad(s, 0, -2, -2, 2, 2);
      s.add_symbol("mc", "t_anim", 1, 1);
    }
    lib.define("vybuch_mc", 5);
    lib.define("vybuch_mc2", 5);
    lib.define("spina_mc", 14).add_drawing("", box(6, 3));
  }

  static void quad(stage::Symbol& s, int k, double l, double t, double r, double b) {
    const double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i)
      s.add_drawing("bbbb" + std::to_string(4 * k + i + 1), nullptr, 1, -1, place(xs[i], ys[i]));
  }

  // A body part: one frame per soldier type, a box drawing and its joint markers.
  void part(const std::string& sym, double w, double h,
            std::vector<std::pair<std::string, stage::Point>> markers = {}) {
    auto& s = lib.define(sym, 7);
    s.starts_stopped = true;
    s.add_drawing("", box(w, h));
    for (auto& [name, p] : markers) s.add_drawing(name, nullptr, 1, -1, place(p.x, p.y));
  }

  // The man: thirty frames for each of stand, walk, run, duck, duck2, duck_crouch, pain_left and
  // granat, each closed by its "_end" frame; parts standing about 100 px tall on his origin.
  void define_man() {
    part("t_body", 20, 40,
         {{"klb_head", {0, -20}}, {"klb_leg11", {3, 20}}, {"klb_leg21", {-3, 20}}});
    part("t_head", 14, 14);
    part("t_thigh", 8, 20, {{"klb_leg12", {0, 10}}});
    part("t_thigh2", 8, 20, {{"klb_leg22", {0, 10}}});
    part("t_shin", 7, 18, {{"klb_foot1", {0, 9}}});
    part("t_shin2", 7, 18, {{"klb_foot2", {0, 9}}});
    part("t_foot", 10, 4);
    part("t_arm11", 6, 14, {{"klb_body", {0, -7}}});
    part("t_arm12", 6, 14, {{"klb_arm11", {0, -7}}});
    part("t_arm2", 6, 14);
    auto& gun = lib.define("t_zbran", 4);
    gun.starts_stopped = true;
    gun.add_drawing("", box(20, 4));

    // Front hand: riffle 1, riffle_shot 2 (back to riffle at 4), pistol 5, pistol_shot 6
    // (back at 8), granat 9, hodenie 10, hodenie_end 14 (stops), granat_vybranie 15 (back to
    // granat at 20). The gun is held on the rifle and pistol frames only.
    auto& hf = lib.define("t_hand_f", 20);
    const std::pair<int, const char*> labels[] = {
        {1, "riffle"}, {2, "riffle_shot"}, {5, "pistol"},       {6, "pistol_shot"},
        {9, "granat"}, {10, "hodenie"},    {14, "hodenie_end"}, {15, "granat_vybranie"}};
    for (auto& [f, l] : labels) hf.label(f, l);
    hf.script(1, [](stage::Clip& c) { c.stop(); });
    hf.script(4, [](stage::Clip& c) { c.goto_and_stop(1); });
    hf.script(8, [](stage::Clip& c) { c.goto_and_stop(5); });
    hf.script(14, [](stage::Clip& c) { c.stop(); });
    hf.script(20, [](stage::Clip& c) { c.goto_and_stop(9); });
    hf.add_symbol("arm11", "t_arm11", 1, 20, place(0, 7));
    hf.add_symbol("arm12", "t_arm12", 1, 20, place(0, 21));
    hf.add_symbol("zbran", "t_zbran", 1, 8, place(8, 28));
    hf.add_symbol("zablesk", "t_flash", 1, 20, place(20, 28));
    hf.add_symbol("casovac", "t_fuse", 9, 20, place(0, 0));
    auto& hb = lib.define("t_hand_b", 20);
    hb.starts_stopped = true;
    hb.add_symbol("arm21", "t_arm2", 1, 20, place(0, 7));
    hb.add_symbol("arm22", "t_arm2", 1, 20, place(0, 21));
    hb.add_symbol("zbran", "t_zbran", 9, 20, place(0, 28));
    lib.define("t_hand_front", 1).add_symbol("hand", "t_hand_f", 1, 1);
    lib.define("t_hand_back", 1).add_symbol("hand", "t_hand_b", 1, 1);

    const char* gaits[] = {"stand", "walk",        "run",       "duck",
                           "duck2", "duck_crouch", "pain_left", "granat"};
    auto& m = lib.define("chlap", 30 * 8);
    for (int i = 0; i < 8; ++i) {
      const std::string label = gaits[i];
      m.label(30 * i + 1, label);
      m.label(30 * i + 30, label + "_end");
      m.script(30 * i + 30, [label](stage::Clip& c) { c.goto_and_play(label); });
    }
    m.add_symbol("hand_back", "t_hand_back", 1, 240, place(-2, -75));
    m.add_symbol("leg21", "t_thigh2", 1, 240, place(-3, -30));
    m.add_symbol("leg22", "t_shin2", 1, 240, place(-3, -11));
    m.add_symbol("foot2", "t_foot", 1, 240, place(-1, -2));
    m.add_symbol("body", "t_body", 1, 240, place(0, -60));
    m.add_symbol("head", "t_head", 1, 240, place(0, -87));
    m.add_symbol("leg11", "t_thigh", 1, 240, place(3, -30));
    m.add_symbol("leg12", "t_shin", 1, 240, place(3, -11));
    m.add_symbol("foot1", "t_foot", 1, 240, place(5, -2));
    m.add_symbol("hand_front", "t_hand_front", 1, 240, place(0, -75));
  }

  void define_bar() {
    auto& bar = lib.define("t_bar", 1);
    bar.add_drawing("maska", box(20, 3));
  }

  void define_soldier() {
    define_bar();
    auto& s = lib.define("panak01_obj", 1);
    quad(s, 0, -10, -100, 10, 0);
    s.add_symbol("chlap", "chlap", 1, 1);
    s.add_drawing("ciel", box(20, 50), 1, 1, place(0, -55));
    s.add_drawing("hlava", box(14, 14), 1, 1, place(0, -88));
    s.add_symbol("bar", "t_bar", 1, 1, place(0, -110));
  }

  void define_cars() {
    auto& z = lib.define("t_zablesk_group", 1);
    for (const char* n : {"zablesk1", "zablesk2", "zablesk3"}) z.add_symbol(n, "t_flash", 1, 1);
    for (int typ = 1; typ <= 4; ++typ) {
      auto& c = lib.define("auto0" + std::to_string(typ) + "_obj", 3);
      c.starts_stopped = true;
      quad(c, 0, -40, -30, 40, 0);
      c.add_drawing("sensor0", nullptr, 1, 3, place(0, -15));
      c.add_drawing("ciel", box(30, 20), 1, 3, place(-20, -20));
      c.add_drawing("plech", box(20, 20), 1, 3, place(25, -15));
      c.add_symbol("bar", "t_bar", 1, 3, place(0, -40));
      c.add_symbol("mc", "t_anim", 1, 3);
      c.add_symbol("zablesk", "t_zablesk_group", 1, 3, place(40, -20));
      c.add_symbol("kolo1", "t_anim", 1, 3, place(-25, 0));
      c.add_symbol("kolo2", "t_anim", 1, 3, place(25, 0));
      if (typ == 1 || typ == 4) c.add_symbol("chlap", "chlap", 1, 3, place(-20, -30));
      if (typ == 4) {
        c.add_symbol("chlap1", "chlap", 1, 3, place(0, -30));
        c.add_symbol("chlap2", "chlap", 1, 3, place(15, -30));
      }
    }
  }

  void define_wrecks_and_trees() {
    for (int typ = 1; typ <= 4; ++typ) {
      auto& w = lib.define("vrak0" + std::to_string(typ) + "_obj", 1);
      quad(w, 0, -30, -20, 30, 0);
      w.add_symbol("mc", "t_anim", 1, 1);
      w.add_drawing("plech", box(40, 16), 1, 1, place(0, -10));
      if (typ > 1)
        for (int k = 1; k <= 5; ++k)
          w.add_symbol("miesto_vybuchu" + std::to_string(k), "t_anim", 1, 1, place(5 * k, -5));
    }
    // The tree's damage stages: at frame 7 it ends the tree.
    auto& anim = lib.define("t_strom_anim", 7);
    anim.starts_stopped = true;
    anim.script(7, [](stage::Clip& c) {
      if (c.parent()) c.parent()->props().set("meno", "znicit_zab");
    });
    for (const char* t : {"strom01_obj", "strom02_obj"}) {
      auto& s = lib.define(t, 1);
      quad(s, 0, -4, -40, 4, 0);
      s.add_drawing("", box(8, 40), 1, 1, place(0, -20));
      s.add_symbol("mc", "t_strom_anim", 1, 1);
    }
  }

  // --- making things, at stage positions
  b2Body* make(const std::string& name, double stage_x, double stage_y) {
    b2Body* b = world::objekt(*gs, stage_x / gs->mierka, stage_y / gs->mierka, 0, name);
    base::obrazky(*gs);
    return b;
  }
  b2Body* soldier(int type, double stage_x, double stage_y = 275) {
    return make("vojak0" + std::to_string(type), stage_x, stage_y);
  }
  b2Body* car(int typ, double stage_x, double stage_y = 275) {
    return make("auto0" + std::to_string(typ), stage_x, stage_y);
  }

  static stage::DisplayObject& rec(b2Body* b) { return *base::record_of(b); }
  static stage::PropertySet& props(b2Body* b) { return rec(b).props(); }
  static stage::Clip& man(b2Body* b) { return *rec(b).clip("chlap"); }

  // Puts the cross-hair's hit point on the stage centre of a child of a body's picture.
  void aim_at(const stage::DisplayObject& o) {
    const stage::Rect r = o.stage_bounds();
    kurzor->set_position(r.x + r.w / 2, r.y + r.h / 2);
  }
  void aim(double x, double y) { kurzor->set_position(x, y); }

  // One frame of the day as far as enemies go: clips and tweens, the walk, the sync.
  void frame() {
    stage->advance_frame();
    ++gs->cas;
    day::body_walk(*gs);
    base::obrazky(*gs);
  }

  std::vector<b2Body*> bodies(const std::string& tag) const {
    std::vector<b2Body*> out;
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext())
      if (base::record_of(b) && base::meno(b) == tag) out.push_back(b);
    return out;
  }
  int joints() const { return gs->the_world->box2d().GetJointCount(); }
};

}  // namespace fighttest
