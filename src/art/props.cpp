#include "art/library.h"

namespace art {

void define_props(stage::Library&) {}

}  // namespace art
