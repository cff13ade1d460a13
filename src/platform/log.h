#pragma once
// Where the services write what went wrong: a plain function taking one line of text. The
// debug console provides one; tests pass a function that collects the lines.
#include <cstdio>
#include <functional>
#include <string>

namespace platform {

using Log = std::function<void(const std::string&)>;

// A log that drops everything.
inline Log no_log() {
  return [](const std::string&) {};
}

// A log that writes each line to standard error, for what the player must hear of even with
// the console hidden.
inline Log stderr_log() {
  return [](const std::string& s) { std::fprintf(stderr, "holdout: %s\n", s.c_str()); };
}

}  // namespace platform
