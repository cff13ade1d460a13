#include "art/library.h"

namespace art {

void define_hud(stage::Library&) {}

}  // namespace art
