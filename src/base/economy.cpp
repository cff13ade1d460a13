#include "base/economy.h"

namespace base {

void povodne_nastavenie(game_state& gs) {
  gs.zdravie = 1000;
  gs.peniaze = 0;
  gs.peniaze_level = 0;
  for (auto& f : economy_fields(gs)) {
    if (auto* b = std::get_if<bool*>(&f.value)) **b = false;
  }
  gs.e1_kupene = gs.e2_kupene = gs.e3_kupene = gs.e4_kupene = 0;
  gs.weapon_akt = 1;
  gs.wall_akt = 0;
  gs.extra_akt = 0;
  // Weapon 1 has its own values; weapons 2..5 follow one rule in their number n.
  struct row {
    int32_t* v[9];
  };
  const row rows[6] = {
      {},
      {{&gs.ammo_pocet1, &gs.ammo_prirastok1, &gs.ammo_cena1, &gs.accuracy_pocet1,
        &gs.accuracy_prirastok1, &gs.accuracy_cena1, &gs.reload_pocet1, &gs.reload_prirastok1,
        &gs.reload_cena1}},
      {{&gs.ammo_pocet2, &gs.ammo_prirastok2, &gs.ammo_cena2, &gs.accuracy_pocet2,
        &gs.accuracy_prirastok2, &gs.accuracy_cena2, &gs.reload_pocet2, &gs.reload_prirastok2,
        &gs.reload_cena2}},
      {{&gs.ammo_pocet3, &gs.ammo_prirastok3, &gs.ammo_cena3, &gs.accuracy_pocet3,
        &gs.accuracy_prirastok3, &gs.accuracy_cena3, &gs.reload_pocet3, &gs.reload_prirastok3,
        &gs.reload_cena3}},
      {{&gs.ammo_pocet4, &gs.ammo_prirastok4, &gs.ammo_cena4, &gs.accuracy_pocet4,
        &gs.accuracy_prirastok4, &gs.accuracy_cena4, &gs.reload_pocet4, &gs.reload_prirastok4,
        &gs.reload_cena4}},
      {{&gs.ammo_pocet5, &gs.ammo_prirastok5, &gs.ammo_cena5, &gs.accuracy_pocet5,
        &gs.accuracy_prirastok5, &gs.accuracy_cena5, &gs.reload_pocet5, &gs.reload_prirastok5,
        &gs.reload_cena5}},
  };
  const int32_t first[9] = {30, 20, 90, 50, 20, 110, 30, 20, 120};
  for (int i = 0; i < 9; ++i) *rows[1].v[i] = first[i];
  const int32_t ammo_level[6] = {0, 0, 40, 40, 50, 100};
  const int32_t reload_base[6] = {0, 0, 40, 50, 60, 30};
  for (int32_t n = 2; n <= 5; ++n) {
    const int32_t values[9] = {ammo_level[n], 20 - 2 * n,   120 + 20 * n,           50 - 3 * n,
                               20 - 2 * n,    150 + 20 * n, reload_base[n] - 3 * n, 20 + 2 * n,
                               100 + 20 * n};
    for (int i = 0; i < 9; ++i) *rows[n].v[i] = values[i];
  }
}

std::vector<economy_field> economy_fields(game_state& gs) {
  std::vector<economy_field> f;
  f.push_back({"peniaze", &gs.peniaze});
  f.push_back({"zdravie", &gs.zdravie});
  f.push_back({"w2_kupene", &gs.w2_kupene});
  f.push_back({"w3_kupene", &gs.w3_kupene});
  f.push_back({"w4_kupene", &gs.w4_kupene});
  f.push_back({"w5_kupene", &gs.w5_kupene});
  f.push_back({"l1_kupene", &gs.l1_kupene});
  f.push_back({"l2_kupene", &gs.l2_kupene});
  f.push_back({"l3_kupene", &gs.l3_kupene});
  f.push_back({"l4_kupene", &gs.l4_kupene});
  f.push_back({"l5_kupene", &gs.l5_kupene});
  f.push_back({"l6_kupene", &gs.l6_kupene});
  f.push_back({"l7_kupene1", &gs.l7_kupene1});
  f.push_back({"l7_kupene2", &gs.l7_kupene2});
  f.push_back({"l7_kupene3", &gs.l7_kupene3});
  f.push_back({"l8_kupene1", &gs.l8_kupene1});
  f.push_back({"l8_kupene2", &gs.l8_kupene2});
  f.push_back({"l8_kupene3", &gs.l8_kupene3});
  f.push_back({"l9_kupene1", &gs.l9_kupene1});
  f.push_back({"l9_kupene2", &gs.l9_kupene2});
  f.push_back({"l9_kupene3", &gs.l9_kupene3});
  f.push_back({"e1_kupene", &gs.e1_kupene});
  f.push_back({"e2_kupene", &gs.e2_kupene});
  f.push_back({"e3_kupene", &gs.e3_kupene});
  f.push_back({"e4_kupene", &gs.e4_kupene});
  f.push_back({"weapon_akt", &gs.weapon_akt});
  f.push_back({"wall_akt", &gs.wall_akt});
  f.push_back({"extra_akt", &gs.extra_akt});
  f.push_back({"ammo_pocet1", &gs.ammo_pocet1});
  f.push_back({"ammo_prirastok1", &gs.ammo_prirastok1});
  f.push_back({"ammo_cena1", &gs.ammo_cena1});
  f.push_back({"accuracy_pocet1", &gs.accuracy_pocet1});
  f.push_back({"accuracy_prirastok1", &gs.accuracy_prirastok1});
  f.push_back({"accuracy_cena1", &gs.accuracy_cena1});
  f.push_back({"reload_pocet1", &gs.reload_pocet1});
  f.push_back({"reload_prirastok1", &gs.reload_prirastok1});
  f.push_back({"reload_cena1", &gs.reload_cena1});
  f.push_back({"ammo_pocet2", &gs.ammo_pocet2});
  f.push_back({"ammo_prirastok2", &gs.ammo_prirastok2});
  f.push_back({"ammo_cena2", &gs.ammo_cena2});
  f.push_back({"accuracy_pocet2", &gs.accuracy_pocet2});
  f.push_back({"accuracy_prirastok2", &gs.accuracy_prirastok2});
  f.push_back({"accuracy_cena2", &gs.accuracy_cena2});
  f.push_back({"reload_pocet2", &gs.reload_pocet2});
  f.push_back({"reload_prirastok2", &gs.reload_prirastok2});
  f.push_back({"reload_cena2", &gs.reload_cena2});
  f.push_back({"ammo_pocet3", &gs.ammo_pocet3});
  f.push_back({"ammo_prirastok3", &gs.ammo_prirastok3});
  f.push_back({"ammo_cena3", &gs.ammo_cena3});
  f.push_back({"accuracy_pocet3", &gs.accuracy_pocet3});
  f.push_back({"accuracy_prirastok3", &gs.accuracy_prirastok3});
  f.push_back({"accuracy_cena3", &gs.accuracy_cena3});
  f.push_back({"reload_pocet3", &gs.reload_pocet3});
  f.push_back({"reload_prirastok3", &gs.reload_prirastok3});
  f.push_back({"reload_cena3", &gs.reload_cena3});
  f.push_back({"ammo_pocet4", &gs.ammo_pocet4});
  f.push_back({"ammo_prirastok4", &gs.ammo_prirastok4});
  f.push_back({"ammo_cena4", &gs.ammo_cena4});
  f.push_back({"accuracy_pocet4", &gs.accuracy_pocet4});
  f.push_back({"accuracy_prirastok4", &gs.accuracy_prirastok4});
  f.push_back({"accuracy_cena4", &gs.accuracy_cena4});
  f.push_back({"reload_pocet4", &gs.reload_pocet4});
  f.push_back({"reload_prirastok4", &gs.reload_prirastok4});
  f.push_back({"reload_cena4", &gs.reload_cena4});
  f.push_back({"ammo_pocet5", &gs.ammo_pocet5});
  f.push_back({"ammo_prirastok5", &gs.ammo_prirastok5});
  f.push_back({"ammo_cena5", &gs.ammo_cena5});
  f.push_back({"accuracy_pocet5", &gs.accuracy_pocet5});
  f.push_back({"accuracy_prirastok5", &gs.accuracy_prirastok5});
  f.push_back({"accuracy_cena5", &gs.accuracy_cena5});
  f.push_back({"reload_pocet5", &gs.reload_pocet5});
  f.push_back({"reload_prirastok5", &gs.reload_prirastok5});
  f.push_back({"reload_cena5", &gs.reload_cena5});
  return f;
}

}  // namespace base
