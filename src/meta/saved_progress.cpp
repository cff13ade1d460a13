#include "meta/saved_progress.h"

#include "base/economy.h"

namespace meta {

platform::Store& store(base::game_state& gs) {
  if (!gs.so9) gs.so9 = std::make_shared<platform::Store>();
  return *gs.so9;
}

void save_nastavenie(base::game_state& gs) {
  platform::Store& s = store(gs);
  for (auto& f : base::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      s.set(f.name, int(**i));
    else if (auto* b = std::get_if<bool*>(&f.value))
      s.set(f.name, **b);
  }
  s.flush();
}

void load_nastavenie(base::game_state& gs) {
  platform::Store& s = store(gs);
  for (auto& f : base::economy_fields(gs)) {
    if (auto* i = std::get_if<int32_t*>(&f.value))
      **i = base::whole(double(s.whole(f.name, 0)));
    else if (auto* b = std::get_if<bool*>(&f.value))
      **b = s.flag(f.name, false);
  }
}

void save_levelik(base::game_state& gs, int32_t day) {
  platform::Store& s = store(gs);
  s.set("levelik", int(day));
  s.flush();
}

}  // namespace meta
