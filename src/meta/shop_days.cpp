/*
 * Works out which days the shop may offer and runs the chooser that steps through them. show_day
 * writes the day into the `lvl` text and the arrows read it back through day_chosen, so that text
 * is where the choice is kept. open_day_chooser must come first: until it sets the `day_chooser`
 * property, day_chosen gives 0.
 */
#include "meta/shop_days.h"

#include <algorithm>
#include <cctype>

#include "meta/saved_progress.h"
#include "meta/shop.h"
#include "meta/shop_scene.h"
#include "stage/text_field.h"

namespace meta {

using base::game_state;

namespace {

// An arrow with no day beyond it stays in sight, dimmed, and takes no press.
void arrow_enabled(const stage::ObjectPtr& a, bool on) {
  if (!a) return;
  a->set_alpha(on ? 1 : 0.3);
  a->set_mouse_enabled(on);
  a->set_mouse_children(on);
}

}  // namespace

int32_t day_reached(game_state& gs) {
  const int64_t stored = store(gs).whole("levelik", 1);
  // The result may be kLastDay + 1, which campaign_complete takes as the last day won. Clamping in
  // 64 bits before the cast keeps an outsized stored value from wrapping.
  return int32_t(std::clamp<int64_t>(std::max<int64_t>(stored, gs.levelka), 1, kLastDay + 1));
}

bool campaign_complete(game_state& gs) {
  return day_reached(gs) > kLastDay;
}

int32_t last_day_offered(game_state& gs) {
  return std::min(day_reached(gs), kLastDay);
}

int32_t day_in_text(const std::string& t) {
  std::string s = t;
  if (s.rfind("DAY ", 0) == 0) s = s.substr(4);
  // "DAY 12" and "12" both give 12; the three-character limit keeps std::stoi within range.
  if (s.empty() || s.size() > 3) return 0;
  for (char ch : s)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;
  return std::stoi(s);
}

int32_t day_chosen(game_state& gs) {
  // Only a chooser that was opened names a day: the artwork's own "DAY 1" starts nothing.
  auto v = shop_screen(gs);
  if (!v || !v->props().has("day_chooser")) return 0;
  auto lvl = v->child("lvl");
  return lvl && lvl->as_text() ? day_in_text(lvl->as_text()->text()) : 0;
}

void show_day(game_state& gs, int32_t d) {
  auto v = shop_screen(gs);
  if (!v) return;
  const int32_t top = last_day_offered(gs);
  d = std::clamp(d, 1, top);
  if (auto lvl = v->child("lvl"); lvl && lvl->as_text())
    lvl->as_text()->set_text("DAY " + std::to_string(d));
  arrow_enabled(v->child("lvl_prev"), d > 1);
  arrow_enabled(v->child("lvl_next"), d < top);
}

void day_earlier(game_state& gs) {
  if (int32_t d = day_chosen(gs); d > 1) show_day(gs, d - 1);
}

void day_later(game_state& gs) {
  // A 0 means no day is chosen; the upper end is left to the clamp in show_day.
  if (int32_t d = day_chosen(gs); d > 0) show_day(gs, d + 1);
}

void open_day_chooser(game_state& gs) {
  auto v = shop_screen(gs);
  if (!v) return;
  v->props().set("day_chooser", 1.0);
  show_day(gs, gs.levelka);
  shop_control(gs, v->child("lvl_prev"), "day_earlier", day_earlier);
  shop_control(gs, v->child("lvl_next"), "day_later", day_later);
}

}  // namespace meta
