#include "platform/mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Runs on the mixer's thread for every stretch of a channel it mixes.
void count_mixed(int, void*, int len, void* play) {
  static_cast<DevicePlay*>(play)->mixed_bytes.fetch_add(uint64_t(len));
}

// Runs under the mixer's lock when the channel halts or finishes (on whichever thread made it
// so); the mixer drops the effect with it and never reads the play again.
void let_go(int, void* play) {
  static_cast<DevicePlay*>(play)->released.store(true, std::memory_order_release);
}

}  // namespace

DevicePlay::~DevicePlay() {
  if (slot >= 0 && !let_go()) Mix_HaltChannel(slot);
}

std::unique_ptr<MixerDevice> MixerDevice::open(int channels, std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    if (why) *why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerDevice> dev(new MixerDevice());
  int freq = 0, ch = 0;
  Uint16 fmt = 0;
  Mix_QuerySpec(&freq, &fmt, &ch);
  dev->rate_ = freq > 0 ? freq : 44100;
  dev->format_ = fmt;
  dev->channels_ = ch > 0 ? ch : 2;
  dev->frame_bytes_ = int(SDL_AUDIO_BITSIZE(fmt) / 8) * dev->channels_;
  Mix_AllocateChannels(channels);
  return dev;
}

MixerDevice::~MixerDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<DeviceSound> MixerDevice::convert(const int16_t* samples, size_t sample_count,
                                                  int rate, int channels, std::string* why) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(channels), rate, format_, Uint8(channels_),
                        rate_) < 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  size_t frames = sample_count / size_t(channels);
  size_t in_bytes = frames * size_t(channels) * sizeof(int16_t);
  auto out = std::make_shared<DeviceSound>();
  if (in_bytes == 0) return out;
  std::vector<uint8_t> buf(in_bytes * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(buf.data(), samples, in_bytes);
  if (cvt.needed) {
    cvt.buf = buf.data();
    cvt.len = int(in_bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      if (why) *why = SDL_GetError();
      return nullptr;
    }
    buf.resize(size_t(cvt.len_cvt));
  }
  buf.resize(buf.size() / size_t(frame_bytes_) * size_t(frame_bytes_));
  out->bytes = std::move(buf);
  return out;
}

std::shared_ptr<DeviceSound> MixerDevice::load_file(const std::string& path,
                                                    std::string* why) const {
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    if (why) *why = Mix_GetError();
    return nullptr;
  }
  auto out = std::make_shared<DeviceSound>();
  out->loaded = c;
  return out;
}

std::unique_ptr<DevicePlay> MixerDevice::play(int slot, std::shared_ptr<const DeviceSound> sound,
                                              double start_ms, int plays, double volume) const {
  size_t frames = sound->size() / size_t(frame_bytes_);
  size_t first = size_t(std::clamp(std::floor(start_ms * rate_ / 1000.0), 0.0, double(frames)));
  if (first >= frames) return nullptr;
  auto p = std::make_unique<DevicePlay>();
  p->sound = std::move(sound);
  p->chunk.allocated = 0;
  p->chunk.abuf = const_cast<Uint8*>(p->sound->data()) + first * size_t(frame_bytes_);
  p->chunk.alen = Uint32((frames - first) * size_t(frame_bytes_));
  p->chunk.volume = MIX_MAX_VOLUME;
  p->frame_bytes = frame_bytes_;
  p->rate = rate_;
  set_volume(slot, volume);
  // Registered on the idle channel before it starts, so no mixed byte goes uncounted; the
  // mixer drops it when the channel halts or finishes.
  Mix_RegisterEffect(slot, count_mixed, let_go, p.get());
  // Every repeat plays the same chunk again, so it too starts at the start offset.
  int loops = plays <= 0 ? -1 : plays - 1;
  if (Mix_PlayChannel(slot, &p->chunk, loops) < 0) {
    Mix_UnregisterAllEffects(slot);
    return nullptr;
  }
  p->slot = slot;
  return p;
}

void MixerDevice::halt(int slot) const {
  Mix_HaltChannel(slot);
}

void MixerDevice::set_volume(int slot, double volume) const {
  Mix_Volume(slot, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

bool MixerDevice::playing(int slot) const {
  return Mix_Playing(slot) != 0;
}

}  // namespace platform
