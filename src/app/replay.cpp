/*
 * Writes a run's inputs to a text file and plays them back, checking that the game reaches the
 * same state. Recorder writes a header with the seed, start and store, then a line per input and a
 * fingerprint every 100 frames. parse_recording turns that text into a Recording and refuses lines
 * out of sequence. Replayer feeds the inputs back by frame number and compares fingerprints.
 * before_frame has to run ahead of a frame and after_frame behind it, in both recording and
 * playback terms of the same stage frame count.
 */
#include "app/replay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>

#include "base/economy.h"
#include "day/state_hash.h"
#include "platform/regular_file.h"

namespace app {

namespace {

using Kind = stage::InputRecord::Kind;

// The recorder, the parser and the replayer share this number. Changing it makes existing
// recordings unreadable: with 50, a file whose first fingerprint is "h 100" would be refused
// because frame 50 is expected.
constexpr uint64_t kHashEvery = 100;  // a fingerprint every this many frames

// Numbers are written and read without the locale: a recording plays the same everywhere.
std::string num(double v) {
  // to_chars writes the shortest text that reads back as exactly the same double, so replayed
  // coordinates match to the bit. The longest such text has 24 characters, so 32 always suffice.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Succeeds only if the whole text is one number: "12x", " 12" and "" all fail. `base` matters for
// integers alone.
template <class T>
bool parse(const std::string& s, T& out, int base = 10) {
  const char* end = s.data() + s.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(s.data(), end, out);
  else
    r = std::from_chars(s.data(), end, out, base);
  return r.ec == std::errc() && r.ptr == end;
}

// The loop variable is unsigned so that bytes above 127 cannot give a negative index. The byte
// 0x4f becomes "4f".
std::string hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) out += d[c >> 4], out += d[c & 15];
  return out;
}

// Undoes hex(). On failure `out` may already hold the bytes before the bad pair, so callers must
// check the result first.
bool unhex(const std::string& s, std::string& out) {
  if (s.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    unsigned v = 0;
    if (!parse(s.substr(i, 2), v, 16)) return false;
    out += char(v);
  }
  return true;
}

// Sixteen digits padded with zeros, plus the closing null, fill the 17 characters.
std::string hash_text(uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

// Without a game state the fingerprint is 0, so frames outside a game still compare equal between
// recording and playback.
uint64_t fingerprint(const base::game_state* gs) {
  return gs ? day::state_hash(*gs) : 0;
}

// These words are part of the file format: open() writes them and parse_recording() matches
// against them.
const char* start_name(Start s) {
  switch (s) {
    case Start::launch:
      return "launch";
    case Start::menu:
      return "menu";
    case Start::shop:
      return "shop";
    case Start::day:
      break;
  }
  return "day";
}

// The order decides when several options are given: shop wins over day, and day over sets. Sets
// lead to the menu only without autoplay.
Start start_of(const Options& o) {
  if (o.shop) return Start::shop;
  if (o.day) return Start::day;
  if (!o.sets.empty() && !o.autoplay) return Start::menu;
  return Start::launch;
}

std::optional<Recording> read_recording(const std::string& path, std::string* why) {
  std::string text, reason;
  switch (platform::read_regular_file(path, kMaxRecordingBytes, text, reason)) {
    case platform::FileRead::ok:
      return parse_recording(text, path, why);
    case platform::FileRead::too_large:
      // Shifting by 20 bits turns bytes into whole megabytes.
      reason = "it is larger than a recording can be (" + std::to_string(kMaxRecordingBytes >> 20) +
               " MB)";
      break;
    default:
      break;
  }
  if (why) *why = path + ":0: " + reason;
  return std::nullopt;
}

// Reads the text line by line and gives up at the first bad one, naming its number in `why`, which
// may be null. The count of fingerprints read so far tells which frames the next line may carry.
std::optional<Recording> parse_recording(const std::string& text, const std::string& name,
                                         std::string* why) {
  auto fail = [&](size_t line, const std::string& reason) -> std::optional<Recording> {
    if (why) *why = name + ":" + std::to_string(line) + ": " + reason;
    return std::nullopt;
  };
  if (text.empty()) return fail(0, "empty");
  Recording r;
  size_t n = 0, at = 0;
  bool ended = false, torn = false;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    // The recorder ends its lines with a newline, so an unfinished last line is dropped even if it
    // would parse: "i 250 K 13" may be the start of "i 250 K 130".
    if (nl == std::string::npos) {
      // The run was killed while writing this line: what it says is not whole.
      torn = true;
      break;
    }
    std::istringstream words(text.substr(at, nl - at));
    at = nl + 1;
    ++n;
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    if (n == 1) {
      if (w.size() != 2 || w[0] != "holdout-replay" || w[1] != "1")
        return fail(n, "not a recording of this game");
      continue;
    }
    if (ended) return fail(n, "text after the end line");
    const std::string& k = w[0];
    if (k == "seed" && w.size() == 2) {
      if (!parse(w[1], r.seed)) return fail(n, "bad seed");
    } else if (k == "day" && w.size() == 2) {
      int d = 0;
      if (w[1] != "-" && (!parse(w[1], d) || d < 1 || d > 40)) return fail(n, "bad day");
      if (w[1] != "-") r.day = d;
    } else if (k == "start" && w.size() == 2) {
      const Start all[] = {Start::launch, Start::menu, Start::shop, Start::day};
      auto it = std::find_if(std::begin(all), std::end(all),
                             [&](Start s) { return w[1] == start_name(s); });
      if (it == std::end(all)) return fail(n, "bad start");
      r.start = *it;
    } else if (k == "set" && w.size() == 3) {
      // Tries the setting on a throwaway game state, so a bad field or value is reported with its
      // line number before any game starts.
      base::game_state probe;
      if (std::string bad = base::set_economy_field(probe, w[1], w[2]); !bad.empty())
        return fail(n, "bad set: " + bad);
      r.sets.emplace_back(w[1], w[2]);
    } else if (k == "store" && w.size() <= 2) {
      std::string bytes, err;
      // A lone "store" is accepted because an empty encoded store leaves no second word; r.store
      // then keeps its initial value.
      if (w.size() == 2 && !unhex(w[1], bytes)) return fail(n, "bad store text");
      if (w.size() == 2) {
        auto values = platform::decode_store(bytes, &err);
        if (!values) return fail(n, "bad store: " + err);
        r.store = *values;
      }
    } else if (k == "i" && w.size() >= 4) {
      Recording::Input in{};
      if (!parse(w[1], in.frame)) return fail(n, "bad frame");
      const std::string& t = w[2];
      bool ok = true;
      if ((t == "m" || t == "d" || t == "u") && w.size() == 5) {
        in.input.kind = t == "m" ? Kind::move : t == "d" ? Kind::down : Kind::up;
        // from_chars also accepts "nan" and "inf", hence the check for finite coordinates.
        ok = parse(w[3], in.input.x) && parse(w[4], in.input.y) && std::isfinite(in.input.x) &&
             std::isfinite(in.input.y);
      } else if (t == "k" && w.size() == 5) {
        in.input.kind = Kind::key_down;
        int alt = 0;
        ok = parse(w[3], in.input.code) && parse(w[4], alt);
        in.input.alt = alt != 0;
      } else if (t == "K" && w.size() == 4) {
        in.input.kind = Kind::key_up;
        ok = parse(w[3], in.input.code);
      } else {
        ok = false;
      }
      if (!ok) return fail(n, "bad input");
      // Several inputs may share a frame, but the number must not fall: before_frame() walks the
      // list once, from front to back.
      if (!r.inputs.empty() && in.frame < r.inputs.back().frame)
        return fail(n, "inputs out of order");
      // An input is never ahead of the fingerprints: they come every 100 frames.
      if (in.frame >= (r.hashes.size() + 1) * kHashEvery)
        return fail(n, "an input at frame " + w[1] + " before the fingerprint of frame " +
                           std::to_string((r.hashes.size() + 1) * kHashEvery));
      r.inputs.push_back(in);
    } else if ((k == "h" || k == "end") && w.size() == 3) {
      uint64_t frame = 0, h = 0;
      if (!parse(w[1], frame) || !parse(w[2], h, 16)) return fail(n, "bad fingerprint");
      // With two fingerprints read (100 and 200) this is 300: the next "h" must say 300, and an
      // "end" must lie between 200 and 299, no earlier than the last input.
      const uint64_t next = (r.hashes.size() + 1) * kHashEvery;
      if (k == "h") {
        if (frame != next)
          return fail(n, "the fingerprint of frame " + w[1] + " where that of frame " +
                             std::to_string(next) + " belongs");
        r.hashes.emplace_back(frame, h);
      } else {
        // The end comes before the next fingerprint would, and after every input.
        if (frame >= next || (!r.inputs.empty() && frame < r.inputs.back().frame) ||
            (!r.hashes.empty() && frame < r.hashes.back().first))
          return fail(n, "the end at frame " + w[1] +
                             " does not match the fingerprints and inputs before it");
        r.end_frame = frame, r.end_hash = h;
        ended = true;
      }
    } else {
      // Known words with the wrong number of values land here too, such as "seed 1 2".
      return fail(n, "unknown line");
    }
  }
  if (n == 0) return fail(0, torn ? "not a recording of this game" : "empty");
  if (!ended) {
    // Cut short (the game crashed or was killed): it plays to its last input.
    r.complete = false;
    // The later of the last input and the last fingerprint: input 250 after fingerprint 200 gives
    // 250, while fingerprint 300 after input 250 gives 300.
    r.end_frame = r.inputs.empty() ? 0 : r.inputs.back().frame;
    if (!r.hashes.empty()) r.end_frame = std::max(r.end_frame, r.hashes.back().first);
  }
  return r;
}

// --- recording

bool Recorder::open(const std::string& path, uint64_t seed, const Options& o, Start start,
                    const platform::StoreValues& store, std::string* why) {
  // Mode "w" empties a file that already exists at this path.
  f_ = std::fopen(path.c_str(), "w");
  if (!f_) {
    if (why) *why = "cannot write the recording " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  line("holdout-replay 1");
  line("seed " + std::to_string(seed));
  line("day " + (o.day ? std::to_string(*o.day) : std::string("-")));
  line(std::string("start ") + start_name(start));
  line("store " + hex(platform::encode_store(store)));
  for (const auto& [field, value] : o.sets) line("set " + field + " " + value);
  // line() reports no errors, so the header is checked here once. Clearing f_ turns the later
  // recording calls into no-ops.
  if (std::ferror(f_)) {
    if (why) *why = "cannot write the recording " + path;
    std::fclose(f_);
    f_ = nullptr;
    return false;
  }
  return true;
}

// Flushes after each line, so a crash of the game loses at most the line being written.
void Recorder::line(const std::string& text) {
  if (!f_) return;
  const std::string whole = text + "\n";
  std::fwrite(whole.data(), 1, whole.size(), f_);
  std::fflush(f_);
}

// Closing adds no end line. Without finish() the file reads as a recording that was cut short.
Recorder::~Recorder() {
  if (f_) std::fclose(f_);
}

// The observer keeps plain pointers to this recorder and the stage, so the recorder must neither
// move nor die while the stage can still call it.
void Recorder::watch(stage::Stage& s) {
  stage::Stage* st = &s;
  s.set_input_observer([this, st](const stage::InputRecord& r) {
    if (!f_) return;
    // The stamp is the stage's frame count when the input arrives; before_frame() replays it once
    // the count has reached that number.
    const std::string at = "i " + std::to_string(st->frame_count()) + " ";
    switch (r.kind) {
      case Kind::move:
      case Kind::down:
      case Kind::up: {
        const char* t = r.kind == Kind::move ? "m" : r.kind == Kind::down ? "d" : "u";
        line(at + t + " " + num(r.x) + " " + num(r.y));
        break;
      }
      case Kind::key_down:
        line(at + "k " + std::to_string(r.code) + (r.alt ? " 1" : " 0"));
        break;
      case Kind::key_up:
        line(at + "K " + std::to_string(r.code));
        break;
    }
  });
}

// Repeated calls at one frame count write nothing new. No multiple of 100 may be missed, since the
// parser refuses a gap between fingerprints.
void Recorder::after_frame(const stage::Stage& s, const base::game_state* gs) {
  const uint64_t frame = s.frame_count();
  if (!f_ || frame == last_frame_) return;
  last_frame_ = frame;
  if (frame % kHashEvery == 0)
    line("h " + std::to_string(frame) + " " + hash_text(fingerprint(gs)));
}

void Recorder::finish(const stage::Stage& s, const base::game_state* gs) {
  // finished_ keeps a second call from adding another end line, which the parser would refuse.
  if (!f_ || finished_) return;
  finished_ = true;
  line("end " + std::to_string(s.frame_count()) + " " + hash_text(fingerprint(gs)));
}

// --- playing back

void Replayer::before_frame(stage::Stage& s) {
  // Replays the inputs whose frame has been reached, in recorded order. next_input_ only moves
  // forward, so none is played twice.
  while (next_input_ < rec_.inputs.size() && rec_.inputs[next_input_].frame <= s.frame_count())
    s.replay_input(rec_.inputs[next_input_++].input);
}

// Returns false only when verifying and the recorded fingerprint for this frame differs. A frame
// with no recorded fingerprint passes.
bool Replayer::after_frame(const stage::Stage& s, const base::game_state* gs) {
  const uint64_t frame = s.frame_count();
  if (frame == last_frame_ || frame % kHashEvery != 0) {
    last_frame_ = frame;
    return true;
  }
  last_frame_ = frame;
  const uint64_t h = fingerprint(gs);
  std::printf("frame %llu %s\n", static_cast<unsigned long long>(frame), hash_text(h).c_str());
  while (next_hash_ < rec_.hashes.size() && rec_.hashes[next_hash_].first < frame) ++next_hash_;
  if (!verify_ || next_hash_ >= rec_.hashes.size() || rec_.hashes[next_hash_].first != frame)
    return true;
  if (rec_.hashes[next_hash_].second == h) return true;
  std::fprintf(stderr,
               "holdout: the replay differs from the recording at frame %llu (%s, recorded %s)\n",
               static_cast<unsigned long long>(frame), hash_text(h).c_str(),
               hash_text(rec_.hashes[next_hash_].second).c_str());
  return false;
}

bool Replayer::done(const stage::Stage& s) const {
  return s.frame_count() >= rec_.end_frame;
}

// Call it when playback stops. It prints the closing fingerprint, and when verifying it demands
// the recorded end frame as well as the recorded end hash.
bool Replayer::finish(stage::Stage& s, const base::game_state* gs) {
  // An input in the last frame (the key that closed the window) came after that frame ran.
  if (s.frame_count() == rec_.end_frame) before_frame(s);
  const uint64_t h = fingerprint(gs);
  std::printf("end %llu %s\n", static_cast<unsigned long long>(s.frame_count()),
              hash_text(h).c_str());
  if (!verify_) return true;
  // A recording cut short has no end hash to compare; its periodic fingerprints were
  // after_frame()'s to check.
  if (!rec_.complete) {
    std::printf("replay verified up to frame %llu, where the recording was cut short\n",
                static_cast<unsigned long long>(rec_.end_frame));
    return true;
  }
  if (s.frame_count() == rec_.end_frame && h == rec_.end_hash) {
    std::printf("replay verified: %zu inputs, %llu frames\n", rec_.inputs.size(),
                static_cast<unsigned long long>(rec_.end_frame));
    return true;
  }
  std::fprintf(stderr,
               "holdout: the replay ends at frame %llu with %s, the recording at %llu with %s\n",
               static_cast<unsigned long long>(s.frame_count()), hash_text(h).c_str(),
               static_cast<unsigned long long>(rec_.end_frame), hash_text(rec_.end_hash).c_str());
  return false;
}

}  // namespace app
