#include "day/running_day.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/drawing_quality.h"
#include "base/picture_names.h"
#include "base/picture_sync.h"
#include "base/units.h"
#include "base/world_object.h"
#include "combat/aim.h"
#include "combat/defenders.h"
#include "combat/enemies.h"
#include "combat/extras.h"
#include "combat/firing.h"
#include "combat/keyboard.h"
#include "combat/weapon_bar.h"
#include "day/day_scene.h"
#include "day/day_titles.h"
#include "day/hints.h"
#include "day/outcome.h"
#include "stage/clip.h"
#include "stage/text_field.h"
#include "world/day_world.h"
#include "world/explosions.h"
#include "world/layout_file.h"
#include "world/loader.h"
#include "world/shake.h"

using namespace base::picture_names;

namespace day {

using base::contains;
using base::game_state;
using base::global_x;
using base::global_y;
using base::meno;
using base::PhysicsWorld;
using base::record_of;
using base::remove_body;
using base::scene_child;
using base::set_meno;
using base::starts_with;
using base::world_x;
using base::world_y;

namespace {

// The whole number nearest to v, halves going upwards.
double nearest_whole(double v) {
  return std::floor(v + 0.5);
}

void set_text(const stage::ObjectPtr& o, const std::string& text) {
  if (o && o->as_text()) o->as_text()->set_text(text);
}

// Loads the layout of the day the scene shows and lays out the HUD: the day frame's script.
void run_day_frame(game_state& gs) {
  std::vector<std::string> errors;
  if (!world::load_day_layout(gs, &errors)) {
    // The file's own name on each line, then its folder (shortened from the left to fit).
    std::string message;
    const std::string dir = gs.days_dir + "/";
    for (size_t i = 0; i < errors.size() && i < 3; ++i)
      message += (errors[i].rfind(dir, 0) == 0 ? errors[i].substr(dir.size()) : errors[i]) + "\n";
    if (errors.size() > 3) message += "(and " + std::to_string(errors.size() - 3) + " more)\n";
    std::string folder =
        gs.days_dir.size() > 60 ? "..." + gs.days_dir.substr(gs.days_dir.size() - 57) : gs.days_dir;
    set_text(base::scene_child(gs, kTextLevelName), "DAY " + std::to_string(gs.levelka));
    day_error_pridi(gs, message + "in " + folder);
    return;
  }
  world::parseSVG(gs);
  combat::nakresli(gs);
}

}  // namespace

bool day_setup(game_state& gs) {
  stage::Stage* st = gs.stage;
  const stage::Library* lib = gs.library;
  // 1. After the last day no day starts.
  if (gs.levelka == 41) {
    gs.levelka = 30;
    gs.menucko = 1;
    gs.scene_name = "scene_level";
    return false;
  }
  gs.scene_name = "scene_game";
  // 2. The day runs at 24 frames a second.
  st->set_frame_rate(24);
  // 3. Aim state.
  gs.mousexx = 320;
  gs.mouseyy = 240;
  if (auto kkk = scene_child(gs, kKkkName)) kkk->set_position(320, 240);
  gs.rozdiel_x = gs.rozdiel_y = 0;
  // 4. No own soldier, no enemies counted, no extra in use.
  gs.vlastny_vojak = false;
  gs.pocet_vojakov = 0;
  gs.pocet_zabitych = 0;
  gs.strielanie_granatu = 0;
  // 5. Health at most full; the damage tint starts from it.
  if (gs.zdravie > 1000) gs.zdravie = 1000;
  gs.zdravie_zaloha = gs.zdravie;
  // 6. The low-health overlay's halves turned by a random multiple of 180 degrees.
  if (auto blood = scene_child(gs, kBloodName)) {
    for (const char* half : {"mc1", "mc2"})
      if (auto mc = blood->child(half)) mc->set_rotation(180.0 * gs.random.below(5));
  }
  // 7. The day's options panel.
  if (gs.options_menu)
    if (auto mm = gs.options_menu->child(kMainMenuName))
      mm->off(stage::EventType::click, "reset_otazka_pridi");
  if (lib && lib->has("options_menu_mc2")) {
    gs.options_menu = lib->make("options_menu_mc2");
    if (auto mm = gs.options_menu->child(kMainMenuName))
      mm->on(stage::EventType::click, "reset_otazka_pridi",
             [&gs](stage::Event&) { reset_otazka_pridi(gs); });
  }
  // 8. The cross-hair stands in for the pointer; the scene holds its frame.
  st->set_system_pointer_visible(false);
  if (auto* sc = stage::clip_of(gs.scene)) sc->stop();
  // 9. Gun and cross-hair show the active weapon.
  if (auto puska = scene_child(gs, kPuskaName)) {
    puska->set_position(0, 0);
    if (auto* c = puska->as_clip()) c->goto_and_stop(gs.weapon_akt);
  }
  if (auto kurzor = scene_child(gs, kKurzorName)) {
    if (auto* c = kurzor->as_clip()) c->goto_and_stop(gs.weapon_akt);
    kurzor->set_mouse_enabled(false);
  }
  // 10. Gun, magazine, ragdolls and depths start afresh.
  gs.luft = false;
  gs.pocet_strielacov = 0;
  gs.ammo_pocet = combat::magazine_of(gs, gs.weapon_akt);
  gs.ammo_pocet_akt = gs.ammo_pocet;
  gs.headshot = false;
  gs.pole_vojin.clear();
  gs.pole_vojin2.clear();
  gs.prve_vykreslenie = true;
  gs.vojak_vrstva = gs.efekt_vrstva = 0;
  gs.rozdiel = 0;
  gs.typ_pneu = 0.5;
  gs.strielanie = false;
  // 11. The shake holder; made here when the scene has none, so shakes always have one.
  auto zemetras = scene_child(gs, kZemetrasName);
  if (!zemetras && gs.scene) {
    zemetras = stage::DisplayObject::make("zemetras");
    gs.scene->add_child(zemetras);
  }
  if (zemetras) {
    zemetras->set_visible(false);
    zemetras->set_position(0, 0);
  }
  // 12. Weapon and extras bar buttons.
  auto bar_handlers = [&gs](const stage::ObjectPtr& b) {
    if (!b) return;
    b->on(stage::EventType::pointer_over, "zbrane_vyznac",
          [&gs](stage::Event& e) { combat::zbrane_vyznac(gs, e); });
    b->on(stage::EventType::pointer_out, "zbrane_odznac",
          [&gs](stage::Event& e) { combat::zbrane_odznac(gs, e); });
    b->on(stage::EventType::click, "zbrane_vyber",
          [&gs](stage::Event& e) { combat::zbrane_vyber(gs, e); });
  };
  if (auto zbrane = scene_child(gs, kZbraneName))
    for (const char* w : {"w1", "w2", "w3", "w4", "w5"}) bar_handlers(zbrane->child(w));
  if (auto granaty = scene_child(gs, kGranatyName))
    for (const char* e : {"e1", "e2", "e3", "e4"}) bar_handlers(granaty->child(e));
  // 13. Aim, press, release.
  aim_input_on(gs);
  // 14. The drawing quality the player chose (low until one is made).
  base::apply_stored_quality(gs);
  // 15. The shade lifts, then the day's buttons work.
  if (auto tien = scene_child(gs, kTienName)) {
    stage::TweenOptions opt;
    opt.delay = 0.5;
    opt.on_complete = [&gs] { aktivuj_rest(gs); };
    st->tweens().fade_out(tien, 1.0, opt);
  }
  // 16. The victory panel, not yet on the display.
  gs.well_done = lib && lib->has("well_done_mc") ? lib->make("well_done_mc") : nullptr;
  if (gs.well_done) gs.well_done->set_x(666);
  // 17. In-day sound switches.
  if (auto s = scene_child(gs, kEfekty5NevName))
    s->on(stage::EventType::click, "prepni_efekty",
          [&gs](stage::Event&) { gs.flow.raise(base::FlowEvent::effects_toggled); });
  if (auto s = scene_child(gs, kHudba5NevName))
    s->on(stage::EventType::click, "prepni_hudbu",
          [&gs](stage::Event&) { gs.flow.raise(base::FlowEvent::music_toggled); });
  if (auto* c = stage::clip_of(scene_child(gs, kHudba5Name)))
    c->goto_and_stop(gs.transform1 != 0 ? 1 : 2);
  if (auto* c = stage::clip_of(scene_child(gs, kEfekty5Name)))
    c->goto_and_stop(gs.transform2 == 1 ? 1 : 2);
  char time_text[32];
  std::snprintf(time_text, sizeof time_text, "%02d: %02d", int(gs.minuty), int(gs.sekundy));
  set_text(scene_child(gs, kTextTimeName), time_text);
  // 18. Nothing lost, nothing pressed, the day's clocks at 0.
  gs.restart_vybehnuty = false;
  gs.press_space = gs.press_r = false;
  gs.cas = gs.cas_strielania = 0;
  gs.poskodenie_retaze = false;
  // 19. Units and the physics world.
  gs.mierka = 10;
  gs.m_timeStep = 1.0 / 15.0;
  gs.world_origin = {0, 0};
  world::make_world(gs);
  // 20. The loop and the keys.
  loop_input_on(gs);
  // 21. The day's frame: its layout and the HUD.
  if (auto* sc = stage::clip_of(gs.scene)) sc->goto_and_stop(gs.levelka + 1);
  run_day_frame(gs);
  hints_start(gs);
  return true;
}

void on_enter_frame(game_state& gs) {
  frame_rules(gs);
  hints_step(gs);
  // 20. One world step, after the picture sync: the pictures show the previous step.
  if (gs.the_world) gs.the_world->step(gs.m_timeStep, 5);
}

void frame_rules(game_state& gs) {
  stage::Tweener& tw = gs.stage->tweens();
  // 1. Victory panel ready.
  if (gs.well_done) {
    auto* mc = gs.well_done->clip(kMcName);
    if (mc && mc->current_frame() == 65) {
      if (auto kurzor = scene_child(gs, kKurzorName)) kurzor->pointer_off();
      gs.well_done->set_visible(true);
      if (auto b = gs.well_done->child(kWellDoneNevidName)) tw.fade_in(b, 0.4);
      if (auto b = gs.well_done->child(kPlayMoreNevidName)) tw.fade_in(b, 0.2);
    }
  }
  // 2. Victory trigger.
  if (gs.pocet_vojakov == 0 && gs.cart && meno(gs.cart) != "xxx") set_meno(gs.cart, "next_level");
  // 3. Damage tint on the house.
  auto dom = gs.klip ? gs.klip->child(kDomName) : nullptr;
  if (gs.zdravie_zaloha - gs.zdravie > 15 && dom) {
    dom->set_tint(0xCC0000, 0.5);
    stage::TweenOptions opt;
    opt.delay = 0.1;
    tw.to(dom, stage::TweenProperty::tint_amount, 0, 0.5, opt);
  }
  gs.zdravie_zaloha = gs.zdravie;
  // 4. Low-health overlay.
  if (gs.zdravie < 200 && gs.cas % 10 == 0 && !gs.restart_vybehnuty) {
    if (auto blood = scene_child(gs, kBloodName)) {
      blood->set_alpha(0.7 * std::abs(gs.zdravie - 200) / 200.0);
      blood->set_visible(true);
    }
  }
  // 5. Defeat trigger.
  if (gs.zdravie <= 0) {
    gs.poskodenie_retaze = true;
    gs.zdravie = 0;
  }
  // 6. The collapsing house explodes on every fifth of its frames.
  if (auto* house = dom ? dom->as_clip() : nullptr) {
    int f = house->current_frame();
    if (f > 1 && f % 5 == 0) {
      if (auto spot = house->child(kMiestoVybuchuName)) {
        world::vybuch(gs, world_x(gs, global_x(*spot)), world_y(gs, global_y(*spot)), 2);
        world::zatras(gs, 30);
      }
    }
  }
  // 7., 8. Defenders.
  combat::defenders_step(gs, 1);
  combat::defenders_step(gs, 2);
  // 9. Extras' timer.
  combat::extras_timer_step(gs);
  // 10. Cursor mode.
  combat::cursor_mode_step(gs);
  // 11. Day banner.
  if (auto banner = scene_child(gs, kDayName))
    if (auto den = banner->child(kDenName)) {
      set_text(den->child(kMcName), std::to_string(gs.levelka));
      const std::string title = day_title(gs.levelka);
      set_text(den->child(kNazovName), title.empty() ? "" : "\u00b7 " + title + " \u00b7");
    }
  // 12. Reload.
  combat::reload_step(gs);
  // 13. The day's and the gun's frame counters.
  ++gs.cas;
  ++gs.cas_strielania;
  // 14. Trigger.
  combat::trigger_step(gs);
  // 15. Shake clip cycle.
  if (auto* z = stage::clip_of(scene_child(gs, kZemetrasName)); z && z->current_frame() == 3)
    z->goto_and_play(1);
  // 16. After a victory the anchor is kept upright.
  if (gs.well_done && gs.well_done->x() < 600 && gs.cart) vyvazuj(gs, gs.cart);
  // 17. Defeat, then the body walk.
  if (gs.cart) {
    if (gs.poskodenie_retaze) {
      auto bonus = scene_child(gs, kTextBonusName);
      if (bonus && bonus->visible()) tw.to(bonus, stage::TweenProperty::alpha, 0, 1.0);
      if (!gs.restart_vybehnuty) day_lost(gs);
    }
    body_walk(gs);
  }
  // 18., 19. The camera, then the picture sync.
  if (gs.cart) centruj(gs);
  if (gs.cart) base::obrazky(gs);
}

namespace {

// What the body walk asks of a tag, one bit each.
enum : uint32_t {
  kVojinOrVrak = 1,
  kAuto = 2,
  kVojak = 4,
  kGranat = 8,
  kZabrana = 16,
  kZnicitZab = 32,
  kVybuch = 64,
  kNextLevel = 128,
  kVrakKamionu = 256,  // not of the tag: the record's flag `vrak_kamionu`
};

uint32_t tag_kinds(std::string_view t) {
  using namespace std::string_view_literals;
  uint32_t k = 0;
  if (t == "vojin"sv || t == "vrak"sv) k |= kVojinOrVrak;
  if (starts_with(t, "auto"sv)) k |= kAuto;
  if (starts_with(t, "vojak"sv)) k |= kVojak;
  if (contains(t, "granat"sv)) k |= kGranat;
  if (contains(t, "zabrana"sv)) k |= kZabrana;
  if (t == "znicit_zab"sv) k |= kZnicitZab;
  if (t == "vybuch"sv) k |= kVybuch;
  if (t == "next_level"sv) k |= kNextLevel;
  return k;
}

// A body's tag (and its wreck flag) as the walk's rules see it: read anew whenever its
// record's properties have been written since (a rule may change the tag). What was read is kept
// with the body from walk to walk; a tag read again that is the text it was keeps its bits.
class TagOf {
 public:
  TagOf(const stage::DisplayObject* rec, PhysicsWorld::Carried& kept) : rec_(rec), kept_(kept) {}
  // What the tag (and the flag) say now.
  uint32_t kinds() {
    if (!kept_.tag_read || rec_->props().writes() != kept_.tag_writes) [[unlikely]]
      read();
    return kept_.tag_kinds;
  }

 private:
  // Seldom done, and kept out of the walk's loop.
  [[gnu::noinline]] void read() {
    static const stage::Name kVrakKamionuKey("vrak_kamionu");
    const stage::PropertySet& p = rec_->props();
    kept_.tag_writes = p.writes();
    const uint32_t wreck = p.flag(kVrakKamionuKey) ? uint32_t{kVrakKamionu} : 0u;
    const std::string& t = meno(rec_);
    if (kept_.tag_read && saved_ == t.size() && t.compare(0, t.size(), text_, saved_) == 0) {
      kept_.tag_kinds = (kept_.tag_kinds & ~uint32_t{kVrakKamionu}) | wreck;
      return;
    }
    kept_.tag_kinds = tag_kinds(t) | wreck;
    kept_.tag_read = true;
    saved_ = t.size() <= sizeof text_ ? t.size() : kNone;
    if (saved_ != kNone) t.copy(text_, saved_);
  }
  static constexpr size_t kNone = size_t(-1);
  const stage::DisplayObject* rec_;
  PhysicsWorld::Carried& kept_;
  size_t saved_ = kNone;  // the length of the tag last read, kept in text_ (kNone: not kept)
  char text_[24];
};

}  // namespace

void body_walk(game_state& gs) {
  if (!gs.the_world) return;
  static const int spot_frames[5] = {2, 5, 8, 11, 14};
  static const stage::Name kSpots[5] = {
      stage::Name("miesto_vybuchu1"), stage::Name("miesto_vybuchu2"),
      stage::Name("miesto_vybuchu3"), stage::Name("miesto_vybuchu4"),
      stage::Name("miesto_vybuchu5")};
  ++gs.walks;
  gs.walking = true;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = gs.walk_next) {
    gs.walk_next = b->GetNext();
    PhysicsWorld::prefetch_ahead(b, true);
    // The record lives as long as its body, which only a removal below (each followed by the
    // next body) destroys.
    PhysicsWorld::Carried* carried = PhysicsWorld::carried(b);
    stage::DisplayObject* rec = carried ? carried->record.get() : nullptr;
    if (!rec) continue;
    // The tag and the wreck flag, read anew after every rule that may change them (only a
    // rule's own steps write the record's fields: the tests between them only read).
    TagOf tag(rec, *carried);
    uint32_t k = tag.kinds();
    // 1. Heavy wreck spots.
    if (k & kVrakKamionu) {
      for (int n = 1; n <= 5; ++n) {
        stage::DisplayObject* spot = rec->child_ptr(kSpots[n - 1]);
        auto* c = spot ? spot->as_clip() : nullptr;
        if (c && c->current_frame() == spot_frames[n - 1])
          world::vybuch(gs, world_x(gs, global_x(*spot)), world_y(gs, global_y(*spot)), 1);
      }
      k = tag.kinds();
    }
    // 2. Hidden limbs and wrecks.
    if ((k & kVojinOrVrak) && !rec->visible()) {
      remove_body(gs, b);
      continue;
    }
    // 3., 4., 5. Vehicles, soldiers, grenades.
    if (k & kAuto) combat::car_step(gs, b), k = tag.kinds();
    if (k & kVojak) combat::soldier_step(gs, b), k = tag.kinds();
    if (k & kGranat) combat::grenade_step(gs, b), k = tag.kinds();
    // 6. Barriers near the anchor.
    if ((k & kZabrana) && gs.cart) {
      if ((b->GetPosition() - gs.cart->GetPosition()).Length() < 12) {
        set_meno(rec, "znicit_zab");
        k = tag.kinds();
      }
    }
    // 7. Removal.
    if (k & kZnicitZab) {
      remove_body(gs, b);
      continue;
    }
    // 8. Finished explosions.
    if (k & kVybuch) {
      auto* c = rec->as_clip();
      if (c && c->current_frame() == c->total_frames()) {
        remove_body(gs, b);
        continue;
      }
    }
    // 9. Victory.
    if ((k & kNextLevel) && !gs.poskodenie_retaze) day_won(gs, b);
  }
  gs.walk_next = nullptr;
  gs.walking = false;
}

void centruj(game_state& gs) {
  if (!gs.cart || !gs.klipko) return;
  gs.mierka = 5.5;
  double sx = 0, sy = 0;
  if (auto z = scene_child(gs, kZemetrasName)) sx = z->x(), sy = z->y();
  b2Vec2 k = gs.klipko->GetPosition();
  gs.world_origin.x = 720 - k.x * 5.5 + sx;
  gs.world_origin.y = 276 - k.y * 5.5 + sy;
}

void vyvazuj(game_state& gs, b2Body* body) {
  if (!body) return;
  double a = body->GetAngle();
  if (std::abs(a) / (2 * M_PI) > 0.5) a -= 2 * M_PI * nearest_whole(a / (2 * M_PI));
  // The engine keeps angles in single precision: the limit is 60 degrees as it stores it.
  const double limit = double(float(M_PI / 3));
  if (a > limit)
    body->ApplyTorque(float(-300 * body->GetMass()), true);
  else if (a < -limit)
    body->ApplyTorque(float(300 * body->GetMass()), true);
}

}  // namespace day
