#include "sound/music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <mutex>
#include <tuple>

#include "sound/music_score.h"
#include "sound/raw_track.h"
#include "sound/wav.h"

namespace sound {

namespace {

using music::kRate;

// The room the band plays in; part of every track's version.
constexpr double kRoomSize = 0.62, kDamp = 0.35, kWidth = 0.9, kReverbLevel = 0.55;
constexpr double kSynthGain = 0.5;
// The wrap is made from a second pass of the body: this much of it replaces the music after
// the loop point, so the end's ringing tails carry over it, then fades into the first pass.
constexpr double kCarrySeconds = 4.0, kCarryFadeSeconds = 0.5;
// On the first pass the music just before the loop point eases into the repeat's.
constexpr double kLeadInSeconds = 0.03;
constexpr int kRenderVersion = 1;

const music::Score* score_of(const std::string& name) {
  static const music::Score menu = music::compose_menu_theme();
  static const music::Score day = music::compose_day_theme();
  if (name == menu.name) return &menu;
  if (name == day.name) return &day;
  return nullptr;
}

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void num(long long v) { bytes(&v, sizeof v); }
  void real(double v) { num(std::llround(v * 1e6)); }
  void text(const std::string& s) {
    num((long long)s.size());
    bytes(s.data(), s.size());
  }
};

// One MIDI event at a frame of the render; note-offs sort before note-ons at the same frame.
struct Event {
  size_t frame;
  bool on;
  int chan, key, vel;
  bool operator<(const Event& o) const {
    return std::tie(frame, on, chan, key) < std::tie(o.frame, o.on, o.chan, o.key);
  }
};

void quiet_fluidsynth_log() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

// Renders the score's notes plus a second pass of its body into `total` stereo frames.
bool render_raw(const music::Score& s, const std::string& soundfont, size_t total, RawTrack& out,
                std::string* why, const std::atomic<bool>* cancel, bool* kept) {
  quiet_fluidsynth_log();
  Synth f;
  f.settings = new_fluid_settings();
  if (!f.settings) return *why = "FluidSynth has no settings", false;
  fluid_settings_setnum(f.settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(f.settings, "synth.gain", kSynthGain);
  fluid_settings_setint(f.settings, "synth.reverb.active", 1);
  fluid_settings_setint(f.settings, "synth.chorus.active", 0);
  fluid_settings_setint(f.settings, "synth.polyphony", 256);
  fluid_settings_setint(f.settings, "synth.cpu-cores", 1);
  fluid_settings_setint(f.settings, "synth.lock-memory", 0);
  fluid_settings_setnum(f.settings, "synth.reverb.room-size", kRoomSize);
  fluid_settings_setnum(f.settings, "synth.reverb.damp", kDamp);
  fluid_settings_setnum(f.settings, "synth.reverb.width", kWidth);
  fluid_settings_setnum(f.settings, "synth.reverb.level", kReverbLevel);
  f.synth = new_fluid_synth(f.settings);
  if (!f.synth) return *why = "FluidSynth could not start", false;
  if (fluid_synth_sfload(f.synth, soundfont.c_str(), 1) == FLUID_FAILED)
    return *why = "the SoundFont " + soundfont + " could not be loaded", false;
  for (const auto& v : s.voices) {
    fluid_synth_program_change(f.synth, v.chan, v.program);
    fluid_synth_cc(f.synth, v.chan, 7, v.volume);
    fluid_synth_cc(f.synth, v.chan, 10, v.pan);
    fluid_synth_cc(f.synth, v.chan, 91, v.reverb);
    fluid_synth_cc(f.synth, v.chan, 93, 0);
  }

  std::vector<Event> events;
  int body = s.length_ticks - s.body_tick;
  auto add = [&](const music::Note& n, int shift) {
    size_t on = s.frame_of(n.at + shift), off = s.frame_of(n.at + n.len + shift);
    if (on >= total) return;
    events.push_back({on, true, n.chan, n.key, n.vel});
    events.push_back({off, false, n.chan, n.key, 0});
  };
  for (const auto& n : s.notes) {
    add(n, 0);
    if (n.at >= s.body_tick) add(n, body);
  }
  std::sort(events.begin(), events.end());

  size_t done = 0, next = 0;
  constexpr size_t kChunk = 4096;  // a multiple of the synth's block
  std::vector<float> left(kChunk), right(kChunk);
  while (done < total) {
    while (next < events.size() && events[next].frame <= done) {
      const Event& e = events[next++];
      if (e.on)
        fluid_synth_noteon(f.synth, e.chan, e.key, e.vel);
      else
        fluid_synth_noteoff(f.synth, e.chan, e.key);
    }
    if (cancel && cancel->load()) return *why = "cancelled", false;
    size_t until = std::min(total, done + kChunk);
    if (next < events.size()) until = std::min(until, events[next].frame);
    int n = int(until - done);
    if (fluid_synth_write_float(f.synth, n, left.data(), 0, 1, right.data(), 0, 1) != FLUID_OK)
      return *why = "FluidSynth failed to render", false;
    if (!out.append(left.data(), right.data(), size_t(n)))
      return *why = "the render could not be kept", *kept = false;
    done = until;
  }
  return true;
}

}  // namespace

std::vector<std::string> music_names() {
  return {"melodia1", "melodia2"};
}

MusicInfo music_info(const std::string& name) {
  MusicInfo info;
  if (const music::Score* s = score_of(name)) {
    info.frames = s->track_frames();
    info.loop_ms = s->loop_ms;
  }
  return info;
}

std::string music_version(const std::string& name, const std::string& soundfont,
                          long long soundfont_bytes) {
  const music::Score* s = score_of(name);
  if (!s) return {};
  Hash h;
  h.num(kRenderVersion);
  h.text(fluid_version_str());  // another synth may render the same notes differently
  for (double v : {kRoomSize, kDamp, kWidth, kReverbLevel, kSynthGain, kCarrySeconds,
                   kCarryFadeSeconds, kLeadInSeconds, kMusicRmsTarget, kMusicPeakCeiling})
    h.real(v);
  h.text(s->name);
  for (int v : {s->tick_blocks, s->body_tick, s->length_ticks, s->loop_ms}) h.num(v);
  for (const auto& v : s->voices)
    for (int x : {v.chan, v.program, v.volume, v.pan, v.reverb}) h.num(x);
  for (const auto& n : s->notes)
    for (int x : {n.at, n.len, n.chan, n.key, n.vel}) h.num(x);
  h.text(soundfont);
  h.num(soundfont_bytes);
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", (unsigned long long)h.h);
  return out;
}

namespace {

// The render's frames [from, from + n), read back.
struct Stretch {
  std::vector<float> l, r;
  bool read(RawTrack& raw, size_t from, size_t n) {
    l.clear(), r.clear();
    l.reserve(n), r.reserve(n);
    return raw.read(from, n, [&](const float* pl, const float* pr, size_t k) {
      l.insert(l.end(), pl, pl + k), r.insert(r.end(), pr, pr + k);
    });
  }
};

// Renders the named track into `raw`, then hands its finished 16-bit samples (interleaved) to
// `emit` a piece at a time. The track is the render with its loop blended and levelled.
MusicFile make_track(const std::string& name, const std::string& soundfont, RawTrack& raw,
                     const std::function<void(const int16_t*, size_t)>& emit, std::string* why,
                     const std::atomic<bool>* cancel) {
  const music::Score* s = score_of(name);
  if (!s) return *why = "no music named \"" + name + "\"", MusicFile::failed;
  const size_t frames = s->track_frames();
  const size_t loop = size_t(s->loop_ms) * kRate / 1000;
  const size_t period = frames - loop;  // the body, a whole number of the synth's blocks
  const size_t carry = std::min(period / 2, size_t(kCarrySeconds * kRate));
  const size_t fade = std::min(carry, size_t(kCarryFadeSeconds * kRate));
  const size_t lead = std::min(loop, size_t(kLeadInSeconds * kRate));

  // The repeat: after the end comes the music one body later, which is the same notes with
  // the end's tails still sounding; the two passes agree once those have died away. The
  // blends read the render as it came, the stretch around the loop point and the one a body
  // later, read back once the synth is done; each frame's blend goes over the first stretch.
  bool kept = true;
  if (!render_raw(*s, soundfont, frames + carry, raw, why, cancel, &kept))
    return kept ? MusicFile::failed : MusicFile::unwritable;
  const size_t from = loop - lead;  // where the blends start
  Stretch blend, later;
  if (!blend.read(raw, from, lead + carry) || !later.read(raw, from + period, lead + carry))
    return *why = "the render could not be read back", MusicFile::unwritable;
  for (size_t k = 0; k < carry; ++k) {
    double a = k + fade < carry ? 0.0 : double(k + fade - carry) / double(fade);
    size_t w = lead + k;
    blend.l[w] = float((1 - a) * later.l[w] + a * blend.l[w]);
    blend.r[w] = float((1 - a) * later.r[w] + a * blend.r[w]);
  }
  for (size_t j = 0; j < lead; ++j) {
    double a = double(j + 1) / double(lead + 1);
    blend.l[j] = float((1 - a) * blend.l[j] + a * later.l[j]);
    blend.r[j] = float((1 - a) * blend.r[j] + a * later.r[j]);
  }
  later = {};
  const std::vector<float>&bl = blend.l, &br = blend.r;
  // The finished track, frame by frame: the render, with the blends in their place.
  auto each_frame = [&](auto each) {
    size_t i = 0;
    return raw.read(0, frames, [&](const float* l, const float* r, size_t n) {
      for (size_t k = 0; k < n; ++k, ++i) {
        size_t w = i - from;  // wraps round below the blends
        if (w < bl.size())
          each(bl[w], br[w]);
        else
          each(l[k], r[k]);
      }
    });
  };

  double sum = 0, peak = 0;
  if (!each_frame([&](float l, float r) {
        sum += double(l) * l + double(r) * r;
        peak = std::max({peak, double(std::abs(l)), double(std::abs(r))});
      }))
    return *why = "the render could not be read back", MusicFile::unwritable;
  double rms = std::sqrt(sum / double(2 * frames));
  if (rms <= 0 || peak <= 0) return *why = "the SoundFont gave silence", MusicFile::failed;
  double gain = std::min(std::pow(10.0, kMusicRmsTarget / 20) / rms,
                         std::pow(10.0, kMusicPeakCeiling / 20) / peak);
  auto to16 = [&](float v) {
    return int16_t(std::lround(std::clamp(double(v) * gain, -1.0, 1.0) * 32767));
  };
  int16_t piece[2 * 4096];
  size_t have = 0;
  if (!each_frame([&](float l, float r) {
        piece[have++] = to16(l);
        piece[have++] = to16(r);
        if (have == std::size(piece)) emit(piece, have), have = 0;
      }))
    return *why = "the render could not be read back", MusicFile::unwritable;
  emit(piece, have);
  return MusicFile::made;
}

}  // namespace

Pcm render_music(const std::string& name, const std::string& soundfont, std::string* why,
                 const std::atomic<bool>* cancel) {
  std::string ignored;
  if (!why) why = &ignored;
  Pcm out;
  const size_t frames = music_info(name).frames;
  HeldTrack raw(frames + size_t(kCarrySeconds * kRate));
  out.samples.reserve(2 * frames);
  auto emit = [&](const int16_t* p, size_t n) { out.samples.insert(out.samples.end(), p, p + n); };
  if (make_track(name, soundfont, raw, emit, why, cancel) != MusicFile::made) return Pcm{};
  out.rate = kRate;
  out.channels = 2;
  return out;
}

MusicFile render_music_file(const std::string& name, const std::string& soundfont,
                            const std::string& path, std::string* why,
                            const std::atomic<bool>* cancel) {
  std::string ignored;
  if (!why) why = &ignored;
  const MusicInfo info = music_info(name);
  if (info.frames == 0) return *why = "no music named \"" + name + "\"", MusicFile::failed;
  WavWriter out(path, info.rate, info.channels, info.frames * size_t(info.channels));
  ScratchTrack raw(path + ".float");
  if (!out.is_open() || !raw.ok()) return *why = "cannot write " + path, MusicFile::unwritable;
  auto emit = [&](const int16_t* p, size_t n) { out.write(p, n); };
  MusicFile made = make_track(name, soundfont, raw, emit, why, cancel);
  if (made != MusicFile::made) return made;
  return out.finish() ? MusicFile::made : (*why = "cannot write " + path, MusicFile::unwritable);
}

}  // namespace sound
