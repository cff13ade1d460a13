#include "sound/music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <tuple>

#include "sound/music_score.h"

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
bool render_raw(const music::Score& s, const std::string& soundfont, size_t total,
                std::vector<float>& left, std::vector<float>& right, std::string* why,
                const std::atomic<bool>* cancel) {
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

  left.assign(total, 0.f);
  right.assign(total, 0.f);
  size_t done = 0, next = 0;
  constexpr size_t kChunk = 4096;  // a multiple of the synth's block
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
    if (fluid_synth_write_float(f.synth, n, left.data(), int(done), 1, right.data(), int(done),
                                1) != FLUID_OK)
      return *why = "FluidSynth failed to render", false;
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

Pcm render_music(const std::string& name, const std::string& soundfont, std::string* why,
                 const std::atomic<bool>* cancel) {
  std::string ignored;
  if (!why) why = &ignored;
  Pcm out;
  const music::Score* s = score_of(name);
  if (!s) return *why = "no music named \"" + name + "\"", out;
  const size_t frames = s->track_frames();
  const size_t loop = size_t(s->loop_ms) * kRate / 1000;
  const size_t period = frames - loop;  // the body, a whole number of the synth's blocks
  const size_t carry = std::min(period / 2, size_t(kCarrySeconds * kRate));
  const size_t fade = std::min(carry, size_t(kCarryFadeSeconds * kRate));
  const size_t lead = std::min(loop, size_t(kLeadInSeconds * kRate));

  std::vector<float> l, r;
  if (!render_raw(*s, soundfont, frames + carry, l, r, why, cancel)) return out;

  // The repeat: after the end comes the music one body later, which is the same notes with
  // the end's tails still sounding; the two passes agree once those have died away.
  // Both blends read the render as it came, so they are worked out apart and written into it
  // afterwards: the track is blended in place, not copied whole.
  std::vector<float> tail_l(carry), tail_r(carry), lead_l(lead), lead_r(lead);
  for (size_t k = 0; k < carry; ++k) {
    size_t t = loop + k;
    double a = k + fade < carry ? 0.0 : double(k + fade - carry) / double(fade);
    tail_l[k] = float((1 - a) * l[t + period] + a * l[t]);
    tail_r[k] = float((1 - a) * r[t + period] + a * r[t]);
  }
  for (size_t j = 0; j < lead; ++j) {
    size_t t = loop - lead + j;
    double a = double(j + 1) / double(lead + 1);
    lead_l[j] = float((1 - a) * l[t] + a * l[t + period]);
    lead_r[j] = float((1 - a) * r[t] + a * r[t + period]);
  }
  std::copy(tail_l.begin(), tail_l.end(), l.begin() + long(loop));
  std::copy(tail_r.begin(), tail_r.end(), r.begin() + long(loop));
  std::copy(lead_l.begin(), lead_l.end(), l.begin() + long(loop - lead));
  std::copy(lead_r.begin(), lead_r.end(), r.begin() + long(loop - lead));
  l.resize(frames), r.resize(frames);
  const std::vector<float>& ml = l;
  const std::vector<float>& mr = r;

  double sum = 0, peak = 0;
  for (size_t i = 0; i < frames; ++i) {
    sum += double(ml[i]) * ml[i] + double(mr[i]) * mr[i];
    peak = std::max({peak, double(std::abs(ml[i])), double(std::abs(mr[i]))});
  }
  double rms = std::sqrt(sum / double(2 * frames));
  if (rms <= 0 || peak <= 0) return *why = "the SoundFont gave silence", out;
  double gain = std::min(std::pow(10.0, kMusicRmsTarget / 20) / rms,
                         std::pow(10.0, kMusicPeakCeiling / 20) / peak);
  out.rate = kRate;
  out.channels = 2;
  out.samples.resize(2 * frames);
  auto to16 = [&](float v) {
    return int16_t(std::lround(std::clamp(double(v) * gain, -1.0, 1.0) * 32767));
  };
  for (size_t i = 0; i < frames; ++i) {
    out.samples[2 * i] = to16(ml[i]);
    out.samples[2 * i + 1] = to16(mr[i]);
  }
  return out;
}

}  // namespace sound
