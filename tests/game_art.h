#pragma once
// The game's own art library, built once per test binary and shared by its tests.
#include "art/library.h"
#include "stage/symbol.h"

namespace testart {

inline const stage::Library& library() {
  static const stage::Library lib = [] {
    stage::Library l;
    art::build_library(l);
    return l;
  }();
  return lib;
}

}  // namespace testart
