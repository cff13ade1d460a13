#include "day/pending_steps.h"

#include "day/world_object.h"

namespace day {

void defenders_step(game_state&, int) {}
void extras_timer_step(game_state&) {}
void cursor_mode_step(game_state&) {}
void reload_step(game_state&) {}
void trigger_step(game_state&) {}

void car_step(game_state&, b2Body*) {}
void soldier_step(game_state&, b2Body*) {}
void grenade_step(game_state&, b2Body*) {}

void day_won(game_state& gs, b2Body* anchor) {
  set_meno(anchor, "xxx");
}
void day_lost(game_state& gs) {
  gs.restart_vybehnuty = true;
}
void aktivuj_rest(game_state&) {}
void key_pressed(game_state&, stage::Event&) {}
void key_released(game_state&, stage::Event&) {}
void reset_otazka_pridi(game_state&) {}

void zamier(game_state&, stage::Event&) {}
void createMouse(game_state&, stage::Event&) {}
void destroyMouse(game_state&, stage::Event&) {}

void nakresli(game_state& gs) {
  if (!gs.scene) return;
  for (const char* name : {"ruka",   "blood",       "zbrane",     "granaty",    "casovac_granat",
                           "naboje", "zdravie_bar", "puska",      "kurzor",     "rest1",
                           "menu1",  "text_level",  "text_time",  "text_bonus", "efekty5",
                           "hudba5", "efekty5_nev", "hudba5_nev", "otazka",     "logo",
                           "tien",   "day",         "kkk"}) {
    if (auto c = gs.scene->child(name))
      gs.scene->set_child_index(c.get(), gs.scene->num_children() - 1);
  }
}
void zbrane_vyznac(game_state&, stage::Event&) {}
void zbrane_odznac(game_state&, stage::Event&) {}
void zbrane_vyber(game_state&, stage::Event&) {}

void prepni_efekty(game_state&, stage::Event&) {}
void prepni_hudbu(game_state&, stage::Event&) {}

}  // namespace day
