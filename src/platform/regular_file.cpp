#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileRead read_regular_file(const std::string& path, size_t max_bytes, std::string& out,
                           std::string& why) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    why = "it cannot be opened (" + std::string(std::strerror(err)) + ")";
    return err == ENOENT || err == ENOTDIR ? FileRead::missing : FileRead::failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = "it cannot be examined (" + std::string(std::strerror(errno)) + ")";
    ::close(fd);
    return FileRead::failed;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return FileRead::not_regular;
  }
  if (st.st_size < 0 || size_t(st.st_size) > max_bytes) {
    why = "it is far too large";
    ::close(fd);
    return FileRead::too_large;
  }
  out.reserve(size_t(st.st_size));
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "it cannot be read (" + std::string(std::strerror(errno)) + ")";
      ::close(fd);
      out.clear();
      return FileRead::failed;
    }
    if (n == 0) break;
    out.append(buf, size_t(n));
    // A file that grows while it is read is cut off at the limit, not read without end.
    if (out.size() > max_bytes) {
      why = "it is far too large";
      ::close(fd);
      out.clear();
      return FileRead::too_large;
    }
  }
  ::close(fd);
  return FileRead::ok;
}

}  // namespace platform
