#include "sound/wav.h"

#include <algorithm>
#include <cstdio>

namespace sound {

bool write_wav(const std::string& path, int rate, int channels,
               const std::vector<int16_t>& samples) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  uint32_t data = uint32_t(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  // Little-endian on every machine, a block at a time: a long track needs no second copy.
  uint8_t block[8192];
  for (size_t at = 0; at < samples.size();) {
    size_t n = std::min(samples.size() - at, sizeof block / 2);
    for (size_t i = 0; i < n; ++i) {
      auto v = uint16_t(samples[at + i]);
      block[2 * i] = uint8_t(v), block[2 * i + 1] = uint8_t(v >> 8);
    }
    std::fwrite(block, 1, 2 * n, f);
    at += n;
  }
  bool ok = std::ferror(f) == 0;
  ok = std::fflush(f) == 0 && ok;
  return std::fclose(f) == 0 && ok;
}

}  // namespace sound
