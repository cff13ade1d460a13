/*
 * Carries out the shop's purchases, selections, upgrades and healing, and redraws its screen from
 * the economy fields. A press comes in through a listener set by spusti_listenery_vyber and goes
 * to kupuj, oznac, vylepsuj or medic_pridaj; one that goes through ends in nastav_vyber, directly
 * or by way of nastav_ok. Item prices are read back from the `dolar` texts on the screen, while
 * upgrade prices and the healing fee are fields of the economy. The refresh writes as well as
 * shows: a higher sandbag or defender level sets the bought flags of the lower ones.
 */
#include "meta/shop.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "base/economy.h"
#include "base/numbers.h"
#include "meta/shop.h"
#include "meta/shop_feedback.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;
using stage::ObjectPtr;

namespace {

constexpr const char* kMenuScene = "scene_level";
constexpr const char* kSign = "$";

// --- small helpers over the screen's pictures (every one of them may be missing)

ObjectPtr kid(const ObjectPtr& o, const std::string& name) {
  return o ? o->child(name) : nullptr;
}

void show(const ObjectPtr& o, bool v) {
  if (o) o->set_visible(v);
}
bool shown(const ObjectPtr& o) {
  return o && o->visible();
}

void set_text(const ObjectPtr& o, const std::string& t) {
  if (o && o->as_text()) o->as_text()->set_text(t);
}

// The whole number a text field shows; anything else reads as 0.
int32_t number_in(const ObjectPtr& o) {
  if (!o || !o->as_text()) return 0;
  const std::string& t = o->as_text()->text();
  int32_t n = 0;
  // The number must take up the whole text: "250" gives 250, while "MAX", "12a" and a value beyond
  // int32_t give 0.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() ? n : 0;
}

// A currency sign is shown as "$" and blanked as "".
void sign(const ObjectPtr& o, bool on) {
  if (!o) return;
  o->set_visible(true);
  set_text(o, on ? kSign : "");
}

std::string tab_of(char letter) {
  switch (letter) {
    case 'w':
      return "weapons";
    case 'l':
      return "walls";
    case 'e':
      return "extras";
    default:
      return "";
  }
}

// The number d of an item name such as "w3" or "l9" (0 when there is none).
int number_of(const std::string& item) {
  return item.size() >= 2 && item[1] >= '0' && item[1] <= '9' ? item[1] - '0' : 0;
}

// --- the economy fields the shop works on, by number

bool* weapon_flag(game_state& gs, int w) {
  // Entries 0 and 1 are null because weapon 1 has no bought flag; nastav_vyber treats it as owned.
  // Callers that dereference the result untested keep to 2..5.
  bool* f[6] = {nullptr, nullptr, &gs.w2_kupene, &gs.w3_kupene, &gs.w4_kupene, &gs.w5_kupene};
  return w >= 0 && w <= 5 ? f[w] : nullptr;
}
bool* wall_flag(game_state& gs, int l) {
  bool* f[7] = {nullptr,       &gs.l1_kupene, &gs.l2_kupene, &gs.l3_kupene,
                &gs.l4_kupene, &gs.l5_kupene, &gs.l6_kupene};
  return l >= 0 && l <= 6 ? f[l] : nullptr;
}
// Defender level 7..9 in slot 1..3.
bool* defender_flag(game_state& gs, int level, int slot) {
  bool* f[3][3] = {{&gs.l7_kupene1, &gs.l7_kupene2, &gs.l7_kupene3},
                   {&gs.l8_kupene1, &gs.l8_kupene2, &gs.l8_kupene3},
                   {&gs.l9_kupene1, &gs.l9_kupene2, &gs.l9_kupene3}};
  // Rows are levels and columns are slots, both shifted to start at 0: level 8 in slot 2 is
  // f[1][1], l8_kupene2. Anything outside gives null, which kupuj relies on.
  return level >= 7 && level <= 9 && slot >= 1 && slot <= 3 ? f[level - 7][slot - 1] : nullptr;
}
int32_t* extra_count(game_state& gs, int e) {
  int32_t* f[5] = {nullptr, &gs.e1_kupene, &gs.e2_kupene, &gs.e3_kupene, &gs.e4_kupene};
  return e >= 0 && e <= 4 ? f[e] : nullptr;
}

// Points at three fields of game_state, so a write through it changes the economy itself. The
// three are set or null together, so testing `level` covers them all.
struct upgrade {
  int32_t *level, *increase, *price;
};
// Quality 0 ammo, 1 accuracy, 2 reload of weapon 1..5; all null for any other weapon.
upgrade upgrade_of(game_state& gs, int weapon, int quality) {
  upgrade u[5][3] = {
      {{&gs.ammo_pocet1, &gs.ammo_prirastok1, &gs.ammo_cena1},
       {&gs.accuracy_pocet1, &gs.accuracy_prirastok1, &gs.accuracy_cena1},
       {&gs.reload_pocet1, &gs.reload_prirastok1, &gs.reload_cena1}},
      {{&gs.ammo_pocet2, &gs.ammo_prirastok2, &gs.ammo_cena2},
       {&gs.accuracy_pocet2, &gs.accuracy_prirastok2, &gs.accuracy_cena2},
       {&gs.reload_pocet2, &gs.reload_prirastok2, &gs.reload_cena2}},
      {{&gs.ammo_pocet3, &gs.ammo_prirastok3, &gs.ammo_cena3},
       {&gs.accuracy_pocet3, &gs.accuracy_prirastok3, &gs.accuracy_cena3},
       {&gs.reload_pocet3, &gs.reload_prirastok3, &gs.reload_cena3}},
      {{&gs.ammo_pocet4, &gs.ammo_prirastok4, &gs.ammo_cena4},
       {&gs.accuracy_pocet4, &gs.accuracy_prirastok4, &gs.accuracy_cena4},
       {&gs.reload_pocet4, &gs.reload_prirastok4, &gs.reload_cena4}},
      {{&gs.ammo_pocet5, &gs.ammo_prirastok5, &gs.ammo_cena5},
       {&gs.accuracy_pocet5, &gs.accuracy_prirastok5, &gs.accuracy_cena5},
       {&gs.reload_pocet5, &gs.reload_prirastok5, &gs.reload_cena5}},
  };
  if (weapon < 1 || weapon > 5 || quality < 0 || quality > 2) return {nullptr, nullptr, nullptr};
  return u[weapon - 1][quality];
}

// The order must match the columns in upgrade_of, because a name's index here is its quality
// number. The names are also prefixes of picture names, as in `ammo_btn` and `ammo_bar`.
const char* const kQualities[3] = {"ammo", "accuracy", "reload"};

void click(game_state& gs) {
  gs.sound->play("zvuk_click", gs.transform2);
}

// Brings one tab panel in front of the other two.
void to_front(game_state& gs, const std::string& tab) {
  ObjectPtr v = shop_screen(gs);
  ObjectPtr panel = kid(v, tab);
  if (!panel) return;
  // The target is the highest index held by the three tabs, not the top of the whole screen, so
  // pictures above the tabs stay there. With tabs at 3, 4 and 5, the one at 3 moves to 5; the one
  // at 5 is left alone.
  int top = -1;
  for (const char* t : {"weapons", "walls", "extras"})
    if (ObjectPtr p = kid(v, t)) top = std::max(top, v->child_index(p.get()));
  if (v->child_index(panel.get()) < top) v->set_child_index(panel.get(), top);
}

}  // namespace

ObjectPtr shop_screen(const game_state& gs) {
  ObjectPtr scene = gs.stage ? gs.stage->child(kMenuScene) : nullptr;
  return kid(scene, "vyber");
}

ObjectPtr shop_item(const game_state& gs, const std::string& item) {
  // item[0] is read next, so an empty name has to leave here. For "l3" the walk goes from `vyber`
  // to `walls` to `l3`.
  if (item.empty()) return nullptr;
  return kid(kid(shop_screen(gs), tab_of(item[0])), item);
}

int32_t shop_price(const game_state& gs, const std::string& item) {
  return number_in(kid(shop_item(gs, item), "dolar"));
}

// Only stores the fee; medic_pridaj charges the stored figure and nastav_vyber shows it. With 455
// in money, 45.5 is cut to 45.
void vypocitaj_poplatok(game_state& gs) {
  gs.zdravie_poplatok = base::whole(gs.peniaze * 0.1);
}

void kupuj(game_state& gs, const std::string& item, const std::string& button) {
  // 1.
  const int32_t price = shop_price(gs, item);
  if (gs.peniaze < price) return;
  // 2.
  const int d = number_of(item);
  const char tab = item.empty() ? ' ' : item[0];
  bool done = false;
  if (tab == 'w' && d >= 2 && d <= 5) {
    *weapon_flag(gs, d) = done = true;
  } else if (tab == 'l' && d >= 1 && d <= 6) {
    *wall_flag(gs, d) = done = true;
  } else if (tab == 'l' && d >= 7 && d <= 9) {
    // Defender buttons carry the slot as their fourth character: "buy2" gives 2. A plain "buy"
    // gives slot 0, for which defender_flag returns null, so `done` stays false and nothing is
    // charged.
    int slot = button.size() == 4 && button.rfind("buy", 0) == 0 ? button[3] - '0' : 0;
    if (bool* f = defender_flag(gs, d, slot)) *f = done = true;
  } else if (tab == 'e' && d >= 1 && d <= 4) {
    *extra_count(gs, d) = base::whole(double(*extra_count(gs, d)) + 1);
    done = true;
  }
  if (!done) return;  // a control that buys nothing
  // Money is taken only after the name has matched an item. Working in double keeps the
  // subtraction itself from overflowing int32_t.
  gs.peniaze = base::whole(double(gs.peniaze) - price);
  // 3.
  nastav_ok(gs, item);
}

void oznac(game_state& gs, const std::string& item) {
  nastav_ok(gs, item);
}

void nastav_ok(game_state& gs, const std::string& item) {
  const int d = number_of(item);
  ObjectPtr v = shop_screen(gs);
  switch (item.empty() ? ' ' : item[0]) {
    case 'w': {
      ObjectPtr w = kid(v, "weapons");
      for (int i = 1; i <= 5; ++i) show(kid(kid(w, "w" + std::to_string(i)), "ok"), false);
      show(kid(kid(w, "w" + std::to_string(d)), "ok"), true);
      // Set before the refresh at the end, since nastav_vyber draws the upgrade row of this
      // weapon.
      gs.weapon_akt = d;
      break;
    }
    case 'l': {
      ObjectPtr l = kid(v, "walls");
      for (int i = 1; i <= 6; ++i) show(kid(kid(l, "l" + std::to_string(i)), "ok"), false);
      // Defenders 7..9 have a mark for each slot instead of one `ok`, so choosing one only clears
      // the sandbag marks. With wall_akt at 8, step 5 of the refresh puts none back.
      if (d >= 1 && d <= 6) show(kid(kid(l, "l" + std::to_string(d)), "ok"), true);
      gs.wall_akt = d;
      break;
    }
    case 'e':
      if (int32_t* n = extra_count(gs, d))
        set_text(kid(kid(kid(v, "extras"), "e" + std::to_string(d)), "kusy"), std::to_string(*n));
      gs.extra_akt = d;
      break;
    default:
      break;
  }
  nastav_vyber(gs, gs.peniaze);
}

void vylepsuj(game_state& gs, const std::string& quality) {
  // An unknown name runs q up to 3, for which upgrade_of gives null pointers; the `u.level` test
  // below then skips the purchase and only the refresh remains.
  int q = 0;
  while (q < 3 && quality != kQualities[q]) ++q;
  upgrade u = upgrade_of(gs, gs.weapon_akt, q);
  // 1., 2.
  if (u.level && gs.peniaze > *u.price && *u.level < 100) {
    *u.level = base::bounded(base::economy_bounds::ammo_pocet1, double(*u.level) + *u.increase);
    // The old price must be paid before the next line raises it: with 400 in money and a price of
    // 100, 300 is left and 150 goes into the bound for the next price. The ammo bounds of weapon 1
    // serve every weapon and quality.
    gs.peniaze = base::whole(double(gs.peniaze) - *u.price);
    *u.price = base::bounded(base::economy_bounds::ammo_cena1, *u.price * 1.5);
  }
  // 3.
  nastav_vyber(gs, gs.peniaze);
}

void medic_pridaj(game_state& gs) {
  // 1.
  if (gs.zdravie < 1000 && gs.peniaze > gs.zdravie_poplatok) {
    gs.peniaze = base::whole(double(gs.peniaze) - gs.zdravie_poplatok);
    gs.zdravie = base::bounded(base::economy_bounds::zdravie, double(gs.zdravie) + 200);
    click(gs);
  }
  // 2.
  nastav_vyber(gs, gs.peniaze);
}

// Later steps overrule earlier ones. Money against price sets buttons and locks first, the look of
// bought things is laid over that, and the arrows come after because they read the visibility and
// alpha left on the screen.
void nastav_vyber(game_state& gs, int32_t m) {
  ObjectPtr v = shop_screen(gs);
  if (!v) return;
  ObjectPtr weapons = kid(v, "weapons"), walls = kid(v, "walls"), extras = kid(v, "extras");
  auto weapon = [&](int i) { return kid(weapons, "w" + std::to_string(i)); };
  auto wall = [&](int i) { return kid(walls, "l" + std::to_string(i)); };
  auto extra = [&](int i) { return kid(extras, "e" + std::to_string(i)); };
  auto price = [](const ObjectPtr& item) { return number_in(kid(item, "dolar")); };
  auto slot_button = [&](int level, int s) { return kid(wall(level), "buy" + std::to_string(s)); };
  auto slot_mark = [&](int level, int s) { return kid(wall(level), "ok" + std::to_string(s)); };
  // The buy button and lock of an item not yet bought, by the money against its price; equal
  // money leaves both as they were.
  auto by_money = [m](const ObjectPtr& item, int32_t p) {
    if (m < p) show(kid(item, "buy"), false), show(kid(item, "zamok"), true);
    if (m > p) show(kid(item, "zamok"), false), show(kid(item, "buy"), true);
  };
  // The look of a bought weapon or sandbag level.
  auto owned = [](const ObjectPtr& item) {
    for (const char* c : {"buy", "zamok", "dolar", "dolar2"}) show(kid(item, c), false);
    show(kid(item, "btn"), true);
  };

  // 1. The medic.
  if (ObjectPtr medic = kid(v, "medic")) {
    if (ObjectPtr bar = kid(medic, "maska")) bar->set_scale_y(gs.zdravie / 1000.0);
    set_text(kid(medic, "dolar"), std::to_string(gs.zdravie_poplatok));
    bool fee_shown = !(gs.zdravie_poplatok > m || gs.zdravie >= 1000);
    show(kid(medic, "dolar"), fee_shown);
    show(kid(medic, "dolar2"), fee_shown);
  }
  // 2. The money, flashing when it changed.
  if (ObjectPtr money = kid(v, "dolar")) {
    // The figure still on the screen serves as the previous amount, so this test has to come
    // before set_text.
    if (number_in(money) != m && gs.stage) {
      money->set_brightness(2);
      stage::TweenOptions back;
      back.delay = 0.05;
      gs.stage->tweens().to(money, stage::TweenProperty::brightness, 1, 0, back);
    }
    set_text(money, std::to_string(m));
  }
  // 3. Weapon 1 is always owned; the upgrade row starts afresh.
  show(kid(weapon(1), "zamok"), false);
  show(kid(weapon(1), "buy"), false);
  show(kid(weapon(1), "btn"), true);
  // Clears what the last refresh left: the weapon shown before may have had a hidden button and a
  // bar at 0.3, and step 4 only hides and dims.
  for (const char* q : kQualities) {
    show(kid(weapons, std::string(q) + "_btn"), true);
    if (ObjectPtr bar = kid(weapons, std::string(q) + "_bar")) bar->set_alpha(1);
  }
  // 4. The upgrade row of the active weapon.
  show(kid(weapon(gs.weapon_akt), "ok"), true);
  for (int q = 0; q < 3; ++q) {
    upgrade u = upgrade_of(gs, gs.weapon_akt, q);
    if (!u.level) break;
    const std::string n = kQualities[q];
    ObjectPtr bar = kid(weapons, n + "_bar"), button = kid(weapons, n + "_btn");
    ObjectPtr cost = kid(weapons, n + "_dolar"), cost_sign = kid(weapons, n + "_dolar2");
    if (ObjectPtr fill = kid(bar, "maska")) fill->set_scale_x(*u.level / 100.0);
    set_text(cost, std::to_string(*u.price));
    sign(cost_sign, true);
    // The cap is tested before the money, so level 100 reads MAX however much money there is. A
    // lower level that costs too much keeps its price on show and loses only the button.
    if (*u.level >= 100) {
      set_text(cost, "MAX");
      sign(cost_sign, false);
      show(button, false);
      if (bar) bar->set_alpha(0.3);
    } else if (m < *u.price) {
      show(button, false);
      if (bar) bar->set_alpha(0.3);
    }
  }
  // 5.
  if (gs.wall_akt >= 1 && gs.wall_akt <= 6) show(kid(wall(gs.wall_akt), "ok"), true);
  // 6.
  for (int e = 1; e <= 4; ++e) set_text(kid(extra(e), "kusy"), std::to_string(*extra_count(gs, e)));
  // 7. Weapons and sandbag levels not bought yet.
  for (int w = 2; w <= 5; ++w)
    if (!*weapon_flag(gs, w)) by_money(weapon(w), price(weapon(w)));
  for (int l = 1; l <= 6; ++l)
    if (!*wall_flag(gs, l)) by_money(wall(l), price(wall(l)));
  // 8. Defenders: one price for the three slots.
  for (int d = 7; d <= 9; ++d) {
    ObjectPtr item = wall(d);
    const int32_t p = price(item);
    // The lock belongs to the whole defender, the buttons to its slots. At a price of 300, money
    // of 299 locks it and hides all three buttons, 301 opens the slots not yet bought, and 300
    // leaves lock and unbought slots as they were.
    if (m < p) {
      show(kid(item, "zamok"), true);
      for (int s = 1; s <= 3; ++s) show(slot_button(d, s), false);
    }
    for (int s = 1; s <= 3; ++s) {
      if (*defender_flag(gs, d, s)) {
        show(slot_button(d, s), false);
        show(slot_mark(d, s), true);
      } else if (m > p) {
        show(kid(item, "zamok"), false);
        show(slot_button(d, s), true);
      }
    }
  }
  // 9. Extras.
  for (int e = 1; e <= 4; ++e) by_money(extra(e), price(extra(e)));
  // 10. Bought weapons.
  for (int w = 2; w <= 5; ++w)
    if (*weapon_flag(gs, w)) owned(weapon(w));
  // 11. Bought sandbag levels, each bringing every lower level with it.
  for (int l = 6; l >= 1; --l) {
    // Counting down matters: a bought level 4 sets flags 1 to 3, and the loop then reaches those
    // levels and gives them the bought look in the same pass. Counting up would leave them with
    // the look from step 7 until the next refresh.
    if (!*wall_flag(gs, l)) continue;
    owned(wall(l));
    for (int lower = 1; lower < l; ++lower) *wall_flag(gs, lower) = true;
  }
  // 12. Bought defenders, each bringing the lower levels of its slot.
  for (int s = 1; s <= 3; ++s) {
    // The flags are filled before the loop below reads them, so level 9 bought in slot 2 marks
    // levels 8 and 7 of that slot at once; slots 1 and 3 are not touched.
    if (*defender_flag(gs, 9, s)) *defender_flag(gs, 8, s) = *defender_flag(gs, 7, s) = true;
    if (*defender_flag(gs, 8, s)) *defender_flag(gs, 7, s) = true;
    for (int d = 7; d <= 9; ++d) {
      if (!*defender_flag(gs, d, s)) continue;
      show(slot_button(d, s), false);
      show(slot_mark(d, s), true);
    }
  }
  // 13. Extras in stock.
  for (int e = 1; e <= 4; ++e) {
    // Takes off the lock step 9 may have put on: an extra in stock shows its count even when the
    // money is too short for another.
    if (*extra_count(gs, e) <= 0) continue;
    show(kid(extra(e), "zamok"), false);
    show(kid(extra(e), "kusy"), true);
  }
  // 14. A defender bought in every slot needs no lock.
  for (int d = 7; d <= 9; ++d)
    if (*defender_flag(gs, d, 1) && *defender_flag(gs, d, 2) && *defender_flag(gs, d, 3))
      show(kid(wall(d), "zamok"), false);
  // 15. The hint arrows: an affordable upgrade, and a tab with something to buy.
  auto arrow = [](const ObjectPtr& holder, bool on) { show(kid(holder, "sipka"), on); };
  // Step 3 sets alpha 1 and step 4 lowers it to 0.3 for a maxed or unaffordable upgrade, so the
  // bar itself tells whether the arrow is due.
  for (const char* q : kQualities) {
    ObjectPtr bar = kid(weapons, std::string(q) + "_bar");
    arrow(kid(weapons, std::string("sipka_") + q), bar && bar->alpha() == 1);
  }
  bool any = false;
  for (int w = 1; w <= 5; ++w) any = any || shown(kid(weapon(w), "buy"));
  arrow(kid(weapons, "sipka"), any);
  any = false;
  for (int l = 1; l <= 6; ++l) any = any || shown(kid(wall(l), "buy"));
  for (int d = 7; d <= 9; ++d)
    for (int s = 1; s <= 3; ++s) any = any || shown(slot_button(d, s));
  arrow(kid(walls, "sipka"), any);
  any = false;
  for (int e = 1; e <= 4; ++e) any = any || shown(kid(extra(e), "buy"));
  arrow(kid(extras, "sipka"), any);
  // 16. The screen's answers to the player.
  shop_feedback(gs, m);
}

void weapons_dopredu(game_state& gs) {
  to_front(gs, "weapons");
}
void walls_dopredu(game_state& gs) {
  to_front(gs, "walls");
}
void extras_dopredu(game_state& gs) {
  to_front(gs, "extras");
}

void spusti_listenery_vyber(game_state& gs) {
  ObjectPtr v = shop_screen(gs);
  if (!v) return;
  game_state* g = &gs;
  // A button of the shop: the hover sound, and on a press the click and the operation.
  auto button = [g](const ObjectPtr& b, const std::string& name, std::function<void()> fn,
                    bool click_sound = true) {
    if (!b) return;
    b->on(stage::EventType::pointer_over, "zvuk_over",
          [g](stage::Event&) { g->sound->play("zvuk_over", g->transform2); });
    // The listener outlives this call, so it holds its own copy of the callback and the pointer
    // `g`, whose game_state must still exist when the press comes.
    b->on(stage::EventType::click, name, [g, fn = std::move(fn), click_sound](stage::Event&) {
      if (click_sound) click(*g);
      fn();
    });
  };
  ObjectPtr weapons = kid(v, "weapons"), walls = kid(v, "walls"), extras = kid(v, "extras");
  auto items = [&](const ObjectPtr& tab, char letter, int from, int to) {
    for (int i = from; i <= to; ++i) {
      // Letter and digit join to a name such as "w3", the form kupuj and nastav_ok take apart
      // again.
      const std::string item = letter + std::to_string(i);
      ObjectPtr it = kid(tab, item);
      // Weapon 1 is owned from the start, so it gets a select control but no purchase.
      if (letter != 'w' || i > 1)
        button(kid(it, "buy"), "kupuj", [g, item] { kupuj(*g, item, "buy"); });
      button(kid(it, "btn"), "oznac", [g, item] { oznac(*g, item); });
    }
  };
  items(weapons, 'w', 1, 5);
  items(walls, 'l', 1, 6);
  items(extras, 'e', 1, 4);
  // Defenders are given buy buttons here and no select control; kupuj selects one as it is bought.
  for (int d = 7; d <= 9; ++d) {
    const std::string item = "l" + std::to_string(d);
    for (int s = 1; s <= 3; ++s) {
      const std::string b = "buy" + std::to_string(s);
      button(kid(kid(walls, item), b), "kupuj", [g, item, b] { kupuj(*g, item, b); });
    }
  }
  for (const char* q : kQualities) {
    std::string quality = q;
    button(kid(weapons, quality + "_btn"), "vylepsuj", [g, quality] { vylepsuj(*g, quality); });
  }
  // The heal plays its click itself, and only when it heals.
  button(
      kid(v, "medic_btn"), "medic_pridaj", [g] { medic_pridaj(*g); }, false);
  // The tabs come forward under the pointer.
  struct tab {
    ObjectPtr panel;
    const char* name;
    void (*fn)(game_state&);
  };
  for (const tab& t : {tab{weapons, "weapons_dopredu", weapons_dopredu},
                       tab{walls, "walls_dopredu", walls_dopredu},
                       tab{extras, "extras_dopredu", extras_dopredu}}) {
    ObjectPtr b = kid(t.panel, "btn");
    if (!b) continue;
    b->on(stage::EventType::pointer_over, t.name, [g, fn = t.fn](stage::Event&) { fn(*g); });
    b->on(stage::EventType::pointer_over, "zvuk_over",
          [g](stage::Event&) { g->sound->play("zvuk_over", g->transform2); });
  }
  shop_hover_on(gs);
}

}  // namespace meta
