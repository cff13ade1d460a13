/*
 * Puts the stored drawing quality on the stage: without a stage it does nothing, and without `so9`
 * it takes low.
 */
#include "base/drawing_quality.h"

namespace base {

stage::Stage::Quality quality_named(const std::string& name) {
  using Q = stage::Stage::Quality;
  return name == "high" ? Q::high : name == "middle" ? Q::middle : Q::low;
}

void apply_stored_quality(game_state& gs) {
  if (!gs.stage) return;
  gs.stage->set_quality(quality_named(gs.so9 ? gs.so9->text("kvalita", "low") : "low"));
}

}  // namespace base
