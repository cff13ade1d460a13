#pragma once
// Opening a page in the system's browser (SDL_OpenURL). Only http and https addresses are
// handed over; anything else is refused and logged, never passed to the system.
#include <functional>
#include <string>

#include "platform/log.h"

namespace platform {

class PageOpener {
 public:
  // What hands the address to the system; SDL_OpenURL unless a test replaces it.
  using Launcher = std::function<bool(const std::string& url, std::string* why)>;

  explicit PageOpener(Log log = no_log(), Launcher launcher = {});

  static bool allowed_address(const std::string& url);
  // True when the address was handed to the system.
  bool open(const std::string& url);

 private:
  Log log_;
  Launcher launcher_;
};

}  // namespace platform
