#pragma once
// Sound playback: sounds by name, played from a start offset with a loop count and a volume,
// each play giving a channel whose volume can be set, whose position can be read and which
// can be stopped; a global volume.
//
// Loop counts: 0 or 1 plays once, n > 1 plays n times, 999 (or more) repeats until stopped.
// Every repeat starts again at the start offset. A channel's position is in milliseconds from
// the sound's beginning: with a device it counts the bytes the mixer has played from it, and
// without one it is measured on the services' clock from the moment of play. When the sound
// ends the channel stops at the sound's end; stop() freezes the position where it was.
//
// A sound that is still being made (expect_sound) can be played already: its channel waits at
// its start offset, keeps its volume, can be stopped, and starts when the sound is added.
//
// There are 32 mixer channels: 4 for music, 28 for effects. A play takes a free channel of
// its role; when all are busy, the oldest sound of that role is stopped and its channel
// reused, so an effect never cuts a music track off.
//
// Without a device (none found, or --mute) the same bookkeeping runs silently: channels,
// positions, ends and volumes behave the same, only nothing is heard. Headless runs should be
// muted: their virtual clock does not move with a real device's playback.
//
// SDL_mixer has one device per process: keep at most one unmuted Audio at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/wall_clock.h"

namespace platform {

class Audio;
class MixerDevice;
struct DeviceSound;
struct DevicePlay;

enum class SoundRole { effect, music };

class Channel {
 public:
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  const std::string& sound() const { return sound_; }
  SoundRole role() const { return role_; }
  double volume() const { return volume_; }
  // The volume of this channel (0..1), times the global volume.
  void set_volume(double v);
  // Milliseconds from the beginning of the sound.
  double position() const;
  bool playing() const;
  void stop();

 private:
  friend class Audio;
  Channel() = default;
  double position_at(double now) const;

  Audio* owner_ = nullptr;  // null once finished or stopped
  bool waiting_ = false;    // played before its sound was added
  int slot_ = -1;
  uint64_t serial_ = 0;
  std::string sound_;
  SoundRole role_ = SoundRole::effect;
  double volume_ = 1;
  double start_time_ = 0;  // clock seconds at play
  double offset_ms_ = 0, length_ms_ = 0;
  int plays_ = 1;  // 0 = until stopped
  mutable double final_position_ = 0;
  std::unique_ptr<DevicePlay> device_play_;
};

using ChannelPtr = std::shared_ptr<Channel>;

struct AudioOptions {
  bool mute = false;         // no device: play silently
  std::string override_dir;  // <dir>/<name>.wav or .ogg replaces a sound of that name
};

class Audio {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kMusicChannels = 4;  // mixer channels 0..3
  static constexpr int kForever = 999;

  // Opens the device unless muted; falls back to silence (and logs why) when there is none.
  Audio(const AudioOptions& options, ClockFn clock, Log log = no_log());
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool silent() const { return device_ == nullptr; }

  // Registers (or replaces) a sound from 16-bit PCM: `sample_count` values, interleaved when
  // `channels` is 2, at `rate` frames per second. A file of the same name in the override
  // folder is used instead when it loads.
  bool add_sound(const std::string& name, const int16_t* samples, size_t sample_count, int rate,
                 int channels);
  bool add_sound(const std::string& name, const std::vector<int16_t>& samples, int rate,
                 int channels) {
    return add_sound(name, samples.data(), samples.size(), rate, channels);
  }
  // Registers `frames` frames of silence; without a device only the length is kept.
  bool add_silence(const std::string& name, size_t frames, int rate, int channels);
  // Registers a sound kept in a file as `frames` frames of little-endian 16-bit PCM from byte
  // `offset` on (a WAV file's samples). Where that is the device's format the sound plays
  // straight from the file, never held whole in memory; otherwise it is read and converted.
  bool add_sound_file(const std::string& name, const std::string& path, size_t offset,
                      size_t frames, int rate, int channels);
  bool has_sound(const std::string& name) const { return sounds_.count(name) != 0; }
  // A sound that will be added later: plays of it wait for it instead of ending at once.
  void expect_sound(const std::string& name);
  double length_ms(const std::string& name) const;

  // Never null: an unknown sound, or an offset at or past the end, gives a channel that has
  // already finished.
  ChannelPtr play(const std::string& name, double start_ms = 0, int loops = 0, double volume = 1,
                  SoundRole role = SoundRole::effect);

  double global_volume() const { return global_volume_; }
  void set_global_volume(double v);

  // Frees the channels of sounds that have ended. Call once per pass of the shell's loop.
  void poll();
  int busy_channels() const;

 private:
  friend class Channel;
  struct Sound {
    double length_ms = 0;
    std::shared_ptr<const DeviceSound> device;
  };
  bool check_ended(Channel& c);              // true (and the slot freed) when c has ended
  bool check_ended(Channel& c, double now);  // the same, at a clock reading already taken
  void finish(Channel& c, double position);
  void stop_channel(Channel& c);
  void apply_volume(const Channel& c);
  void begin(const ChannelPtr& c, const Sound& sound);
  bool start_waiting(const std::string& name);
  int take_slot(SoundRole role);
  std::string override_file(const std::string& name) const;
  double now() const { return clock_(); }

  std::unique_ptr<MixerDevice> device_;  // destroyed last
  ClockFn clock_;
  Log log_;
  std::string override_dir_;
  std::map<std::string, Sound> sounds_;
  std::vector<std::shared_ptr<Channel>> slots_;
  std::map<std::string, std::vector<ChannelPtr>> waiting_;  // by the expected sound's name
  uint64_t serial_ = 0;
  double global_volume_ = 1;
};

}  // namespace platform
