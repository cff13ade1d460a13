/*
 * Fills a new state with its starting values, looks up the day scene's children and passes on
 * messages. Lookups by text end in the stage::Name one, which asks the scene_names memo.
 */
#include "base/game_state.h"

#include <cstdio>

#include "base/economy.h"

namespace base {

game_state::game_state() {
  povodne_nastavenie(*this);
}

stage::ObjectPtr scene_child(const game_state& gs, const stage::Name& name) {
  return gs.scene ? gs.scene_names.child(*gs.scene, name) : nullptr;
}

stage::ObjectPtr scene_child(const game_state& gs, std::string_view name) {
  stage::Name n;
  if (!gs.scene || !stage::Name::find(name, n)) return nullptr;  // nothing was ever called that
  return scene_child(gs, n);
}

stage::ObjectPtr scene_child(const game_state& gs, const char* name) {
  return scene_child(gs, std::string_view(name));
}

stage::ObjectPtr scene_child(const game_state& gs, const std::string& name) {
  return scene_child(gs, std::string_view(name));
}

void report(const game_state& gs, const std::string& message) {
  // Calling an empty std::function would throw, so an unset log falls back to stderr.
  if (gs.log)
    gs.log(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace base
