#include "art/library.h"

namespace art {

void define_figures(stage::Library&) {}

}  // namespace art
