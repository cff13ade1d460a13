/*
 * Takes the folder from the first source that names one, trims its trailing slashes and tries to
 * create it with its parents. A folder that cannot be made is logged and still returned.
 */
#include "platform/data_dir.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

bool ensure_dir(const std::string& dir) {
  if (dir.empty()) return false;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  size_t slash = dir.find_last_of('/');
  // mkdir makes one level, so parents come first: "/a/b" recurses into "/a", whose slash at 0 ends
  // the descent.
  if (slash != std::string::npos && slash > 0 && !ensure_dir(dir.substr(0, slash))) return false;
  // EEXIST can mean someone else made it since the first stat; the second stat confirms that it is
  // a folder.
  if (::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) {
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

std::string resolve_data_dir(const std::string& from_command_line, const Log& log) {
  std::string dir = from_command_line;
  if (dir.empty()) {
    if (const char* env = std::getenv("HOLDOUT_DATA_DIR")) dir = env;
  }
  if (dir.empty()) {
    if (char* pref = SDL_GetPrefPath("holdout", "holdout")) {
      dir = pref;
      SDL_free(pref);
    } else {
      log("no per-user data folder (" + std::string(SDL_GetError()) +
          "); progress is kept in memory only");
      return {};
    }
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!ensure_dir(dir)) {
    // Still returned: the store reports the failure when it tries to write.
    log("the data folder " + dir + " cannot be made");
  }
  return dir;
}

}  // namespace platform
