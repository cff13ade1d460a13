#pragma once
// The game's two music tracks: composed in code as notes for General MIDI instruments and
// rendered with FluidSynth through a SoundFont found on the system (platform/soundfont.h).
//
// "melodia1" is the menu's calm theme and loops from its end back to its beginning.
// "melodia2" is the shop's and the day's driving theme; the game resumes it where it was
// stopped, first at 15 s, and every repeat starts again there, so its end flows seamlessly
// into the music at 15 s.
//
// Rendering takes a few seconds: the game renders on a background thread and keeps the result
// in its data folder (see platform/music_cache.h).
#include <atomic>
#include <string>
#include <vector>

#include "sound/sounds.h"

namespace sound {

// Both tracks, menu first.
std::vector<std::string> music_names();

struct MusicInfo {
  int rate = 44100;
  int channels = 2;
  size_t frames = 0;  // the finished track's length in sample frames; 0 for an unknown name
  int loop_ms = 0;    // where the end flows back to
};
MusicInfo music_info(const std::string& name);

// A key that changes whenever the rendered track would: the notes, the render settings and
// the SoundFont file (its path and its size in bytes, -1 when there is no such file). "" for
// an unknown name.
std::string music_version(const std::string& name, const std::string& soundfont,
                          long long soundfont_bytes);

// Renders the named track with the SoundFont: 16-bit stereo at 44100 Hz, `music_info(name)
// .frames` long, levelled to kMusicRmsTarget with its peaks under kMusicPeakCeiling. Empty
// (with `why`) when the font cannot be loaded, the name is unknown, or `cancel` turns true.
Pcm render_music(const std::string& name, const std::string& soundfont, std::string* why,
                 const std::atomic<bool>* cancel = nullptr);

// What became of a track rendered into a file.
enum class MusicFile { made, failed, unwritable };

// Renders the named track as render_music does and writes it as write_wav would, byte for byte,
// holding only pieces of it in memory: the render waits in a scratch file beside `path` for
// the two passes over it (the level, which needs every sample, then the 16-bit samples).
// `failed` (with `why`) where render_music gives nothing; `unwritable` when `path` or the
// scratch file cannot be written (a part-written `path` is the caller's to remove).
MusicFile render_music_file(const std::string& name, const std::string& soundfont,
                            const std::string& path, std::string* why,
                            const std::atomic<bool>* cancel = nullptr);

// Music sits under the effects: its level over the whole track, and its highest sample.
constexpr double kMusicRmsTarget = -22;   // dBFS
constexpr double kMusicPeakCeiling = -2;  // dBFS

}  // namespace sound
