/*
 * Feeds the game's synthesised sounds to the mixer and plays them under the names the rules use.
 * At start-up a silent mixer gets plain silences, while a real one gets render jobs held in
 * services.effects, each synthesising one sound when it runs. For playing, mixer_name maps the
 * rule's name, the mixer returns a channel, and MixerChannel wraps it so that the rules can steer
 * or stop it. render_sounds runs the same synthesiser without a mixer and writes the results to
 * disk.
 */
#include "app/sounds.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/music.h"
#include "platform/paths.h"
#include "sound/sound_names.h"
#include "sound/sounds.h"
#include "sound/wav.h"

namespace app {

void register_sounds(platform::Services& services) {
  platform::Audio& audio = *services.audio;
  if (audio.silent()) {
    for (const sound::SoundName& s : sound::kSoundNames)
      audio.add_silence(std::string(s.name), s.frames, sound::kSoundRate, 1);
    return;
  }
  std::vector<platform::MusicSource> sources;
  for (const sound::SoundName& s : sound::kSoundNames) {
    platform::MusicSource src;
    src.name = std::string(s.name);
    src.rate = sound::kSoundRate;
    src.channels = 1;
    src.frames = s.frames;
    // The closure holds its own copy of the name, because src is moved into the list and the job
    // runs after this loop's variables are gone.
    src.render = [name = src.name](const std::atomic<bool>&, std::string*) {
      sound::Pcm pcm = sound::synthesize(name);
      platform::PcmTrack t;
      t.rate = pcm.rate;
      t.channels = pcm.channels;
      t.samples = std::move(pcm.samples);
      return t;
    };
    sources.push_back(std::move(src));
  }
  services.effects = std::make_unique<platform::MusicCache>(audio, "", std::move(sources),
                                                            services.console.sink());
}

bool render_sounds(const std::string& dir) {
  if (std::string why; !platform::make_dir(dir, &why)) {
    std::fprintf(stderr, "holdout: cannot make %s: %s\n", dir.c_str(), why.c_str());
    return false;
  }
  std::printf("%-18s %8s %10s %10s\n", "sound", "seconds", "peak dBFS", "RMS dBFS");
  for (const auto& name : sound::sound_names()) {
    sound::Pcm pcm = sound::synthesize(name);
    std::string path = dir + "/" + name + ".wav";
    if (!sound::write_wav(path, pcm)) {
      std::fprintf(stderr, "holdout: cannot write %s\n", path.c_str());
      return false;
    }
    sound::SoundLevels lv = sound::measure(pcm);
    std::printf("%-18s %8.2f %10.1f %10.1f\n", name.c_str(), pcm.seconds(), lv.peak_dbfs,
                lv.rms_dbfs);
  }
  // Reached only when every effect was written, so a failed effect also skips the music; files
  // written before the failure stay in the directory.
  return render_music_files(dir);
}

std::string mixer_name(const std::string& rule_name) {
  return std::string(sound::sound_for(rule_name));
}

namespace {

// A mixer channel as the game's rules see it.
struct MixerChannel : base::SoundChannel {
  // volume_ is seeded from the channel, so it holds the starting volume before set_volume is first
  // called.
  explicit MixerChannel(platform::ChannelPtr c) : ch(std::move(c)) { volume_ = ch->volume(); }
  void set_volume(double v) override {
    volume_ = v;
    ch->set_volume(v);
  }
  double position_ms() const override { return ch->position(); }
  void stop() override {
    stopped_ = true;
    ch->stop();
  }
  platform::ChannelPtr ch;
};

}  // namespace

void MixerSound::play_from(const std::string& name, double volume, int start_ms, int loops) {
  if (volume <= 0) return;
  auto c = audio_.play(mixer_name(name), start_ms, loops, volume, platform::SoundRole::effect);
  // Kept under the rule's name, not the mixer's.
  keep_effect(name, volume, std::make_shared<MixerChannel>(std::move(c)));
}

base::SoundChannelPtr MixerSound::start(const std::string& name, double volume, int start_ms,
                                        int loops) {
  return std::make_shared<MixerChannel>(
      audio_.play(mixer_name(name), start_ms, loops, volume, platform::SoundRole::music));
}

}  // namespace app
