/*
 * Readies the music in two ways. start_music gives the mixer silent tracks when there is no sound,
 * or else builds a list of sources whose closures do the rendering later, and hands that list to a
 * cache owned by the services. render_music_files renders on the spot and writes WAV files. Both
 * look for a SoundFont, but a missing one ends only the second: the first still lists its sources,
 * and their render reports the reason.
 */
#include "app/music.h"

#include <cstdio>

#include "platform/paths.h"
#include "platform/soundfont.h"
#include "sound/music.h"
#include "sound/wav.h"

namespace app {

namespace {

// Moves the samples, so a whole track's buffer changes owner instead of being copied. An empty
// render stays an empty track.
platform::PcmTrack to_track(sound::Pcm pcm) {
  platform::PcmTrack t;
  t.rate = pcm.rate;
  t.channels = pcm.channels;
  t.samples = std::move(pcm.samples);
  return t;
}

bool write_track(const std::string& path, const platform::PcmTrack& t) {
  return sound::write_wav(path, t.rate, t.channels, t.samples);
}

}  // namespace

void start_music(platform::Services& services) {
  platform::Audio& audio = *services.audio;
  // This branch returns before a cache is made, so services.music is not set here.
  if (audio.silent()) {
    for (const auto& name : sound::music_names()) {
      sound::MusicInfo info = sound::music_info(name);
      audio.add_silence(name, info.frames, info.rate, info.channels);
    }
    return;
  }
  std::string font = platform::find_soundfont();
  if (font.empty())
    services.log(
        "no General MIDI SoundFont found (install timgm6mb-soundfont, or set "
        "HOLDOUT_SOUNDFONT to an .sf2 file); the music stays silent");
  std::vector<platform::MusicSource> sources;
  for (const auto& name : sound::music_names()) {
    sound::MusicInfo info = sound::music_info(name);
    platform::MusicSource s;
    s.name = name;
    s.version =
        font.empty() ? "" : sound::music_version(name, font, platform::regular_file_size(font));
    s.rate = info.rate;
    s.channels = info.channels;
    s.frames = info.frames;
    // Name and font are captured by value because the closure runs after this function's locals
    // are gone. Without a font the comma expression stores the reason first, then yields an empty
    // track, so `why` must not be null.
    s.render = [name, font](const std::atomic<bool>& cancel, std::string* why) {
      if (font.empty()) return *why = "no SoundFont", platform::PcmTrack{};
      return to_track(sound::render_music(name, font, why, &cancel));
    };
    // Without a font render_file stays unset, which leaves render as the one that explains the
    // failure.
    if (!font.empty())
      s.render_file = [name, font](const std::string& path, const std::atomic<bool>& cancel,
                                   std::string* why) {
        using Made = platform::MusicSource::Made;
        switch (sound::render_music_file(name, font, path, why, &cancel)) {
          case sound::MusicFile::made:
            return Made::made;
          case sound::MusicFile::failed:
            return Made::failed;
          case sound::MusicFile::unwritable:
            break;
        }
        return Made::unwritable;
      };
    sources.push_back(std::move(s));
  }
  services.music = std::make_unique<platform::MusicCache>(
      audio, services.data_dir, std::move(sources), services.console.sink(), write_track);
}

// Stops at the first track that fails; files written before it stay in the folder.
bool render_music_files(const std::string& dir) {
  std::string font = platform::find_soundfont();
  if (font.empty()) {
    std::fprintf(stderr,
                 "holdout: no General MIDI SoundFont found (install timgm6mb-soundfont, or set "
                 "HOLDOUT_SOUNDFONT); the music was not written\n");
    return false;
  }
  for (const auto& name : sound::music_names()) {
    std::string why;
    sound::Pcm pcm = sound::render_music(name, font, &why);
    // Empty samples are the sign of a failed render, with the reason in `why`.
    if (pcm.samples.empty()) {
      std::fprintf(stderr, "holdout: music %s: %s\n", name.c_str(), why.c_str());
      return false;
    }
    std::string path = dir + "/" + name + ".wav";
    if (!sound::write_wav(path, pcm)) {
      std::fprintf(stderr, "holdout: cannot write %s\n", path.c_str());
      return false;
    }
    sound::SoundLevels lv = sound::measure(pcm);
    std::printf("%-18s %8.2f %10.1f %10.1f   loops to %.3f s\n", name.c_str(), pcm.seconds(),
                lv.peak_dbfs, lv.rms_dbfs, sound::music_info(name).loop_ms / 1000.0);
  }
  std::printf("music rendered with %s\n", font.c_str());
  return true;
}

}  // namespace app
