#include "art/library.h"

namespace art {

void define_demo(stage::Library&) {}

}  // namespace art
