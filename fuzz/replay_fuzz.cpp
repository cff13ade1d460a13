// The recording reader: any bytes end (no hang, no crash, no endless play), and a recording
// that reads keeps the bounds a replay relies on: inputs in order and never after the end,
// fingerprints at every hundredth frame without a gap, the end before the next one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto r = app::parse_recording(text, "fuzz.rec", &why);
  if (!r) {
    if (why.rfind("fuzz.rec:", 0) != 0) std::abort();
    return 0;
  }
  for (size_t i = 0; i < r->hashes.size(); ++i)
    if (r->hashes[i].first != (i + 1) * 100) std::abort();
  const uint64_t next = (r->hashes.size() + 1) * 100;
  if (r->end_frame >= next) std::abort();
  for (size_t i = 0; i < r->inputs.size(); ++i) {
    if (i > 0 && r->inputs[i].frame < r->inputs[i - 1].frame) std::abort();
    if (r->inputs[i].frame > r->end_frame) std::abort();
  }
  if (r->day && (*r->day < 1 || *r->day > 40)) std::abort();
  return 0;
}
