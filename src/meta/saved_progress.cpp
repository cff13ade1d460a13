#include "meta/saved_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/economy.h"
#include "meta/notice_line.h"

namespace meta {

namespace {

constexpr int kScoreSlots = 24;

std::string slot(int i) {
  return "skore" + std::to_string(i);
}

// A stored value as the player would read it in the file.
std::string value_text(const platform::StoreValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", *d);
    return buf;
  }
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return platform::quote(std::get<std::string>(v));
}

constexpr int64_t kLastStoredDay = 41;  // the one after the last: the day set-up makes it 30

// The first menu entry takes the stored day as it is, but a day the game cannot stand on
// (below 1, past the one after the last, or no whole number at all) is a damaged value: the
// day is brought into 1..41 and `damaged` says what was found. An absent day is day 1.
int32_t stored_day(const platform::Store& s, std::string& damaged) {
  const platform::StoreValue* v = s.raw("levelik");
  if (!v) return 1;
  double d = std::numeric_limits<double>::quiet_NaN();
  if (auto* i = std::get_if<int64_t>(v)) d = double(*i);
  if (auto* r = std::get_if<double>(v)) d = *r;
  if (d >= 1 && d <= double(kLastStoredDay) && d == std::trunc(d)) return int32_t(d);
  const int32_t day = std::isnan(d) || d < 1 ? 1 : d > double(kLastStoredDay) ? 41 : int32_t(d);
  damaged = "the day reached (levelik " + value_text(*v) +
            ") is out of range; kept the rest of the progress on day " + std::to_string(day);
  return day;
}

}  // namespace

platform::Store& store(base::game_state& gs) {
  if (!gs.so9) gs.so9 = std::make_shared<platform::Store>();
  return *gs.so9;
}

void flush_store(base::game_state& gs) {
  store(gs).flush();
  tell_store_notice(gs);
}

void tell_store_notice(base::game_state& gs) {
  std::string notice = store(gs).take_notice();
  if (notice.empty() || !gs.stage) return;
  auto field = put_notice_line(*gs.stage, {"store_notice", notice, 0xFFE7A8, 760, 24, 400, 462});
  stage::TweenOptions later;
  later.delay = 8;
  gs.stage->tweens().fade_out(field, 1, later);
}

namespace {

void write_economy(base::game_state& gs) {
  platform::Store& s = store(gs);
  base::clamp_economy(gs);  // nothing out of its range reaches the file
  for (auto& f : base::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      s.set(f.name, int(**i));
    else if (auto* b = std::get_if<bool*>(&f.value))
      s.set(f.name, **b);
  }
}

}  // namespace

void save_nastavenie(base::game_state& gs) {
  write_economy(gs);
  flush_store(gs);
}

// The stored day is the highest day reached: playing an earlier day again (the shop's day
// chooser) never takes progress away.
void keep_highest_day(platform::Store& s, int32_t day) {
  s.set("levelik", int(std::max<int64_t>(s.whole("levelik", 1), day)));
}

void save_won_day(base::game_state& gs, int32_t day) {
  write_economy(gs);
  keep_highest_day(store(gs), day);
  flush_store(gs);
}

void load_nastavenie(base::game_state& gs) {
  platform::Store& s = store(gs);
  for (auto& f : base::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      // A tampered or damaged value is brought into the field's range; an absent one is 0.
      **i = s.has(f.name) ? base::bounded(f.range, s.num(f.name, 0)) : 0;
    else if (auto* b = std::get_if<bool*>(&f.value))
      **b = s.flag(f.name, false);
  }
}

void save_levelik(base::game_state& gs, int32_t day) {
  keep_highest_day(store(gs), day);
  flush_store(gs);
}

void store_start_up(base::game_state& gs) {
  // 1. The store "tank".
  platform::Store& s = store(gs);
  // 2. A first run: the progress and settings keys, then the starting economy.
  if (!s.has_data()) {
    s.set("levelik", 1);
    for (int i = 1; i <= kScoreSlots; ++i) s.set(slot(i), 0);
    s.set("kvalita", "low");
    s.set("hudba", 1);
    s.set("efekty", 1);
    save_nastavenie(gs);  // one write with the keys above
  }
  // 3., 4. The first entry since launch takes the stored day and economy.
  if (gs.prve_spustenie) {
    std::string damaged;
    gs.levelka = stored_day(s, damaged);
    load_nastavenie(gs);
    if (!damaged.empty()) s.report_damage(damaged);
  }
  gs.prve_spustenie = false;
  // 5. Until day 1 is won, every entry starts the economy afresh; day 1 chosen again later in
  // the shop keeps what was earned since; not over a damaged store, whose day 1 is a guess:
  // its economy is the progress that was kept.
  if (gs.levelka == 1 && s.whole("levelik", 1) <= 1 && !s.damaged()) {
    base::povodne_nastavenie(gs);
    save_nastavenie(gs);
    load_nastavenie(gs);
  }
  tell_store_notice(gs);
}

int32_t spocitaj_skore(base::game_state& gs) {
  platform::Store& s = store(gs);
  int64_t total = 0;
  for (int i = 1; i <= kScoreSlots; ++i) total += s.whole(slot(i), 0);
  gs.celkove_skore = base::whole(double(total));
  return gs.celkove_skore;
}

std::string skore_text(int32_t total) {
  return "score total:\n" + std::to_string(total);
}

std::string progress_text(int32_t days_won, int32_t earned) {
  return std::to_string(days_won) + (days_won == 1 ? " DAY WON\n$" : " DAYS WON\n$") +
         base::with_thousands(earned) + " EARNED";
}

int32_t days_won(int32_t levelka) {
  return std::clamp(levelka - 1, 0, 40);
}

void volumes_from_store(base::game_state& gs) {
  platform::Store& s = store(gs);
  gs.transform1 = s.num("hudba", 0);
  gs.transform2 = s.num("efekty", 0);
  gs.transform3 = 0.3 * gs.transform2;
}

void reset_progress(base::game_state& gs) {
  platform::Store& s = store(gs);
  // 1.
  for (int i = 1; i <= kScoreSlots; ++i) s.set(slot(i), 0);
  s.set("levelik", 1);
  s.set("sekunda2", 0);
  s.set("minuta2", 0);
  // 2. (the keys above reach the file with the economy's, in one write)
  spocitaj_skore(gs);
  // 3. The day's clock.
  gs.levelka = 1;
  gs.sekundy = 0;
  gs.minuty = 0;
  // 4.
  base::povodne_nastavenie(gs);
  save_nastavenie(gs);
}

void reset_progress_money(base::game_state& gs) {
  gs.peniaze = 0;
  platform::Store& s = store(gs);
  s.set("peniaze", 0);
  flush_store(gs);
}

}  // namespace meta
