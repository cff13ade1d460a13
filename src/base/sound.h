#pragma once
// Where the day's sounds go. The app plugs in the real mixer; tests use the silent sink or
// one that records what was played.
#include <string>

namespace base {

struct SoundSink {
  virtual ~SoundSink() = default;
  virtual void play(const std::string& name, double volume) = 0;
  // From a start offset in milliseconds with a loop count (0 or 1 once, n above 1 n times).
  virtual void play_from(const std::string& name, double volume, int start_ms, int loops) {
    play(name, volume);
  }
};

struct SilentSound : SoundSink {
  void play(const std::string&, double) override {}
};

}  // namespace base
