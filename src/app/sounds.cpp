#include "app/sounds.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/music.h"
#include "art/sounds.h"

namespace app {

void register_sounds(platform::Audio& audio) {
  for (const auto& name : art::sound_names()) {
    art::Pcm pcm = art::synthesize(name);
    audio.add_sound(name, pcm.samples, pcm.rate, pcm.channels);
  }
}

bool render_sounds(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "holdout: cannot make %s: %s\n", dir.c_str(), std::strerror(errno));
    return false;
  }
  std::printf("%-18s %8s %10s %10s\n", "sound", "seconds", "peak dBFS", "RMS dBFS");
  for (const auto& name : art::sound_names()) {
    art::Pcm pcm = art::synthesize(name);
    std::string path = dir + "/" + name + ".wav";
    if (!art::write_wav(path, pcm)) {
      std::fprintf(stderr, "holdout: cannot write %s\n", path.c_str());
      return false;
    }
    art::SoundLevels lv = art::measure(pcm);
    std::printf("%-18s %8.2f %10.1f %10.1f\n", name.c_str(), pcm.seconds(), lv.peak_dbfs, lv.rms_dbfs);
  }
  return render_music_files(dir);
}

std::string mixer_name(const platform::Audio& audio, const std::string& rule_name) {
  if (audio.has_sound(rule_name)) return rule_name;
  std::string stem = rule_name;
  const std::string suffix = "_snd";
  if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
    stem.resize(stem.size() - suffix.size());
  if (audio.has_sound(stem + "_zvuk")) return stem + "_zvuk";
  return stem;
}

void MixerSound::play_from(const std::string& name, double volume, int start_ms, int loops) {
  if (volume <= 0) return;
  audio_.play(mixer_name(audio_, name), start_ms, loops, volume, platform::SoundRole::effect);
}

}  // namespace app
