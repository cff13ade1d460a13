/*
 * Maps a whole file read-only and returns a shared owner whose destructor unmaps it; on failure
 * the result is null, with any opened descriptor closed first.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::string* why) {
  auto fail = [&](const char* what) {
    if (why) *why = std::string(what) + " " + path + ": " + std::strerror(errno);
    return nullptr;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open");
  struct stat st;
  // mmap refuses a length of zero, so an empty file stops here.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    if (errno == 0) errno = EINVAL;
    ::close(fd);
    return fail("cannot map");
  }
  void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (p == MAP_FAILED) return fail("cannot map");
  ::madvise(p, size_t(st.st_size), MADV_SEQUENTIAL);  // read ahead, drop behind
  // The constructor is private, so std::make_shared could not reach it. The object is made only
  // once a mapping exists.
  std::shared_ptr<MappedFile> f(new MappedFile());
  f->data_ = static_cast<const uint8_t*>(p);
  f->size_ = size_t(st.st_size);
  return f;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace platform
