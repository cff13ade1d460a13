#include "platform/music_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::string MusicCache::file_name(const std::string& name, const std::string& version) {
  return "music-" + name + "-" + version + ".wav";
}

MusicCache::MusicCache(Audio& audio, std::string dir, std::vector<MusicSource> sources, Log log,
                       TrackWriter write)
    : audio_(audio),
      dir_(std::move(dir)),
      sources_(std::move(sources)),
      log_(log ? std::move(log) : no_log()),
      write_(std::move(write)) {
  for (const auto& s : sources_) audio_.expect_sound(s.name);
  thread_ = std::thread([this] { work(); });
}

MusicCache::~MusicCache() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void MusicCache::say(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  messages_.push_back(text);
}

// Whether a file is one this cache wrote for the track: the 44-byte header it writes, then the
// samples and nothing more. Anything else (another format, a cut-short file) does not fit and
// is made again. Plain file reading: SDL's error state is not for threads it did not make.
bool MusicCache::fits(const MusicSource& s, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t h[44];
  auto u32 = [&](int at) {
    return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 |
           uint32_t(h[at + 3]) << 24;
  };
  auto u16 = [&](int at) { return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8; };
  const size_t values = s.frames * size_t(s.channels);
  bool fits = std::fread(h, 1, sizeof h, f) == sizeof h && std::memcmp(h, "RIFF", 4) == 0 &&
              std::memcmp(h + 8, "WAVEfmt ", 8) == 0 && u32(16) == 16 && u16(20) == 1 &&
              u16(22) == uint32_t(s.channels) && u32(24) == uint32_t(s.rate) && u16(34) == 16 &&
              std::memcmp(h + 36, "data", 4) == 0 && u32(40) == values * 2;
  fits = fits && std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == long(44 + values * 2);
  std::fclose(f);
  return fits;
}

// Makes the track into the kept file at `path`, through a temporary file and a rename. A track
// made in memory on the way (a source without `render_file`) stays in `track`.
MusicSource::Made MusicCache::make_file(const MusicSource& s, const std::string& path,
                                        PcmTrack& track, std::string* why) {
  using Made = MusicSource::Made;
  // Two games starting at once each write their own file; the last rename wins.
  const std::string tmp = path + ".part" + std::to_string(::getpid());
  Made made;
  if (s.render_file) {
    made = s.render_file(tmp, cancel_, why);
  } else {
    track = s.render(cancel_, why);
    made = track.samples.empty() ? Made::failed
           : write_(tmp, track)  ? Made::made
                                 : Made::unwritable;
  }
  std::error_code ec;
  if (made == Made::made) {
    std::filesystem::rename(tmp, path, ec);
    if (ec) made = Made::unwritable;
  }
  if (made != Made::made) std::filesystem::remove(tmp, ec);
  return made;
}

void MusicCache::work() {
  namespace fs = std::filesystem;
  using Made = MusicSource::Made;
  for (const auto& s : sources_) {
    if (cancel_) break;
    const bool keep = !dir_.empty() && (write_ || s.render_file) && !s.version.empty();
    const std::string path = keep ? dir_ + "/" + file_name(s.name, s.version) : "";
    PcmTrack track;
    std::string file;  // the kept file the track plays from
    bool have = keep && fits(s, path);
    if (have) file = path;
    if (!have && keep && fs::exists(path))
      say("music file " + path + " is damaged; making it again");
    if (!have) {
      std::string why;
      Made made = keep ? make_file(s, path, track, &why) : Made::unwritable;
      if (cancel_) break;
      // Not kept: it plays from memory.
      if (made == Made::unwritable && track.samples.empty()) track = s.render(cancel_, &why);
      if (cancel_) break;
      if (made == Made::made) {
        ++rendered_;
        file = path;
        track.samples = {};  // it plays from the file
        // Older renders of the same track are of no more use.
        std::error_code ec;
        const std::string prefix = "music-" + s.name + "-",
                          keep_name = file_name(s.name, s.version);
        for (const auto& e : fs::directory_iterator(dir_, ec)) {
          std::string n = e.path().filename().string();
          if (n != keep_name && n.rfind(prefix, 0) == 0 && e.is_regular_file(ec))
            fs::remove(e.path(), ec);
        }
      } else if (track.samples.empty()) {
        say("music \"" + s.name + "\" could not be made (" + why + "); it stays silent");
        track.rate = 0;  // silence, added as such
      } else {
        ++rendered_;
        if (keep) say("music \"" + s.name + "\" not kept in " + dir_ + ": cannot write there");
      }
    }
    std::lock_guard<std::mutex> lock(mu_);
    ready_.push_back(Ready{s.name, std::move(track), file});
  }
}

bool MusicCache::poll() {
  std::vector<Ready> ready;
  std::vector<std::string> messages;
  {
    std::lock_guard<std::mutex> lock(mu_);
    ready.swap(ready_);
    messages.swap(messages_);
  }
  for (const auto& m : messages) log_(m);
  for (Ready& r : ready) {
    const MusicSource* s = nullptr;
    for (const auto& source : sources_)
      if (source.name == r.name) s = &source;
    if (s && !r.file.empty()) {
      audio_.add_sound_file(r.name, r.file, 44, s->frames, s->rate, s->channels);
    } else if (r.track.rate > 0) {
      audio_.add_sound(r.name, r.track.samples, r.track.rate, r.track.channels);
    } else if (s) {
      audio_.add_silence(r.name, s->frames, s->rate, s->channels);
    }
    r.track.samples = {};  // converted: the next track's conversion does not stack on it
    ++added_;
  }
  return added_ == sources_.size();
}

void MusicCache::wait() {
  if (thread_.joinable()) thread_.join();
  poll();
}

}  // namespace platform
