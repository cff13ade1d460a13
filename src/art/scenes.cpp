#include "art/library.h"

namespace art {

void define_scenes(stage::Library&) {}

}  // namespace art
