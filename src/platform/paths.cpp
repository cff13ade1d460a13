/*
 * Thin wrappers over stat and mkdir; stat follows symbolic links, so a link to a folder counts as
 * a folder.
 */
#include "platform/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long regular_file_size(const std::string& path) {
  struct stat st;
  // -1 keeps a missing file apart from an empty one, which gives 0.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

bool make_dir(const std::string& path, std::string* why) {
  if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
  if (why) *why = std::strerror(errno);
  return false;
}

}  // namespace platform
