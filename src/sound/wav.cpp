/*
 * Puts out a 44-byte header, then the samples. The header's sizes come from the count promised to
 * the constructor and are not revisited, so finish() compares that promise with what write()
 * counted.
 */
#include "sound/wav.h"

#include <algorithm>

namespace sound {

WavWriter::WavWriter(const std::string& path, int rate, int channels, size_t samples)
    : f_(std::fopen(path.c_str(), "wb")), want_(samples) {
  if (!f_) return;
  auto u32 = [&](uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f_);
  };
  auto u16 = [&](uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f_);
  };
  uint32_t data = uint32_t(samples * 2);
  std::fwrite("RIFF", 1, 4, f_);
  // This size leaves out the 8 bytes of the tag and itself: 1000 samples give 2000 data bytes,
  // 2036 here, 2044 in the file.
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f_);
  u32(16);
  u16(1);  // PCM
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f_);
  u32(data);
}

WavWriter::~WavWriter() {
  if (f_) std::fclose(f_);
}

void WavWriter::write(const int16_t* samples, size_t n) {
  written_ += n;
  if (!f_) return;
  // Little-endian on every machine, a block at a time.
  uint8_t block[8192];
  for (size_t at = 0; at < n;) {
    size_t k = std::min(n - at, sizeof block / 2);
    for (size_t i = 0; i < k; ++i) {
      // As unsigned, -2 is 0xFFFE and goes out as FE, FF.
      auto v = uint16_t(samples[at + i]);
      block[2 * i] = uint8_t(v), block[2 * i + 1] = uint8_t(v >> 8);
    }
    std::fwrite(block, 1, 2 * k, f_);
    at += k;
  }
}

bool WavWriter::finish() {
  if (!f_) return false;
  bool ok = std::ferror(f_) == 0 && written_ == want_;
  // The call stands left of && so that flush and close run even after a failure.
  ok = std::fflush(f_) == 0 && ok;
  ok = std::fclose(f_) == 0 && ok;
  // Keeps the destructor from closing the stream again.
  f_ = nullptr;
  return ok;
}

bool write_wav(const std::string& path, int rate, int channels,
               const std::vector<int16_t>& samples) {
  WavWriter w(path, rate, channels, samples.size());
  w.write(samples.data(), samples.size());
  return w.finish();
}

}  // namespace sound
