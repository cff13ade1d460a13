#pragma once
// Long sounds that take a while to make (the music), made once and kept in the data folder.
//
// A background thread checks each track's <dir>/music-<name>-<version>.wav, or renders it and
// writes that file (through a temporary file and a rename, and removes the other versions of
// the same track); a source that can render straight into the file does, so that a whole
// track is never held in memory. poll(), on the game's thread, hands every finished track to the
// mixer, which plays a kept file straight from the disk (a track made without a file goes over as
// samples, freed once converted); until then the mixer expects it, so a play of it waits instead of
// ending at once. Messages of the thread reach the log from poll() too. The destructor stops a
// render and waits for the thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform {

struct PcmTrack {
  int rate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved
};

struct MusicSource {
  std::string name;     // the sound's name in the mixer
  std::string version;  // changes whenever the rendered track would ("" keeps no file)
  int rate = 44100, channels = 2;
  size_t frames = 0;  // its length: a kept file of another length or format is made again
  // Makes the track; empty with `why` on failure. Should give up soon after `cancel` turns true.
  std::function<PcmTrack(const std::atomic<bool>& cancel, std::string* why)> render;
  // Optional: makes the track straight into a 16-bit PCM WAV file at `path`, holding little of
  // it in memory. The cache keeps a track this way when it can, and falls back on `render` to
  // play from memory when the file cannot be written.
  enum class Made { made, failed, unwritable };
  std::function<Made(const std::string& path, const std::atomic<bool>& cancel, std::string* why)>
      render_file;
};

// Writes a finished track to `path` as a 16-bit PCM WAV file, the form the cache reads back;
// false when it cannot.
using TrackWriter = std::function<bool(const std::string& path, const PcmTrack& track)>;

class MusicCache {
 public:
  // `dir` "" or no `write` keeps nothing: every start renders again.
  MusicCache(Audio& audio, std::string dir, std::vector<MusicSource> sources, Log log = no_log(),
             TrackWriter write = {});
  ~MusicCache();
  MusicCache(const MusicCache&) = delete;
  MusicCache& operator=(const MusicCache&) = delete;

  // Game thread: adds each finished track to the mixer; true once every track is in.
  bool poll();
  // Blocks until the thread has done every track, then polls.
  void wait();
  // How many tracks were rendered rather than read from a kept file (so far).
  int rendered() const { return rendered_.load(); }

  static std::string file_name(const std::string& name, const std::string& version);

 private:
  void work();
  MusicSource::Made make_file(const MusicSource& s, const std::string& path, PcmTrack& track,
                              std::string* why);
  bool fits(const MusicSource& s, const std::string& path);
  void say(const std::string& text);

  Audio& audio_;
  std::string dir_;
  std::vector<MusicSource> sources_;
  Log log_;
  TrackWriter write_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> rendered_{0};
  struct Ready {
    std::string name;
    PcmTrack track;    // the samples, when there is no kept file to play from
    std::string file;  // the kept file
  };
  std::mutex mu_;  // guards ready_ and messages_
  std::vector<Ready> ready_;
  std::vector<std::string> messages_;
  size_t added_ = 0;
  std::thread thread_;
};

}  // namespace platform
