#pragma once
// Where the services write what went wrong: a plain function taking one line of text. The
// debug console provides one; tests pass a function that collects the lines.
#include <functional>
#include <string>

namespace platform {

using Log = std::function<void(const std::string&)>;

// A log that drops everything.
inline Log no_log() {
  return [](const std::string&) {};
}

}  // namespace platform
