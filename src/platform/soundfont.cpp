/*
 * Takes the first candidate that is a file, the environment variable before the fixed paths; a
 * variable that names no file falls through to them.
 */
#include "platform/soundfont.h"

#include <cstdlib>

#include "platform/paths.h"

namespace platform {

std::string find_soundfont() {
  auto is_file = [](const std::string& p) { return regular_file_size(p) >= 0; };
  if (const char* env = std::getenv("HOLDOUT_SOUNDFONT"); env && is_file(env)) return env;
  for (const char* p :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (is_file(p)) return p;
  return {};
}

}  // namespace platform
