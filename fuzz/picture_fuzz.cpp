// The picture decoder: any bytes end (no hang, no crash), and a picture that decodes is
// within the size limit and has all its pixels.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::string why;
  auto pic = platform::decode_picture(bytes, 256, &why);
  if (!pic) return 0;
  if (pic->width <= 0 || pic->height <= 0 || pic->width > 256 || pic->height > 256) std::abort();
  if (pic->rgba.size() != size_t(pic->width) * size_t(pic->height) * 4) std::abort();
  return 0;
}
