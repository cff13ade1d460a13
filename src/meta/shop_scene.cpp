#include "meta/shop_scene.h"

#include "meta/menu_scene.h"
#include "meta/music_rules.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "meta/shop_days.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;

void menu_store_steps(game_state& gs, stage::DisplayObject& scene) {
  if (gs.zdravie < 0) gs.zdravie = 0;
  store_start_up(gs);
  // The fee is a tenth of the money the shop will show: taken after the store start-up, so
  // that the first visit after a launch does not heal for nothing.
  vypocitaj_poplatok(gs);
  spocitaj_skore(gs);
  // The score box shows the player's progress: the days won and the pay they brought (no rule
  // writes the per-day scores the total is made of).
  if (auto score = scene.find("skorko.skorko2"); score && score->as_text())
    score->as_text()->set_text(progress_text(days_won(gs.levelka), gs.zarobene));
  volumes_from_store(gs);
}

void levelky_prid(game_state& gs, stage::DisplayObject& scene) {
  // From the main menu the shop brings its own music.
  if (gs.menucko != 2) {
    prepni_melodia1(gs, false);
    prepni_melodia2(gs, true);
  }
  if (auto o = scene.child("obrazok"))
    if (auto mc = o->child("mc")) mc->set_visible(false);
  int at = -1;
  if (auto old = scene.child("vyber")) {
    at = scene.child_index(old.get());
    if (gs.stage) gs.stage->tweens().kill_tree(old.get());
    old->remove_from_parent();
  }
  if (!gs.library || !gs.library->has("vyber_mc")) return;
  stage::ObjectPtr v = std::static_pointer_cast<stage::DisplayObject>(gs.library->make("vyber_mc"));
  v->set_name("vyber");
  v->set_position(0, 0);
  // In the old one's place: the header toggles stay above the shop.
  if (at >= 0)
    scene.add_child_at(v, at);
  else
    scene.add_child(v);
  attach_shop_controls(gs);
  // The day chooser opens on the current day.
  open_day_chooser(gs);
  nastav_vyber(gs, gs.peniaze);
  header_beside_shop(gs, true);
}

void header_beside_shop(game_state& gs, bool shop) {
  auto scene = menu_scene(gs);
  if (!scene) return;
  // The header's places on the main menu; in the shop they stand left of its menu button.
  struct Place {
    const char* name;
    double x;
  };
  constexpr double kAside = -96;
  for (const Place& p : {Place{"stranka", 688}, Place{"efekty5", 728}, Place{"hudba5", 768},
                         Place{"efekty5_nev", 728}, Place{"hudba5_nev", 768}})
    if (auto o = scene->child(p.name)) o->set_x(p.x + (shop ? kAside : 0));
}

void attach_shop_controls(game_state& gs) {
  auto v = shop_screen(gs);
  if (!v) return;
  spusti_listenery_vyber(gs);
  shop_control(gs, v->child("playko"), "auta_prid", auta_prid);
  shop_control(gs, v->child("main_menu_btn"), "vyber_prec", vyber_prec);
}

void shop_control(game_state& gs, const stage::ObjectPtr& b, const char* name,
                  void (*fn)(game_state&)) {
  if (!b) return;
  game_state* g = &gs;
  b->on(stage::EventType::pointer_over, "zvuk_over",
        [g](stage::Event&) { g->sound->play("zvuk_over", g->transform2); });
  b->on(stage::EventType::click, name, [g, fn](stage::Event&) {
    g->sound->play("zvuk_click", g->transform2);
    fn(*g);
  });
}

void vyber_prec(game_state& gs) {
  prepni_melodia2(gs, false);
  prepni_melodia1(gs, false);
  if (auto v = shop_screen(gs)) {
    v->set_y(-800);
    v->set_visible(false);  // out of sight, it takes no presses either
  }
  header_beside_shop(gs, false);
  // The main menu shows now, whichever screen the scene was entered on: its play button brings
  // the shop track back.
  gs.menucko = 1;
  menu_prid(gs);
}

}  // namespace meta
