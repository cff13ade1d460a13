/*
 * Makes pictures from the library and falls back to an empty named one, so callers can go on
 * without a library.
 */
#include "world/pictures.h"

#include <algorithm>

namespace world {

stage::ObjectPtr make_picture(base::game_state& gs, const std::string& symbol) {
  if (gs.library) {
    if (auto c = gs.library->make(symbol)) return c;
  }
  // insert succeeds only for a new symbol, so repeated requests report it once.
  if (gs.missing_pictures.insert(symbol).second) base::report(gs, "missing picture " + symbol);
  return stage::DisplayObject::make(symbol);
}

stage::ObjectPtr empty_picture() {
  return stage::DisplayObject::make();
}

void show_frame(const stage::ObjectPtr& pic, int frame) {
  if (auto* c = pic ? pic->as_clip() : nullptr) c->goto_and_stop(std::max(frame, 1));
}

}  // namespace world
