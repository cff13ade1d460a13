#include "base/game_state.h"

#include <cstdio>

#include "base/economy.h"

namespace base {

game_state::game_state() {
  povodne_nastavenie(*this);
}

stage::ObjectPtr scene_child(const game_state& gs, std::string_view name) {
  return gs.scene ? gs.scene->child(name) : nullptr;
}

void report(const game_state& gs, const std::string& message) {
  if (gs.log)
    gs.log(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace base
