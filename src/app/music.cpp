#include "app/music.h"

#include <cstdio>

#include "art/music.h"

namespace app {

namespace {

platform::PcmTrack to_track(art::Pcm pcm) {
  platform::PcmTrack t;
  t.rate = pcm.rate;
  t.channels = pcm.channels;
  t.samples = std::move(pcm.samples);
  return t;
}

}  // namespace

void start_music(platform::Services& services) {
  platform::Audio& audio = *services.audio;
  if (audio.silent()) {
    for (const auto& name : art::music_names()) {
      art::MusicInfo info = art::music_info(name);
      audio.add_silence(name, info.frames, info.rate, info.channels);
    }
    return;
  }
  std::string font = art::find_soundfont();
  if (font.empty())
    services.log(
        "no General MIDI SoundFont found (install timgm6mb-soundfont, or set "
        "HOLDOUT_SOUNDFONT to an .sf2 file); the music stays silent");
  std::vector<platform::MusicSource> sources;
  for (const auto& name : art::music_names()) {
    art::MusicInfo info = art::music_info(name);
    platform::MusicSource s;
    s.name = name;
    s.version = font.empty() ? "" : art::music_version(name, font);
    s.rate = info.rate;
    s.channels = info.channels;
    s.frames = info.frames;
    s.render = [name, font](const std::atomic<bool>& cancel, std::string* why) {
      if (font.empty()) return *why = "no SoundFont", platform::PcmTrack{};
      return to_track(art::render_music(name, font, why, &cancel));
    };
    sources.push_back(std::move(s));
  }
  services.music = std::make_unique<platform::MusicCache>(
      audio, services.data_dir, std::move(sources), services.console.sink());
}

bool render_music_files(const std::string& dir) {
  std::string font = art::find_soundfont();
  if (font.empty()) {
    std::fprintf(stderr,
                 "holdout: no General MIDI SoundFont found (install timgm6mb-soundfont, or set "
                 "HOLDOUT_SOUNDFONT); the music was not written\n");
    return false;
  }
  for (const auto& name : art::music_names()) {
    std::string why;
    art::Pcm pcm = art::render_music(name, font, &why);
    if (pcm.samples.empty()) {
      std::fprintf(stderr, "holdout: music %s: %s\n", name.c_str(), why.c_str());
      return false;
    }
    std::string path = dir + "/" + name + ".wav";
    if (!art::write_wav(path, pcm)) {
      std::fprintf(stderr, "holdout: cannot write %s\n", path.c_str());
      return false;
    }
    art::SoundLevels lv = art::measure(pcm);
    std::printf("%-18s %8.2f %10.1f %10.1f   loops to %.3f s\n", name.c_str(), pcm.seconds(),
                lv.peak_dbfs, lv.rms_dbfs, art::music_info(name).loop_ms / 1000.0);
  }
  std::printf("music rendered with %s\n", font.c_str());
  return true;
}

}  // namespace app
