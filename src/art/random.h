#pragma once
// The art draws its irregularity from the same generator as the sounds.
#include "stage/random.h"

namespace art {

using stage::Random;

}  // namespace art
