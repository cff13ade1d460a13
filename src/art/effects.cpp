#include "art/library.h"

namespace art {

void define_effects(stage::Library&) {}

}  // namespace art
