#include "art/library.h"

namespace art {

void define_vehicles(stage::Library&) {}

}  // namespace art
