#include "app/replay.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "day/state_hash.h"

namespace app {

namespace {

using Kind = stage::InputRecord::Kind;

// Numbers are written and read without the locale: a recording plays the same everywhere.
std::string num(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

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

std::string hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) out += d[c >> 4], out += d[c & 15];
  return out;
}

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

std::string hash_text(uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

uint64_t fingerprint(const base::game_state* gs) {
  return gs ? day::state_hash(*gs) : 0;
}

std::optional<Recording> read_recording(const std::string& path, std::string* why) {
  std::ifstream in(path);
  auto fail = [&](int line, const std::string& reason) -> std::optional<Recording> {
    if (why) *why = path + ":" + std::to_string(line) + ": " + reason;
    return std::nullopt;
  };
  if (!in) return fail(0, "cannot be read");
  Recording r;
  std::string line;
  int n = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    ++n;
    std::istringstream words(line);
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
    } else if (k == "store" && w.size() <= 2) {
      std::string text, err;
      if (w.size() == 2 && !unhex(w[1], text)) return fail(n, "bad store text");
      if (w.size() == 2) {
        auto values = platform::decode_store(text, &err);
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
        ok = parse(w[3], in.input.x) && parse(w[4], in.input.y);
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
      if (!r.inputs.empty() && in.frame < r.inputs.back().frame)
        return fail(n, "inputs out of order");
      r.inputs.push_back(in);
    } else if ((k == "h" || k == "end") && w.size() == 3) {
      uint64_t frame = 0, h = 0;
      if (!parse(w[1], frame) || !parse(w[2], h, 16)) return fail(n, "bad fingerprint");
      if (k == "h") {
        r.hashes.emplace_back(frame, h);
      } else {
        r.end_frame = frame, r.end_hash = h;
        ended = true;
      }
    } else {
      return fail(n, "unknown line");
    }
  }
  if (n == 0) return fail(0, "empty");
  if (!ended) {
    // Cut short (the game crashed or was killed): it plays to its last input.
    r.complete = false;
    r.end_frame = r.inputs.empty() ? 0 : r.inputs.back().frame;
    if (!r.hashes.empty()) r.end_frame = std::max(r.end_frame, r.hashes.back().first);
  }
  return r;
}

// --- recording

bool Recorder::open(const std::string& path, uint64_t seed, std::optional<int> day,
                    const platform::StoreValues& store, std::string* why) {
  f_ = std::fopen(path.c_str(), "w");
  if (!f_) {
    if (why) *why = "cannot write the recording " + path;
    return false;
  }
  std::fprintf(f_, "holdout-replay 1\nseed %llu\nday %s\nstore %s\n",
               static_cast<unsigned long long>(seed), day ? std::to_string(*day).c_str() : "-",
               hex(platform::encode_store(store)).c_str());
  return true;
}

Recorder::~Recorder() {
  if (f_) std::fclose(f_);
}

void Recorder::watch(stage::Stage& s) {
  stage::Stage* st = &s;
  s.set_input_observer([this, st](const stage::InputRecord& r) {
    if (!f_) return;
    const auto frame = static_cast<unsigned long long>(st->frame_count());
    switch (r.kind) {
      case Kind::move:
      case Kind::down:
      case Kind::up: {
        const char* t = r.kind == Kind::move ? "m" : r.kind == Kind::down ? "d" : "u";
        std::fprintf(f_, "i %llu %s %s %s\n", frame, t, num(r.x).c_str(), num(r.y).c_str());
        break;
      }
      case Kind::key_down:
        std::fprintf(f_, "i %llu k %d %d\n", frame, r.code, r.alt ? 1 : 0);
        break;
      case Kind::key_up:
        std::fprintf(f_, "i %llu K %d\n", frame, r.code);
        break;
    }
    std::fflush(f_);
  });
}

void Recorder::after_frame(const stage::Stage& s, const base::game_state* gs) {
  const uint64_t frame = s.frame_count();
  if (!f_ || frame == last_frame_) return;
  last_frame_ = frame;
  if (frame % 100 == 0)
    std::fprintf(f_, "h %llu %s\n", static_cast<unsigned long long>(frame),
                 hash_text(fingerprint(gs)).c_str());
}

void Recorder::finish(const stage::Stage& s, const base::game_state* gs) {
  if (!f_ || finished_) return;
  finished_ = true;
  std::fprintf(f_, "end %llu %s\n", static_cast<unsigned long long>(s.frame_count()),
               hash_text(fingerprint(gs)).c_str());
  std::fflush(f_);
}

// --- playing back

void Replayer::before_frame(stage::Stage& s) {
  while (next_input_ < rec_.inputs.size() && rec_.inputs[next_input_].frame <= s.frame_count())
    s.replay_input(rec_.inputs[next_input_++].input);
}

bool Replayer::after_frame(const stage::Stage& s, const base::game_state* gs) {
  const uint64_t frame = s.frame_count();
  if (frame == last_frame_ || frame % 100 != 0) {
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
  return next_input_ >= rec_.inputs.size() && s.frame_count() >= rec_.end_frame;
}

bool Replayer::finish(const stage::Stage& s, const base::game_state* gs) {
  const uint64_t h = fingerprint(gs);
  std::printf("end %llu %s\n", static_cast<unsigned long long>(s.frame_count()),
              hash_text(h).c_str());
  if (!verify_) return true;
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
