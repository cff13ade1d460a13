#pragma once
// Recording a run and playing it back.
//
// --record FILE writes the seed, the day, the saved data the run started from and every input
// with the stage frame it arrived at, plus a fingerprint of the game every 100 frames and at
// the end. --replay FILE plays the inputs back headless on the same start and prints the
// fingerprints; with --verify it fails at the first one that differs from the recording.
//
//   holdout-replay 1
//   seed 1234
//   day 3                     ("day -" when the run chose its own)
//   start launch              where the run started: launch (the start-up scene, as a player
//                             starts the game; also the bot's whole game), menu, shop or day
//                             (the default, for recordings made before the line was written)
//   store <hex>               the saved data at the start, in the store's own format
//   set peniaze 5000          a --set field, applied as the run applied it (one line each)
//   i 120 d 402.5 310         input at frame 120: m move, d down, u up (x y)
//   i 130 k 82 0              k key down (code alt), K key up (code)
//   h 200 9f3c...             fingerprint after frame 200
//   end 2400 41aa...          the last frame and its fingerprint (missing when the run
//                             was killed: it then plays to its last input)
//
// Every line is written whole and flushed, and a last line without its newline (a run killed
// while writing it) is left out. A recording is read as the saved data is: a regular file of
// at most kMaxRecordingBytes. Its frames are bounded by its own content: the fingerprints
// come at 100, 200, ... without a gap, the end lies before the next one would, and no input
// comes after the end.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "base/game_state.h"
#include "platform/store_format.h"
#include "stage/stage.h"

namespace app {

// Where a run starts (the `start` line).
enum class Start { launch, menu, shop, day };
const char* start_name(Start s);
// Where a run with these options starts: the shop with --shop, a day with --day (or the bot
// on a day), the menu with --set fields and no day, else the launch a player sees.
Start start_of(const Options& o);

inline constexpr size_t kMaxRecordingBytes = 64u << 20;  // about 12 hours of constant input

struct Recording {
  uint64_t seed = 0;
  std::optional<int> day;
  Start start = Start::day;
  std::vector<std::pair<std::string, std::string>> sets;  // the --set fields, in order
  platform::StoreValues store;
  struct Input {
    uint64_t frame = 0;
    stage::InputRecord input;
  };
  std::vector<Input> inputs;
  std::vector<std::pair<uint64_t, uint64_t>> hashes;  // (frame, fingerprint)
  uint64_t end_frame = 0, end_hash = 0;
  bool complete = true;  // false: no end line (the run crashed or was killed)
};

// Reads a recording; nullopt with `why` ("FILE:LINE: reason") when it is not one.
std::optional<Recording> read_recording(const std::string& path, std::string* why);
// The same from the file's text; `name` starts the reason.
std::optional<Recording> parse_recording(const std::string& text, const std::string& name,
                                         std::string* why);

// Writes a recording as the run goes (inputs at once, so a crash keeps what led to it).
class Recorder {
 public:
  // False with `why` when the file cannot be written.
  bool open(const std::string& path, uint64_t seed, const Options& o, Start start,
            const platform::StoreValues& store, std::string* why);
  ~Recorder();
  // Installs itself as the stage's input observer.
  void watch(stage::Stage& s);
  // After each stage frame (a fingerprint on every hundredth).
  void after_frame(const stage::Stage& s, const base::game_state* gs);
  // The last line; also written when the recorder goes.
  void finish(const stage::Stage& s, const base::game_state* gs);

 private:
  // One whole line, flushed.
  void line(const std::string& text);
  std::FILE* f_ = nullptr;
  uint64_t last_frame_ = 0;
  bool finished_ = false;
};

// Plays a recording's inputs into the stage, frame by frame, and checks its fingerprints.
class Replayer {
 public:
  Replayer(Recording r, bool verify) : rec_(std::move(r)), verify_(verify) {}
  const Recording& recording() const { return rec_; }
  // Before a loop pass: every input recorded at the stage's current frame.
  void before_frame(stage::Stage& s);
  // After it: prints (and with verify compares) the fingerprint of a new hundredth frame.
  // False when a fingerprint differs.
  bool after_frame(const stage::Stage& s, const base::game_state* gs);
  // The last frame reached (the inputs of that frame are given by finish).
  bool done(const stage::Stage& s) const;
  // Gives the inputs of the last frame, then the end line: printed, and with verify compared.
  // False when it differs.
  bool finish(stage::Stage& s, const base::game_state* gs);

 private:
  Recording rec_;
  bool verify_ = false;
  size_t next_input_ = 0, next_hash_ = 0;
  uint64_t last_frame_ = 0;
};

uint64_t fingerprint(const base::game_state* gs);

}  // namespace app
