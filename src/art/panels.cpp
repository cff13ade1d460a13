#include "art/library.h"

namespace art {

void define_panels(stage::Library&) {}

}  // namespace art
