#include "art/library.h"

namespace art {

void define_scenery(stage::Library&) {}

}  // namespace art
