#pragma once
// 16-bit PCM WAV files, the form every sound of the game is written in: the effects and tracks
// of --render-sounds and the music kept in the data folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/sounds.h"

namespace sound {

// Writes `samples` (interleaved when channels > 1) as a WAV file at `rate` frames a second.
// False when the file cannot be written in full.
bool write_wav(const std::string& path, int rate, int channels,
               const std::vector<int16_t>& samples);

inline bool write_wav(const std::string& path, const Pcm& pcm) {
  return write_wav(path, pcm.rate, pcm.channels, pcm.samples);
}

// The same file written a piece at a time, for a track too long to hold whole: the header
// (which holds the length, so `samples` is known up front), then the samples in order.
class WavWriter {
 public:
  WavWriter(const std::string& path, int rate, int channels, size_t samples);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool is_open() const { return f_ != nullptr; }
  void write(const int16_t* samples, size_t n);
  // Closes the file: true when it could be opened and every write went through, and exactly
  // `samples` were written.
  bool finish();

 private:
  std::FILE* f_ = nullptr;
  size_t want_ = 0, written_ = 0;
};

}  // namespace sound
