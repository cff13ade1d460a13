// The settings parser: any text either parses or is refused with a reason; what parses is
// written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  platform::Settings s;
  std::string why;
  if (!platform::parse_settings(text, &s, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  platform::Settings again;
  if (!platform::parse_settings(platform::format_settings(s), &again, &why) || !(again == s))
    std::abort();
  return 0;
}
