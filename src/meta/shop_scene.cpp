#include "meta/shop_scene.h"

#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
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
  const int32_t total = spocitaj_skore(gs);
  if (auto score = scene.find("skorko.skorko2"); score && score->as_text())
    score->as_text()->set_text(skore_text(total));
  volumes_from_store(gs);
}

void levelky_prid(game_state& gs, stage::DisplayObject& scene) {
  if (auto old = scene.child("vyber")) old->remove_from_parent();
  if (!gs.library || !gs.library->has("vyber_mc")) return;
  stage::ObjectPtr v = std::static_pointer_cast<stage::DisplayObject>(gs.library->make("vyber_mc"));
  v->set_name("vyber");
  v->set_position(0, 0);
  scene.add_child(v);
  // The day field is shown, never edited: it reads "DAY n", which starts no other day.
  if (auto lvl = v->child("lvl"); lvl && lvl->as_text())
    lvl->as_text()->set_text("DAY " + std::to_string(gs.levelka));
  spusti_listenery_vyber(gs);
  game_state* g = &gs;
  auto control = [g](const stage::ObjectPtr& b, const char* name, void (*fn)(game_state&)) {
    if (!b) return;
    b->on(stage::EventType::pointer_over, "zvuk_over",
          [g](stage::Event&) { g->sound->play("zvuk_over", g->transform2); });
    b->on(stage::EventType::click, name, [g, fn](stage::Event&) {
      g->sound->play("zvuk_click", g->transform2);
      fn(*g);
    });
  };
  control(v->child("playko"), "hraj", hraj);
  control(v->child("main_menu_btn"), "vyber_prec", vyber_prec);
  nastav_vyber(gs, gs.peniaze);
}

void vyber_prec(game_state& gs) {
  if (auto v = shop_screen(gs)) v->set_y(-800);
}

}  // namespace meta
