/*
 * Plays named sounds through a fixed set of mixer slots and keeps the same books when there is no
 * device. A play becomes a channel, which `begin` puts into a slot from `take_slot`, or which is
 * parked in `waiting_` until its expected sound is added. Ends are noticed lazily: `poll` and the
 * channel's own queries go through `check_ended`, which asks the device or compares the clock, and
 * `finish` then empties the slot. A null `owner_` marks a finished channel, which from then on
 * answers from its stored final position.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/mixer_device.h"

namespace platform {

namespace {

bool is_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Length of a WAV file without a device (for the silent backend's positions).
double wav_length_ms(const std::string& path) {
  SDL_AudioSpec wav_format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav_format, &buf, &len)) return -1;
  SDL_FreeWAV(buf);
  double frame = double(SDL_AUDIO_BITSIZE(wav_format.format) / 8) * wav_format.channels;
  // Whole frames only: 176400 bytes of 16-bit stereo at 44100 Hz are 44100 frames, so 1000 ms. The
  // -1 tells `add_sound` to fall back on the samples it was given.
  return frame > 0 && wav_format.freq > 0 ? std::floor(len / frame) * 1000.0 / wav_format.freq : -1;
}

}  // namespace

// --- Channel

Channel::~Channel() = default;

// The value is stored even when the channel is waiting, since `begin` reads it later. The end
// check comes first because an ended channel's slot must not be adjusted on its behalf.
void Channel::set_volume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (owner_ && !owner_->check_ended(*this)) owner_->apply_volume(*this);
}

// Each repeat covers only the part from the offset to the end. With length 1000, offset 200 and 2
// plays, 1000 ms elapsed gives 200 + (1000 mod 800) = 400; from 1600 ms on the answer stays 1000.
double Channel::position_at(double now) const {
  if (waiting_) return offset_ms_;
  double seg = length_ms_ - offset_ms_;
  if (seg <= 0) return length_ms_;
  double elapsed =
      device_play_ ? device_play_->played_ms() : std::max(0.0, (now - start_time_) * 1000.0);
  if (plays_ > 0 && elapsed >= plays_ * seg) return length_ms_;
  return offset_ms_ + std::fmod(elapsed, seg);
}

// The cast is needed because asking can finish the channel: `check_ended` may clear the owner and
// set the final position, which is then the answer.
double Channel::position() const {
  auto* self = const_cast<Channel*>(this);
  if (owner_ && !owner_->check_ended(*self)) return position_at(owner_->now());
  return final_position_;
}

// A waiting channel counts as playing, because it has an owner and `check_ended` never ends it.
bool Channel::playing() const {
  auto* self = const_cast<Channel*>(this);
  return owner_ && !owner_->check_ended(*self);
}

void Channel::stop() {
  if (owner_ && !owner_->check_ended(*this)) owner_->stop_channel(*this);
}

// --- Audio

Audio::Audio(const AudioOptions& options, ClockFn clock, Log log)
    : clock_(std::move(clock)),
      log_(log ? std::move(log) : no_log()),
      override_dir_(options.override_dir) {
  // Sized before the mute check: the silent bookkeeping uses the slots too.
  slots_.resize(kChannels);
  if (options.mute) return;
  std::string why;
  device_ = MixerDevice::open(kChannels, &why);
  if (!device_) log_("no sound device (" + why + "); the game plays silently");
}

// Callers may still hold channels after this, so every one loses its `owner_` here and later calls
// on it don't reach a destroyed object. Waiting channels have no slot and need the second loop.
Audio::~Audio() {
  for (auto& c : slots_) {
    if (c) stop_channel(*c);
  }
  for (auto& [name, list] : waiting_)
    for (auto& c : list) finish(*c, c->offset_ms_);
}

void Audio::expect_sound(const std::string& name) {
  // The empty list is itself the mark that `play` looks for; asking again keeps the channels
  // already queued.
  if (!has_sound(name)) waiting_[name];
}

double Audio::length_ms(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? 0 : it->second.length_ms;
}

// Names with a leading dot or a slash are refused, so the path stays directly inside the folder. A
// .wav wins over an .ogg of the same name.
std::string Audio::override_file(const std::string& name) const {
  if (override_dir_.empty() || name.empty() || name[0] == '.' ||
      name.find_first_of("/\\") != std::string::npos) {
    return {};
  }
  for (const char* ext : {".wav", ".ogg"}) {
    std::string p = override_dir_ + "/" + name + ext;
    if (is_file(p)) return p;
  }
  return {};
}

bool Audio::add_sound(const std::string& name, const int16_t* samples, size_t sample_count,
                      int rate, int channels) {
  if (channels != 1 && channels != 2) channels = 1;
  if (rate <= 0 || (!samples && sample_count)) {
    log_("sound \"" + name + "\" has no usable samples");
    return false;
  }
  Sound s;
  // The integer division drops an incomplete frame: 5 stereo values count as 2 frames.
  s.length_ms = double(sample_count / size_t(channels)) * 1000.0 / rate;
  std::string file = override_file(name);
  if (!file.empty()) {
    std::string why;
    if (device_) {
      if (auto d = device_->load_file(file, &why)) {
        s.device = d;
        s.length_ms = device_->length_ms(*d);
        sounds_[name] = std::move(s);
        return start_waiting(name);
      }
      // A file that fails to load is not fatal: the given samples are used below.
      log_("sound file " + file + " not used: " + why);
    } else if (double len = wav_length_ms(file); len >= 0) {
      s.length_ms = len;
      sounds_[name] = std::move(s);
      return start_waiting(name);
    }
  }
  if (device_) {
    std::string why;
    s.device = device_->convert(samples, sample_count, rate, channels, &why);
    if (!s.device) {
      log_("sound \"" + name + "\" not converted: " + why);
      return false;
    }
    s.length_ms = device_->length_ms(*s.device);
  }
  sounds_[name] = std::move(s);
  return start_waiting(name);
}

// Real zeros are built only when a device must play them or an override may replace them; a rate
// of 0 or less is passed on so that `add_sound` refuses it.
bool Audio::add_silence(const std::string& name, size_t frames, int rate, int channels) {
  if (device_ || rate <= 0 || !override_file(name).empty()) {
    std::vector<int16_t> zeros(frames * size_t(channels == 2 ? 2 : 1), 0);
    return add_sound(name, zeros, rate, channels);
  }
  Sound s;
  s.length_ms = double(frames) * 1000.0 / rate;
  sounds_[name] = std::move(s);
  return start_waiting(name);
}

bool Audio::add_sound_file(const std::string& name, const std::string& path, size_t offset,
                           size_t frames, int rate, int channels) {
  if (channels != 1 && channels != 2) channels = 1;
  const size_t bytes = frames * size_t(channels) * 2;
  if (override_file(name).empty()) {
    if (!device_) return add_silence(name, frames, rate, channels);  // only its length counts
    if (device_->plays_as_is(rate, channels)) {
      std::string why;
      auto file = MappedFile::open(path, &why);
      // A file too short for the stated range isn't mapped; it falls through to the read below,
      // which fails and registers silence.
      if (file && file->size() >= offset + bytes && rate > 0) {
        auto d = std::make_shared<DeviceSound>();
        d->file = std::move(file);
        d->file_offset = offset, d->file_bytes = bytes;
        Sound s;
        s.length_ms = device_->length_ms(*d);
        s.device = std::move(d);
        sounds_[name] = std::move(s);
        return start_waiting(name);
      }
      if (!file) log_("sound \"" + name + "\" not played from its file: " + why);
    }
  }
  // Read whole and converted (or replaced by an override file): the samples go once converted.
  std::vector<int16_t> samples(frames * size_t(channels));
  FILE* f = std::fopen(path.c_str(), "rb");
  bool ok = f && std::fseek(f, long(offset), SEEK_SET) == 0 &&
            std::fread(samples.data(), 1, bytes, f) == bytes;
  if (f) std::fclose(f);
  if (!ok) {
    log_("sound \"" + name + "\" cannot be read from " + path);
    // Silence of the same length keeps positions and ends as they would have been.
    return add_silence(name, frames, rate, channels);
  }
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN)
    for (int16_t& v : samples) v = int16_t(SDL_Swap16(uint16_t(v)));
  return add_sound(name, samples, rate, channels);
}

bool Audio::start_waiting(const std::string& name) {
  auto w = waiting_.find(name);
  if (w == waiting_.end()) return true;
  // The list is taken out and its entry erased before anything starts; from here on `play` finds
  // the sound itself.
  auto list = std::move(w->second);
  waiting_.erase(w);
  for (auto& c : list) {
    if (!c->owner_) continue;  // stopped while it waited
    c->waiting_ = false;
    // The clock restarts now, so time spent waiting doesn't count as time played.
    c->start_time_ = now();
    begin(c, sounds_[name]);
  }
  return true;
}

ChannelPtr Audio::play(const std::string& name, double start_ms, int loops, double volume,
                       SoundRole role) {
  ChannelPtr c(new Channel());
  c->sound_ = name;
  c->role_ = role;
  c->volume_ = std::clamp(volume, 0.0, 1.0);
  // 0 and 1 give one play, 3 gives three, and 999 or more is stored as 0, meaning no end.
  c->plays_ = loops >= kForever ? 0 : std::max(loops, 1);
  c->start_time_ = now();
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    if (auto w = waiting_.find(name); w != waiting_.end()) {
      c->owner_ = this;
      c->waiting_ = true;
      // Only the lower bound can be applied while the length is unknown; `begin` applies the upper
      // one.
      c->offset_ms_ = c->final_position_ = std::max(0.0, start_ms);
      w->second.push_back(c);
      return c;
    }
    log_("no sound named \"" + name + "\"");
    return c;
  }
  c->offset_ms_ = start_ms;
  begin(c, it->second);
  return c;
}

// Starts `c` from its offset; it has already finished when the offset is at or past the end.
void Audio::begin(const ChannelPtr& c, const Sound& sound) {
  // Set up as finished at the sound's end first, so that each early return below leaves a finished
  // channel. The owner and slot are given only once the start has succeeded.
  c->owner_ = nullptr;
  c->length_ms_ = sound.length_ms;
  c->offset_ms_ = std::clamp(c->offset_ms_, 0.0, c->length_ms_);
  c->final_position_ = c->length_ms_;
  if (c->offset_ms_ >= c->length_ms_) return;

  // Ended sounds give up their slots first; otherwise `take_slot` could stop a live sound while a
  // finished one still held a place.
  poll();
  int slot = take_slot(c->role_);
  if (device_) {
    c->device_play_ =
        device_->play(slot, sound.device, c->offset_ms_, c->plays_, c->volume_ * global_volume_);
    if (!c->device_play_) {
      log_("sound \"" + c->sound_ + "\" could not start: " + Mix_GetError());
      return;
    }
  }
  c->owner_ = this;
  c->slot_ = slot;
  c->serial_ = ++serial_;
  slots_[size_t(slot)] = c;
}

// Music searches slots 0 to 3, effects 4 to 31. With none free, the lowest serial, the earliest
// start, is stopped.
int Audio::take_slot(SoundRole role) {
  int first = role == SoundRole::music ? 0 : kMusicChannels;
  int last = role == SoundRole::music ? kMusicChannels : kChannels;
  int oldest = first;
  for (int i = first; i < last; ++i) {
    if (!slots_[size_t(i)]) return i;
    if (slots_[size_t(i)]->serial_ < slots_[size_t(oldest)]->serial_) oldest = i;
  }
  stop_channel(*slots_[size_t(oldest)]);
  return oldest;
}

bool Audio::check_ended(Channel& c) {
  return check_ended(c, device_ ? 0.0 : now());
}

bool Audio::check_ended(Channel& c, double t) {
  // A waiting channel's length is still 0, so the tests below would not fit it.
  if (c.waiting_) return false;
  bool ended;
  if (device_) {
    // Ended once the mixer has let go of the chunk: then it may be freed.
    ended = c.device_play_ ? c.device_play_->let_go() : !device_->playing(c.slot_);
  } else {
    double seg = c.length_ms_ - c.offset_ms_;
    // Three plays of a 1000 ms sound from offset 200 end after 2400 ms; `plays_` of 0 never ends
    // by itself.
    ended = c.plays_ > 0 && (t - c.start_time_) * 1000.0 >= c.plays_ * seg;
  }
  if (ended) finish(c, c.length_ms_);
  return ended;
}

void Audio::finish(Channel& c, double position) {
  c.final_position_ = position;
  if (c.slot_ >= 0 && slots_[size_t(c.slot_)].get() == &c) {
    auto keep = std::move(slots_[size_t(c.slot_)]);  // c lives until the end of this call
    c.owner_ = nullptr;
    c.device_play_.reset();
    // `c` must not be touched after this block, as `keep` may have held its last reference.
    return;
  }
  c.owner_ = nullptr;
  c.device_play_.reset();
}

void Audio::stop_channel(Channel& c) {
  if (c.waiting_) {  // it stays in its list until the sound comes, as a stopped channel
    finish(c, c.offset_ms_);
    return;
  }
  // Read before `finish`, which drops the device play that measures it.
  double pos = c.position_at(now());
  if (device_ && c.slot_ >= 0) device_->halt(c.slot_);
  finish(c, pos);
}

void Audio::apply_volume(const Channel& c) {
  // The device gets the product, 0.5 * 0.4 = 0.2, while the channel keeps its own 0.5 for later
  // global changes.
  if (device_ && !c.waiting_) device_->set_volume(c.slot_, c.volume_ * global_volume_);
}

void Audio::set_global_volume(double v) {
  global_volume_ = std::clamp(v, 0.0, 1.0);
  for (auto& c : slots_) {
    if (c) apply_volume(*c);
  }
}

void Audio::poll() {
  // The clock is read once, and only when a silent mixer's channel needs it: a device says
  // itself when a sound has ended.
  double t = 0;
  bool have_t = device_ != nullptr;
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A copy of the pointer, because `check_ended` may empty the slot during the pass.
    if (auto c = slots_[i]) {
      if (!have_t) t = now(), have_t = true;
      check_ended(*c, t);
    }
  }
}

// Sounds that ended since the last check still count, and waiting channels don't, having no slot.
int Audio::busy_channels() const {
  return int(std::count_if(slots_.begin(), slots_.end(),
                           [](const ChannelPtr& c) { return c != nullptr; }));
}

}  // namespace platform
