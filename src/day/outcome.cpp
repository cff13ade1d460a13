#include "day/outcome.h"

#include "base/economy.h"
#include "base/hover_light.h"
#include "base/world_object.h"
#include "combat/aim.h"
#include "combat/keyboard.h"
#include "combat/weapon_bar.h"
#include "day/day_scene.h"
#include "day/running_day.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace day {

using base::FlowEvent;
using base::game_state;
using base::scene_child;
using base::set_meno;
using base::whole;

namespace {

void to_top(game_state& gs, const stage::ObjectPtr& o) {
  if (gs.scene && o && o->parent() == gs.scene.get())
    gs.scene->set_child_index(o.get(), gs.scene->num_children() - 1);
}

void on_click(const stage::ObjectPtr& parent, const char* child, const char* name,
              std::function<void()> fn) {
  if (!parent) return;
  if (auto b = parent->child(child))
    b->on(stage::EventType::click, name, [fn = std::move(fn)](stage::Event&) { fn(); });
}

void off_click(const stage::ObjectPtr& parent, const char* child, const char* name) {
  if (!parent) return;
  if (auto b = parent->child(child)) b->off(stage::EventType::click, name);
}

}  // namespace

int32_t odmena(int32_t d) {
  return whole(500 + 700.0 * d / 5);
}

int32_t money_floor(int32_t levelka, int32_t peniaze) {
  if (levelka == 10 && peniaze < 4000) return 4250;
  if (levelka == 20 && peniaze < 6000) return 6500;
  if (levelka == 30 && peniaze < 10000) return 11000;
  return peniaze;
}

int32_t victory_stars(int32_t zdravie) {
  return zdravie >= 800 ? 3 : zdravie >= 400 ? 2 : 1;
}

namespace {

// The count-up: from 1.2 s after the victory, 20 steps a second apart by 1/20 s.
constexpr double kCountStart = 1.2, kCountStep = 0.05;
constexpr int kCountSteps = 20;

void set_text(const stage::ObjectPtr& parent, const char* child, const std::string& t) {
  if (auto f = parent ? parent->child(child) : nullptr)
    if (auto* tf = f->as_text()) tf->set_text(t);
}

void show_figures_at(const stage::ObjectPtr& figures, int step, int32_t odmena, int32_t zabiti,
                     int32_t zdravie) {
  auto part = [step](int32_t v) { return whole(double(v) * step / kCountSteps); };
  set_text(figures, "odmena", "+" + base::with_thousands(part(odmena)));
  set_text(figures, "zabiti", std::to_string(part(zabiti)));
  set_text(figures, "zdravie", std::to_string(part(zdravie)));
}

}  // namespace

void show_victory_figures(game_state& gs, int32_t odmena, int32_t zabiti, int32_t zdravie) {
  if (!gs.well_done || !gs.stage) return;
  stage::Tweener& tw = gs.stage->tweens();
  // The stars: earned ones gold, the rest empty sockets, popping in one after another.
  const int32_t stars = victory_stars(zdravie);
  for (int i = 1; i <= 3; ++i) {
    auto star = gs.well_done->child("hviezda" + std::to_string(i));
    if (!star) continue;
    if (auto* c = star->as_clip()) c->goto_and_stop(i <= stars ? 1 : 2);
    const double rest = i == 2 ? 1.25 : 1.0;
    star->set_alpha(0);
    star->set_scale(0.1, 0.1);
    star->set_rotation(-40);
    stage::TweenOptions opt;
    opt.delay = 0.9 + 0.25 * i;
    opt.ease = stage::Ease::back_out;
    tw.to(star,
          {{stage::TweenProperty::alpha, 1},
           {stage::TweenProperty::scale_x, rest},
           {stage::TweenProperty::scale_y, rest},
           {stage::TweenProperty::rotation, 0}},
          0.35, opt);
  }
  // The figures fade in at 0 and count up once to their values.
  auto figures = gs.well_done->child("vysledky");
  if (!figures) return;
  show_figures_at(figures, 0, odmena, zabiti, zdravie);
  figures->set_alpha(0);
  stage::TweenOptions opt;
  opt.delay = kCountStart - 0.2;
  tw.to(figures, stage::TweenProperty::alpha, 1, 0.2, opt);
  std::weak_ptr<stage::DisplayObject> weak = figures;
  for (int step = 1; step <= kCountSteps; ++step)
    tw.delayed_call(kCountStart + kCountStep * step, [weak, step, odmena, zabiti, zdravie] {
      if (auto f = weak.lock()) show_figures_at(f, step, odmena, zabiti, zdravie);
    });
}

void day_won(game_state& gs, b2Body* anchor) {
  stage::Tweener& tw = gs.stage->tweens();
  const int32_t zdravie_left = gs.zdravie;
  // 1. The cheer.
  gs.sound->play("yeah", gs.transform2);
  // 2. The reward.
  gs.peniaze_level = odmena(gs.levelka);
  gs.peniaze = base::bounded(base::economy_bounds::peniaze, double(gs.peniaze) + gs.peniaze_level);
  gs.zarobene =
      base::bounded(base::economy_bounds::zarobene, double(gs.zarobene) + gs.peniaze_level);
  // 3. The next day, and the floors under the money.
  gs.levelka += 1;
  gs.peniaze = money_floor(gs.levelka, gs.peniaze);
  // 4. The extras left on the bar carry over.
  if (auto granaty = scene_child(gs, "granaty")) {
    int32_t* kupene[4] = {&gs.e1_kupene, &gs.e2_kupene, &gs.e3_kupene, &gs.e4_kupene};
    for (int k = 1; k <= 4; ++k) {
      auto b = granaty->child("e" + std::to_string(k));
      auto kusy = b ? b->child("kusy") : nullptr;
      if (kusy && kusy->as_text())
        *kupene[k - 1] = base::bounded(base::economy_bounds::e1_kupene,
                                       combat::count_of(kusy->as_text()->text()));
    }
  }
  // 5. The panel's base stays hidden.
  if (gs.well_done)
    if (auto base = gs.well_done->child("base")) base->set_visible(false);
  // 6. The house is mended to at least half.
  if (gs.zdravie < 500) gs.zdravie = 500;
  // 7. The save: the economy and the day in one write, by the screen flow above.
  gs.flow.raise(FlowEvent::day_won);
  // 8., 9. No restart panel; the anchor is tagged as the day won.
  if (auto re = scene_child(gs, "re")) re->set_visible(false);
  set_meno(anchor, "xxx");
  // 10. The victory panel near the top, the shade above it.
  if (gs.well_done && gs.scene) {
    gs.well_done->set_name("well_done");
    gs.well_done->set_position(76, 105);
    gs.scene->add_child(gs.well_done);
    to_top(gs, scene_child(gs, "tien"));
  }
  // 11. The menu and restart buttons go.
  if (auto m = scene_child(gs, "menu1")) m->set_visible(false);
  if (auto r = scene_child(gs, "rest1")) r->set_visible(false);
  if (!gs.well_done) return;
  // 12. The panel plays in, with what the day brought.
  if (auto* mc = gs.well_done->clip("mc")) mc->play();
  show_victory_figures(gs, gs.peniaze_level, gs.pocet_zabitych, zdravie_left);
  // 13. The last day's badge.
  if (gs.levelka == 41)
    if (auto c = gs.well_done->child("completed")) c->set_visible(true);
  // 14. The title, then the continue button is armed.
  if (auto title = gs.well_done->child("well_done2")) {
    stage::TweenOptions opt;
    opt.delay = 1;
    opt.on_complete = [&gs] {
      zapni_listenery_well_done(gs);
      gs.sound->play("zvuk_cink", gs.transform2);
    };
    tw.to(title, stage::TweenProperty::alpha, 1, 0.7, opt);
  }
}

void zapni_listenery_well_done(game_state& gs) {
  on_click(gs.well_done, "well_done_nevid", "well_done_click", [&gs] { well_done_click(gs); });
}

void well_done_click(game_state& gs) {
  // The preloaded interstitial, if the service has one; the day goes on to the shop anyway.
  if (gs.ukaz_reklamu) gs.ukaz_reklamu();
  well_done_click2(gs);
}

void well_done_click2(game_state& gs) {
  hlavne_listenery_off(gs);
  if (gs.well_done)
    if (auto* mc = gs.well_done->clip("mc")) mc->play();
  auto tien = scene_child(gs, "tien");
  if (!tien) {
    gs.flow.raise(FlowEvent::leave_for_shop);
    return;
  }
  to_top(gs, tien);
  stage::TweenOptions opt;
  opt.on_complete = [&gs] { gs.flow.raise(FlowEvent::leave_for_shop); };
  gs.stage->tweens().fade_in(tien, 1, opt);
}

void day_lost(game_state& gs) {
  stage::Tweener& tw = gs.stage->tweens();
  // 1. Only the day is kept, by the screen flow above.
  gs.flow.raise(FlowEvent::day_lost);
  // 2. No more aiming.
  gs.stage->off(stage::EventType::pointer_move, "zamier");
  gs.stage->off(stage::EventType::pointer_down, "createMouse");
  gs.stage->off(stage::EventType::pointer_up, "destroyMouse");
  gs.strielanie = false;
  if (auto puska = scene_child(gs, "puska")) puska->set_visible(false);
  combat::myska(gs, true);
  // 3. The defeat title on top.
  auto des = scene_child(gs, "des");
  to_top(gs, des);
  // 4. The house collapses; the loop makes its explosions.
  auto dom = gs.klip ? gs.klip->child("dom") : nullptr;
  if (auto* house = stage::clip_of(dom)) house->play();
  // 5. The ruins come up.
  if (auto ruiny = gs.klip ? gs.klip->child("ruiny") : nullptr) {
    ruiny->set_visible(true);
    ruiny->set_alpha(0);
    stage::TweenOptions opt;
    opt.delay = 1;
    tw.to(ruiny, stage::TweenProperty::alpha, 1, 2, opt);
  }
  // 6. The low-health overlay fades.
  if (auto blood = scene_child(gs, "blood")) {
    stage::TweenOptions opt;
    opt.delay = 1;
    tw.fade_out(blood, 1, opt);
  }
  // 7. The defeat title grows in at the centre.
  if (des) {
    des->set_position(400, 215);
    des->set_scale(0.1, 0.1);
    tw.to(des, {{stage::TweenProperty::scale_x, 1}, {stage::TweenProperty::scale_y, 1}}, 0.5);
  }
  // 8. A restart after a defeat starts with full health.
  gs.zdravie = 1000;
  // 9. The shake stops.
  if (auto* z = stage::clip_of(scene_child(gs, "zemetras"))) z->goto_and_stop(5);
  // 10., 11. The menu button goes; the defeat has run.
  if (auto m = scene_child(gs, "menu1")) m->set_y(800);
  gs.restart_vybehnuty = true;
  // 12. The restart panel slides in.
  if (auto re = scene_child(gs, "re")) {
    to_top(gs, re);
    stage::TweenOptions opt;
    opt.delay = 0.5;
    tw.to(re, stage::TweenProperty::y, 80, 0.5, opt);
  }
}

void mouse_lag(game_state& gs) {
  if (!gs.scene) return;
  for (const auto& c : gs.scene->children())
    if (!c->button_mode()) c->set_mouse_enabled(false);
}

void aktivuj_rest(game_state& gs) {
  // 1. The scene's pictures stop taking pointer hits.
  mouse_lag(gs);
  // 2. The day's buttons.
  auto rest = [&gs] { rest_click(gs); };
  on_click(scene_child(gs, "rest1"), "rest", "rest_click", rest);
  on_click(gs.options_menu, "rest", "rest_click", rest);
  on_click(scene_child(gs, "menu1"), "menu_nev", "menu_nev_click", [&gs] { menu_nev_click(gs); });
  auto re = scene_child(gs, "re");
  on_click(re, "restartuj_ma", "rest_click", rest);
  on_click(re, "shop", "shop_click", [&gs] { gs.flow.raise(FlowEvent::leave_for_shop); });
  on_click(re, "main_menu", "main_menu_click",
           [&gs] { gs.flow.raise(FlowEvent::leave_for_main_menu); });
  // The panel's buttons light under the pointer, as the shop's and the menus' do.
  if (re)
    for (const char* b : {"restartuj_ma", "shop", "main_menu"}) base::light_on_hover(re->child(b));
  // 3. An interstitial is preloaded 8 s later, even when the day has been left by then: the
  // call holds the service's hook, not the day.
  if (gs.nacitaj_reklamu && gs.stage)
    gs.stage->tweens().delayed_call(8, [preload = gs.nacitaj_reklamu] { preload(); });
}

void menu_nev_click(game_state& gs) {
  day_input_off(gs);
  gs.flow.raise(FlowEvent::pause_asked);
}

void rest_click(game_state& gs) {
  rest_click2(gs);
}

void rest_click2(game_state& gs) {
  hlavne_listenery_off(gs);
  resetuj(gs);
  enter_day_scene(gs);
}

void hlavne_listenery_off(game_state& gs) {
  if (gs.stage) {
    gs.stage->off(stage::EventType::pointer_move, "zamier");
    gs.stage->off_enter_frame("on_enter_frame");
  }
  off_click(scene_child(gs, "rest1"), "rest", "rest_click");
  off_click(scene_child(gs, "menu1"), "menu_nev", "menu_nev_click");
  off_click(gs.well_done, "well_done_nevid", "well_done_click");
}

void day_input_off(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  st->off(stage::EventType::pointer_move, "zamier");
  st->off(stage::EventType::pointer_down, "createMouse");
  st->off(stage::EventType::pointer_up, "destroyMouse");
  st->off(stage::EventType::key_down, "key_pressed");
  st->off(stage::EventType::key_up, "key_released");
  st->off_enter_frame("on_enter_frame");
}

void aim_input_on(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  st->on(stage::EventType::pointer_move, "zamier",
         [&gs](stage::Event& e) { combat::zamier(gs, e); });
  st->on(stage::EventType::pointer_down, "createMouse",
         [&gs](stage::Event& e) { combat::createMouse(gs, e); });
  st->on(stage::EventType::pointer_up, "destroyMouse",
         [&gs](stage::Event& e) { combat::destroyMouse(gs, e); });
}

void loop_input_on(game_state& gs) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  st->on_enter_frame("on_enter_frame", [&gs] { on_enter_frame(gs); });
  st->on(stage::EventType::key_down, "key_pressed",
         [&gs](stage::Event& e) { combat::key_pressed(gs, e); });
  st->on(stage::EventType::key_up, "key_released",
         [&gs](stage::Event& e) { combat::key_released(gs, e); });
}

void day_input_on(game_state& gs) {
  aim_input_on(gs);
  loop_input_on(gs);
}

void resetuj(game_state& gs) {
  stage::Tweener* tw = gs.stage ? &gs.stage->tweens() : nullptr;
  if (gs.the_world) {
    b2World& w = gs.the_world->box2d();
    // 1. Every joint.
    while (b2Joint* j = w.GetJointList()) w.DestroyJoint(j);
    // 2. Every body, and the picture it shows.
    for (b2Body* b = w.GetBodyList(); b;) {
      b2Body* next = b->GetNext();
      if (b != gs.the_world->ground()) {
        if (auto rec = base::PhysicsWorld::record_ptr(b)) {
          if (tw) tw->kill_tree(rec.get());
          rec->remove_from_parent();
        }
        gs.the_world->destroy_body(b);
      }
      b = next;
    }
  }
  gs.cart = gs.klipko = nullptr;
  gs.walk_next = nullptr;
  gs.body_body = gs.leg22_body = gs.zbran_body = nullptr;
  gs.pole_vojin.clear();
  gs.pole_vojin2.clear();
  gs.klip = nullptr;
  // 3. Every picture left in the day scene, from the top down.
  if (gs.scene) {
    while (gs.scene->num_children() > 0) {
      auto top = gs.scene->child_at(gs.scene->num_children() - 1);
      if (tw) tw->kill_tree(top.get());
      gs.scene->remove_child(top.get());
    }
  }
}

void leave_day(game_state& gs) {
  day_input_off(gs);
  if (!gs.scene) return;
  resetuj(gs);
  if (gs.stage) gs.stage->tweens().kill_tree(gs.scene.get());
  gs.scene->remove_from_parent();
  gs.scene = nullptr;
}

}  // namespace day
