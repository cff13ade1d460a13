#pragma once
// 16-bit PCM WAV files, the form every sound of the game is written in: the effects and tracks
// of --render-sounds and the music kept in the data folder.
#include <cstdint>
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

}  // namespace sound
