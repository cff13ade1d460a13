#pragma once
// The sound device through SDL_mixer: opening it, sounds in the device's own sample format,
// and starting, stopping and setting the volume of one mixer channel. Game-thread only; the
// mixer's own thread only reads what is handed to it here.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mapped_file.h"

namespace platform {

// A sound in the device's format: converted from the game's PCM, decoded from a file, or
// played straight from a file already in that format (`file`, its samples from `file_offset`).
struct DeviceSound {
  std::vector<uint8_t> bytes;
  Mix_Chunk* loaded = nullptr;
  std::shared_ptr<const MappedFile> file;
  size_t file_offset = 0, file_bytes = 0;
  DeviceSound() = default;
  DeviceSound(const DeviceSound&) = delete;
  DeviceSound& operator=(const DeviceSound&) = delete;
  ~DeviceSound() {
    if (loaded) Mix_FreeChunk(loaded);
  }
  const uint8_t* data() const {
    return loaded ? loaded->abuf : file ? file->data() + file_offset : bytes.data();
  }
  size_t size() const { return loaded ? loaded->alen : file ? file_bytes : bytes.size(); }
};

// What one mixer channel is playing: a chunk that starts part-way into a sound.
// The mixer's thread counts the bytes it has mixed from the chunk, repeats included, which is
// how far the channel has played (one device buffer ahead of the speaker). When the channel
// halts or finishes, the mixer lets go of it and says so in `released` (its last touch, made
// under the mixer's lock); only then may the game thread free it. Freed before that, it
// halts its channel first, which lets go of it at once.
struct DevicePlay {
  std::shared_ptr<const DeviceSound> sound;
  Mix_Chunk chunk{};
  std::atomic<uint64_t> mixed_bytes{0};
  std::atomic<bool> released{false};
  int slot = -1;
  int frame_bytes = 4, rate = 44100;
  DevicePlay() = default;
  DevicePlay(const DevicePlay&) = delete;
  DevicePlay& operator=(const DevicePlay&) = delete;
  ~DevicePlay();
  double played_ms() const {
    return double(mixed_bytes.load() / uint64_t(frame_bytes)) * 1000.0 / rate;
  }
  // The mixer has let go of the chunk: the channel has ended.
  bool let_go() const { return released.load(std::memory_order_acquire); }
};

class MixerDevice {
 public:
  // Opens the default device with `channels` mixer channels; null with `why` on failure.
  static std::unique_ptr<MixerDevice> open(int channels, std::string* why);
  ~MixerDevice();

  int rate() const { return rate_; }
  int frame_bytes() const { return frame_bytes_; }
  double length_ms(const DeviceSound& s) const {
    return double(s.size() / size_t(frame_bytes_)) * 1000.0 / rate_;
  }
  // Whether 16-bit PCM of this rate and channel count is already the device's own format.
  bool plays_as_is(int rate, int channels) const {
    return rate == rate_ && channels == channels_ && format_ == AUDIO_S16SYS &&
           SDL_BYTEORDER == SDL_LIL_ENDIAN;
  }

  std::shared_ptr<DeviceSound> convert(const int16_t* samples, size_t sample_count, int rate,
                                       int channels, std::string* why) const;
  std::shared_ptr<DeviceSound> load_file(const std::string& path, std::string* why) const;

  // Starts `sound` on mixer channel `slot` from `start_ms`; plays `plays` times (0 = until
  // halted). Null when the device refuses.
  std::unique_ptr<DevicePlay> play(int slot, std::shared_ptr<const DeviceSound> sound,
                                   double start_ms, int plays, double volume) const;
  void halt(int slot) const;
  void set_volume(int slot, double volume) const;
  bool playing(int slot) const;

 private:
  MixerDevice() = default;
  int rate_ = 44100;
  int frame_bytes_ = 4;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
};

}  // namespace platform
