#include "meta/shop_feedback.h"

#include <vector>

#include "base/hover_light.h"
#include "base/numbers.h"
#include "meta/shop.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;
using base::light_on_hover;
using stage::ObjectPtr;

namespace {

constexpr uint32_t kOffTint = 0x5a5f66;  // the grey of a button that cannot act
constexpr double kOffTintAmount = 0.8, kOffAlpha = 0.7;

ObjectPtr kid(const ObjectPtr& o, const std::string& name) {
  return o ? o->child(name) : nullptr;
}

// A tab lights its page's own mark: the invisible button has nothing to brighten.
void light_tab_on_hover(const ObjectPtr& page) {
  ObjectPtr b = kid(page, "btn"), mark = kid(page, "svetlo");
  if (!b || !mark) return;
  stage::DisplayObject* lit = mark.get();
  b->on(stage::EventType::pointer_over, "hover_light",
        [lit](stage::Event&) { lit->set_visible(true); });
  b->on(stage::EventType::pointer_out, "hover_light",
        [lit](stage::Event&) { lit->set_visible(false); });
}

// Every item of the shop by its name, with the tab it sits on.
std::vector<std::string> items() {
  std::vector<std::string> out;
  for (int w = 1; w <= 5; ++w) out.push_back("w" + std::to_string(w));
  for (int l = 1; l <= 9; ++l) out.push_back("l" + std::to_string(l));
  for (int e = 1; e <= 4; ++e) out.push_back("e" + std::to_string(e));
  return out;
}

}  // namespace

std::string need_text(int32_t price, int32_t money) {
  const int64_t short_by = int64_t(price) - money;
  return short_by > 0 ? "NEED $" + base::with_thousands(short_by) : "LOCKED";
}

bool repair_possible(const game_state& gs, int32_t money) {
  return gs.zdravie < 1000 && money > gs.zdravie_poplatok;
}

void shop_hover_on(game_state& gs) {
  ObjectPtr v = shop_screen(gs);
  if (!v) return;
  for (const char* b : {"playko", "main_menu_btn", "medic_btn"}) light_on_hover(kid(v, b));
  for (const std::string& item : items()) {
    ObjectPtr it = shop_item(gs, item);
    for (const char* b : {"buy", "btn", "buy1", "buy2", "buy3"}) light_on_hover(kid(it, b));
  }
  ObjectPtr weapons = kid(v, "weapons");
  for (const char* q : {"ammo_btn", "accuracy_btn", "reload_btn"}) light_on_hover(kid(weapons, q));
  for (const char* page : {"weapons", "walls", "extras"}) light_tab_on_hover(kid(v, page));
}

void shop_feedback(game_state& gs, int32_t money) {
  ObjectPtr v = shop_screen(gs);
  if (!v) return;
  // REPAIR greyed out while it cannot heal; it still takes the press, which does nothing.
  if (ObjectPtr repair = kid(v, "medic_btn")) {
    const bool can = repair_possible(gs, money);
    repair->set_tint(kOffTint, can ? 0 : kOffTintAmount);
    repair->set_alpha(can ? 1 : kOffAlpha);
    if (!can) repair->set_brightness(1);
  }
  // What each lock still needs.
  for (const std::string& item : items()) {
    ObjectPtr lock = kid(shop_item(gs, item), "zamok");
    ObjectPtr words = kid(lock, "chyba");
    if (words && words->as_text())
      words->as_text()->set_text(need_text(shop_price(gs, item), money));
  }
  // The first visit, before any day is won, with nothing to spend.
  if (ObjectPtr first = kid(v, "prva_rada")) first->set_visible(gs.levelka == 1 && money == 0);
}

}  // namespace meta
