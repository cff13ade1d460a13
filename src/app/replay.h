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
//   store <hex>               the saved data at the start, in the store's own format
//   i 120 d 402.5 310         input at frame 120: m move, d down, u up (x y)
//   i 130 k 82 0              k key down (code alt), K key up (code)
//   h 200 9f3c...             fingerprint after frame 200
//   end 2400 41aa...          the last frame and its fingerprint (missing when the run
//                             was killed: it then plays to its last input)
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "platform/store_format.h"
#include "stage/stage.h"

namespace app {

struct Recording {
  uint64_t seed = 0;
  std::optional<int> day;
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

// Writes a recording as the run goes (inputs at once, so a crash keeps what led to it).
class Recorder {
 public:
  // False with `why` when the file cannot be written.
  bool open(const std::string& path, uint64_t seed, std::optional<int> day,
            const platform::StoreValues& store, std::string* why);
  ~Recorder();
  // Installs itself as the stage's input observer.
  void watch(stage::Stage& s);
  // After each stage frame (a fingerprint on every hundredth).
  void after_frame(const stage::Stage& s, const base::game_state* gs);
  // The last line; also written when the recorder goes.
  void finish(const stage::Stage& s, const base::game_state* gs);

 private:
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
  // Every input given and the last frame reached (or the stage halted for good).
  bool done(const stage::Stage& s) const;
  // The end line: printed, and with verify compared. False when it differs.
  bool finish(const stage::Stage& s, const base::game_state* gs);

 private:
  Recording rec_;
  bool verify_ = false;
  size_t next_input_ = 0, next_hash_ = 0;
  uint64_t last_frame_ = 0;
};

uint64_t fingerprint(const base::game_state* gs);

}  // namespace app
