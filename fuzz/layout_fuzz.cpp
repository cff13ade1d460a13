// The day layout parser, against the game's own art library: a text either gives entries and
// no errors, or errors and no entries, and every error names the file and a line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "art/library.h"
#include "stage/symbol.h"
#include "world/layout_file.h"

namespace {
stage::Library* library = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  library = new stage::Library;
  art::build_library(*library);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  world::Layout l = world::parse_layout(text, "fuzz.txt", library);
  if (!l.errors.empty() && !l.entries.empty()) std::abort();
  for (const auto& e : l.errors)
    if (e.rfind("fuzz.txt:", 0) != 0) std::abort();
  for (const auto& e : l.entries) {
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.rotation)) std::abort();
    if (!e.deco && (e.width < 0 || e.height < 0)) std::abort();
    if (e.deco && !library->has(e.symbol)) std::abort();
  }
  return 0;
}
