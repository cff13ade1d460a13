#include "day/pending_steps.h"

#include "day/world_object.h"

// Each of these holds its place until the real rule is written elsewhere in the game: they
// are weak definitions, so a definition of the same function in another file replaces them
// at link time without touching this one.
#define PENDING __attribute__((weak))

namespace day {

PENDING void defenders_step(game_state&, int) {}
PENDING void extras_timer_step(game_state&) {}
PENDING void cursor_mode_step(game_state&) {}
PENDING void reload_step(game_state&) {}
PENDING void trigger_step(game_state&) {}

PENDING void car_step(game_state&, b2Body*) {}
PENDING void soldier_step(game_state&, b2Body*) {}
PENDING void grenade_step(game_state&, b2Body*) {}

PENDING void day_won(game_state& gs, b2Body* anchor) {
  set_meno(anchor, "xxx");
}
PENDING void day_lost(game_state& gs) {
  gs.restart_vybehnuty = true;
}
PENDING void aktivuj_rest(game_state&) {}
PENDING void key_pressed(game_state&, stage::Event&) {}
PENDING void key_released(game_state&, stage::Event&) {}
PENDING void reset_otazka_pridi(game_state&) {}

PENDING void zamier(game_state&, stage::Event&) {}
PENDING void createMouse(game_state&, stage::Event&) {}
PENDING void destroyMouse(game_state&, stage::Event&) {}

PENDING void nakresli(game_state& gs) {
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
PENDING void zbrane_vyznac(game_state&, stage::Event&) {}
PENDING void zbrane_odznac(game_state&, stage::Event&) {}
PENDING void zbrane_vyber(game_state&, stage::Event&) {}

PENDING void prepni_efekty(game_state&, stage::Event&) {}
PENDING void prepni_hudbu(game_state&, stage::Event&) {}

}  // namespace day
