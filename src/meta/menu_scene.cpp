#include "meta/menu_scene.h"

#include "base/drawing_quality.h"
#include "base/economy.h"
#include "day/day_scene.h"
#include "meta/music_rules.h"
#include "meta/notice_line.h"
#include "meta/options_panel.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "meta/shop_days.h"
#include "meta/shop_scene.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;
using stage::Ease;
using stage::EventType;
using stage::ObjectPtr;
using P = stage::TweenProperty;

namespace {

constexpr const char* kMenuScene = "scene_level";
constexpr int kMenuFrame = 6;  // the frame the menu stands on

ObjectPtr part(const game_state& gs, const std::string& name) {
  auto m = menu_scene(gs);
  return m ? m->child(name) : nullptr;
}

stage::Clip* clip(const game_state& gs, const std::string& name) {
  return stage::clip_of(part(gs, name));
}

stage::Tweener* tweens(game_state& gs) {
  return gs.stage ? &gs.stage->tweens() : nullptr;
}

void to_front(const ObjectPtr& o) {
  if (o && o->parent()) o->parent()->set_child_index(o.get(), o->parent()->num_children() - 1);
}

void click_sound(game_state& gs) {
  gs.sound->play("zvuk_click", gs.transform2);
}

// Hover: a horizontal blur grows on the picture over 0.2 s and goes, the hover sound, and the
// picture plays its hover animation.
void hover(game_state& gs, const std::string& pic) {
  gs.sound->play("zvuk_over", gs.transform2);
  ObjectPtr p = part(gs, pic);
  if (!p) return;
  if (auto* c = p->as_clip()) c->goto_and_play(2);
  if (auto* tw = tweens(gs)) {
    p->set_blur_x(0);
    stage::TweenOptions o;
    stage::DisplayObject* raw = p.get();
    o.on_complete = [raw] { raw->set_blur_x(0); };
    tw->to(p, P::blur_x, 20, 0.2, o);
  }
}

struct MenuButton {
  const char* hit;
  const char* pic;
  bool back_from_label;  // pointer out plays from "naspat" (else from frame 1)
  void (*press)(game_state&);
};

void press_play(game_state& gs) {
  click_sound(gs);
  menu_odid(gs);
}
void press_options(game_state& gs) {
  click_sound(gs);
  options_menu_pridi(gs);
}
void press_how(game_state& gs) {
  click_sound(gs);
  how_menu_pridi(gs);
}
void press_more(game_state& gs) {
  click_sound(gs);  // this game has no other games to show
}

constexpr MenuButton kButtons[] = {
    {"play_nev", "play1", true, press_play},
    {"new_nev", "new1", true, reset_otazka_pridi2},
    {"options_nev", "options1", false, press_options},
    {"how_nev", "how1", true, press_how},
    {"more_nev", "more1", true, press_more},
};

void place(game_state& gs, std::initializer_list<const char*> names, double x, double y) {
  for (const char* n : names)
    if (auto o = part(gs, n)) o->set_position(x, y);
}

// The day the shop's chooser names becomes the current day (the base intro and the day set-up
// read it).
void take_day_asked(game_state& gs) {
  if (int32_t d = day_chosen(gs); d > 0 && d <= 41) gs.levelka = d;
}

// The main menu's buttons below the screen, where the shop leaves them.
void buttons_away(game_state& gs) {
  for (const char* n :
       {"play1", "play_nev", "options1", "options_nev", "how1", "how_nev", "new1", "new_nev"})
    if (auto o = part(gs, n)) o->set_y(800);
}

void set_icon(game_state& gs, const char* name, bool on) {
  if (auto* c = clip(gs, name)) c->goto_and_stop(on ? 1 : 2);
}

}  // namespace

void menu_launch_defaults(game_state& gs) {
  gs.prve_spustenie = true;
  gs.levelka = 1;
  gs.menucko = 1;
  gs.pozicia_melodia2 = 15000;
  gs.zdravie = 1000;
  gs.minuty = 0;
  gs.sekundy = 0;
  base::povodne_nastavenie(gs);
}

void menu_scene_enter(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  follow_day(gs);
  // 1. The pointer shows; the scene runs at 30 frames/s and stands on its frame.
  gs.scene_name = kMenuScene;
  st->set_system_pointer_visible(true);
  st->set_frame_rate(30);
  if (auto old = menu_scene(gs)) {
    st->tweens().kill_tree(old.get());
    old->remove_from_parent();
  }
  ObjectPtr scene;
  if (gs.library && gs.library->has(kMenuScene)) {
    scene = std::static_pointer_cast<stage::DisplayObject>(gs.library->make(kMenuScene));
    if (auto* c = scene->as_clip()) c->goto_and_stop(kMenuFrame);
  } else {
    scene = stage::DisplayObject::make();
  }
  scene->set_name(kMenuScene);
  st->add_child(scene);
  // 2., 5. and 6. (the store's part: health, fee, store start-up, score, volumes)
  menu_store_steps(gs, *scene);
  // 3. The drawing quality: the player's choice, low until one is made.
  base::apply_stored_quality(gs);
  // 4. The music-start timer on the way to the main menu, the header toggles, a fresh panel.
  if (gs.menucko == 1) make_posuv(gs);
  game_state* g = &gs;
  if (auto b = part(gs, "efekty5_nev"))
    b->on(EventType::click, "prepni_efekty", [g](stage::Event&) { prepni_efekty(*g); });
  if (auto b = part(gs, "hudba5_nev"))
    b->on(EventType::click, "prepni_hudbu", [g](stage::Event&) { prepni_hudbu(*g); });
  set_icon(gs, "hudba5", gs.transform1 == 1);
  set_icon(gs, "efekty5", gs.transform2 == 1);
  gs.options_menu = gs.library && gs.library->has("options_menu_mc1")
                        ? gs.library->make("options_menu_mc1")
                        : nullptr;
  // 7. The main menu, or the shop under the shade.
  auto tien = part(gs, "tien");
  if (tien) tien->pointer_off();  // the shop under it answers while it fades
  if (gs.menucko == 2) {
    spusti_listenery2(gs);
    buttons_away(gs);  // attached, but the main menu is not shown
    levelky_prid(gs, *scene);
    if (tien) {
      to_front(tien);
      tien->set_visible(true);
      tien->set_alpha(1);
      st->tweens().fade_out(tien, 0.8);
    }
  } else {
    if (tien) tien->set_visible(false);
    if (gs.menucko == 1) menu_prid(gs);
  }
  if (gs.menucko != 2)
    if (auto v = shop_screen(gs)) v->set_visible(false);  // the shop's place, out of sight
  // 8. The shop shows the current money.
  nastav_vyber(gs, gs.peniaze);
  if (gs.log_console) gs.log_console("toto je levelka:" + std::to_string(gs.levelka));
  // 9. The start-of-run interstitial, once per launch, from day 3 on.
  if (gs.levelka > 2 && !gs.prve_ukazanie_reklamy_na_zaciatku) {
    gs.prve_ukazanie_reklamy_na_zaciatku = true;
    if (gs.nacitaj_a_ukaz) gs.nacitaj_a_ukaz();
  }
}

void menu_prid(game_state& gs) {
  stage::Tweener* tw = tweens(gs);
  // 1. The landscape in front, the badge, the light coming back.
  auto obrazok = part(gs, "obrazok");
  if (obrazok) {
    if (auto mc = obrazok->child("mc")) mc->set_visible(true);
    if (tw) {
      stage::TweenOptions o;
      o.delay = 2;
      tw->to(obrazok, P::brightness, 1, 2.5, o);
    }
  }
  auto minitank = part(gs, "minitank");
  if (minitank) minitank->set_visible(true);
  // 2. The buttons at rest.
  for (const char* b : {"play1", "options1", "more1", "how1"})
    if (auto* c = clip(gs, b)) c->goto_and_stop(1);
  // 3. The badge drops in; the buttons answer from then on.
  game_state* g = &gs;
  if (minitank && tw) {
    stage::TweenOptions o;
    o.ease = Ease::bounce_out;
    o.on_complete = [g] { spusti_listenery2(*g); };
    tw->to(minitank, {{P::x, 25}, {P::y, 40}}, 0.1, o);
  } else {
    spusti_listenery2(gs);
  }
  // 4. The buttons in place; the new-game button only with progress to lose.
  place(gs, {"play1", "play_nev"}, 409, 259);
  place(gs, {"options1", "options_nev"}, 409, 321);
  place(gs, {"how1", "how_nev"}, 409, 382);
  if (store(gs).num("levelik", 1) > 1) place(gs, {"new1", "new_nev"}, 696, 430);
  // 5. A campaign complete says so over the play button; every day stays open in the shop.
  show_campaign_complete(gs);
}

void show_campaign_complete(game_state& gs) {
  auto scene = menu_scene(gs);
  if (!scene) return;
  if (!campaign_complete(gs)) {
    if (auto old = scene->child("campaign_complete")) old->remove_from_parent();
    return;
  }
  put_notice_line(*scene,
                  {"campaign_complete",
                   "CAMPAIGN COMPLETE \u00b7 ALL 40 DAYS HELD \u00b7 REPLAY ANY DAY FROM THE SHOP",
                   0xFFD35A, 620, 22, 409, 212});
}

void menu_odid(game_state& gs) {
  stage::Tweener* tw = tweens(gs);
  // 1. The panels out of the way.
  if (auto h = part(gs, "how_menu")) h->set_x(-700);
  if (gs.options_menu) gs.options_menu->set_x(-700);
  // 2. The landscape dims; the badge rises away.
  if (tw) {
    if (auto o = part(gs, "obrazok")) {
      stage::TweenOptions d;
      d.delay = 3;
      tw->to(o, P::brightness, 0.45, 2.5, d);
    }
    if (auto m = part(gs, "minitank")) tw->to(m, P::y, -300, 2);
  }
  if (auto m = menu_scene(gs))
    if (auto done = m->child("campaign_complete")) done->remove_from_parent();
  // 3. The buttons below the screen.
  buttons_away(gs);
  // 4. The shop; the main menu's buttons rest.
  if (auto m = menu_scene(gs)) levelky_prid(gs, *m);
  zrus_listenery2(gs);
}

void spusti_listenery2(game_state& gs) {
  game_state* g = &gs;
  for (const MenuButton& b : kButtons) {
    auto hit = part(gs, b.hit);
    if (!hit) continue;
    const std::string pic = b.pic;
    const bool from_label = b.back_from_label;
    auto press = b.press;
    hit->on(EventType::pointer_over, std::string(b.hit) + "_over",
            [g, pic](stage::Event&) { hover(*g, pic); });
    hit->on(EventType::pointer_out, std::string(b.hit) + "_out",
            [g, pic, from_label](stage::Event&) {
              if (auto* c = clip(*g, pic))
                from_label ? c->goto_and_play("naspat") : c->goto_and_play(1);
            });
    hit->on(EventType::click, std::string(b.hit) + "_click",
            [g, press](stage::Event&) { press(*g); });
  }
  if (auto h = part(gs, "how_menu"))
    if (auto c2 = h->child("close2"))
      c2->on(EventType::click, "close2_click", [g](stage::Event&) { close2_click(*g); });
  attach_shop_controls(gs);
}

void zrus_listenery2(game_state& gs) {
  for (const MenuButton& b : kButtons) {
    auto hit = part(gs, b.hit);
    if (!hit) continue;
    hit->off(EventType::pointer_over, std::string(b.hit) + "_over");
    hit->off(EventType::pointer_out, std::string(b.hit) + "_out");
    hit->off(EventType::click, std::string(b.hit) + "_click");
  }
}

void how_menu_pridi(game_state& gs) {
  if (gs.options_menu) gs.options_menu->set_x(-400);
  if (auto h = part(gs, "how_menu")) {
    if (gs.stage) gs.stage->tweens().kill_of(h.get(), P::x);
    h->set_x(320);
  }
}

void close2_click(game_state& gs) {
  auto h = part(gs, "how_menu");
  if (!h || !gs.stage) return;
  stage::TweenOptions o;
  o.ease = Ease::elastic_out;
  gs.stage->tweens().to(h, P::x, -700, 1, o);
}

void reset_otazka_pridi2(game_state& gs) {
  auto q = part(gs, "otazka");
  if (!q) return;
  to_front(q);
  q->set_visible(true);
  q->set_x(442);
  game_state* g = &gs;
  auto bind = [&](const char* child, const char* name, void (*fn)(game_state&)) {
    if (auto b = q->child(child)) b->on(EventType::click, name, [g, fn](stage::Event&) { fn(*g); });
  };
  bind("yes_nev", "yes_nev_click", yes_nev_click);
  bind("no_nev", "no_nev_click2", no_nev_click2);
  bind("cancel_nev", "no_nev_click2", no_nev_click2);
}

void yes_nev_click(game_state& gs) {
  // 1. Click.
  click_sound(gs);
  // 2. Progress back to the start; the question goes.
  reset_progress(gs);
  no_nev_click2(gs);
  // 3. To the shop (a fresh screen: what was owned shows its lock again).
  nastav_vyber(gs, gs.peniaze);
  menu_odid(gs);
  // 4. No money, stored; the shop shows it.
  reset_progress_money(gs);
  nastav_vyber(gs, gs.peniaze);
  // 5. The controls once more, each once.
  zrus_listenery2(gs);
  spusti_listenery2(gs);
}

const char* base_of_day(int32_t day) {
  switch (day) {
    case 1:
      return "base01";
    case 10:
      return "base02";
    case 20:
      return "base03";
    case 30:
      return "base04";
    default:
      return "";
  }
}

void auta_prid(game_state& gs) {
  take_day_asked(gs);
  const std::string shown = base_of_day(gs.levelka);
  auto bases = part(gs, "bases");
  ObjectPtr base = bases && !shown.empty() ? bases->child(shown) : nullptr;
  if (!base || !gs.stage) {
    hraj(gs);
    return;
  }
  auto ziara = base->child("ziara");
  stage::Tweener& tw = gs.stage->tweens();
  // A second press while the intro runs does not start the day twice.
  if (bases->props().has("intro")) return;
  bases->props().set("intro", 1.0);
  // Nothing of the main menu answers or shows behind the bases while they run.
  zrus_listenery2(gs);
  buttons_away(gs);
  for (const char* n : {"more1", "more_nev", "skorko", "ikona"})
    if (auto o = part(gs, n)) o->set_visible(false);
  // 1. The shown base in front of the others.
  to_front(base);
  // 2. The bases come in, the shop goes out.
  tw.to(bases, P::x, 97, 0.5);
  if (auto v = shop_screen(gs)) tw.to(v, P::x, -900, 0.5);
  // 3. The base to the middle; the others shrink and fade.
  stage::TweenOptions half;
  half.delay = 0.5;
  tw.to(base, {{P::x, 400}, {P::y, 0}}, 0.5, half);
  for (const char* other : {"base01", "base02", "base03", "base04"}) {
    if (shown == other) continue;
    if (auto o = bases->child(other)) {
      tw.to(o, {{P::scale_x, 0.8}, {P::scale_y, 0.8}}, 1.5, half);
      tw.fade_out(o, 1.5, half);
    }
  }
  // 4. It grows.
  stage::TweenOptions one;
  one.delay = 1;
  tw.to(base, {{P::scale_x, 1.3}, {P::scale_y, 1.3}}, 2, one);
  // 5. Its rays turn for the whole 4 s; then the day.
  game_state* g = &gs;
  stage::TweenOptions end;
  end.on_complete = [g] { hraj(*g); };
  if (ziara)
    tw.to(ziara, {{P::rotation, 360}, {P::scale_x, 1.2}, {P::scale_y, 1.2}}, 4, end);
  else
    tw.delayed_call(4, [g] { hraj(*g); });
}

void hraj(game_state& gs) {
  // 1. The day asked for in the shop's chooser.
  take_day_asked(gs);
  // 2. The main menu's buttons rest.
  zrus_listenery2(gs);
  // 3. The scene goes, with everything on it.
  if (auto m = menu_scene(gs)) {
    if (gs.stage) gs.stage->tweens().kill_tree(m.get());
    m->remove_from_parent();
  }
  if (gs.options_menu) gs.options_menu->remove_from_parent();
  // 4. The day scene, whose first frame sets up the day.
  follow_day(gs);
  day::enter_day_scene(gs);
}

}  // namespace meta
