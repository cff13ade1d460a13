// The saved-data decoder. The first byte picks the mode: the bytes as a whole file, or the
// bytes as the value lines of a file given a correct header and check line, so that the
// fuzzer reaches the line parser instead of stopping at the check. Whatever decodes must
// survive an encode and decode unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store_format.h"

namespace {

uint32_t fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::string with_check_line(const std::string& lines) {
  std::string text = "holdout-store 1\n" + lines;
  if (!lines.empty() && lines.back() != '\n') text += '\n';
  size_t count = 0;
  for (size_t i = 16; i < text.size(); ++i) count += text[i] == '\n';
  char end[64];
  std::snprintf(end, sizeof end, "end %zu %08x\n", count, fnv1a(text));
  return text + end;
}

void round_trip(const platform::StoreValues& values) {
  std::string once = platform::encode_store(values);
  std::string why;
  auto back = platform::decode_store(once, &why);
  if (!back || *back != values) std::abort();
  if (platform::encode_store(*back) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text = data[0] & 1 ? with_check_line(body) : body;
  std::string why;
  if (auto values = platform::decode_store(text, &why)) round_trip(*values);
  return 0;
}
