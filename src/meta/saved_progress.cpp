#include "meta/saved_progress.h"

#include "day/economy.h"

namespace meta {

platform::Store& store(day::game_state& gs) {
  if (!gs.so9) gs.so9 = std::make_shared<platform::Store>();
  return *gs.so9;
}

void save_nastavenie(day::game_state& gs) {
  platform::Store& s = store(gs);
  for (auto& f : day::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      s.set(f.name, int(**i));
    else if (auto* b = std::get_if<bool*>(&f.value))
      s.set(f.name, **b);
  }
  s.flush();
}

void load_nastavenie(day::game_state& gs) {
  platform::Store& s = store(gs);
  for (auto& f : day::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      **i = day::whole(double(s.whole(f.name, 0)));
    else if (auto* b = std::get_if<bool*>(&f.value))
      **b = s.flag(f.name, false);
  }
}

void save_levelik(day::game_state& gs, int32_t day) {
  platform::Store& s = store(gs);
  s.set("levelik", int(day));
  s.flush();
}

}  // namespace meta
