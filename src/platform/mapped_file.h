#pragma once
// A file's bytes mapped read-only into memory: the system reads a page in when it is first
// touched and may drop it again (a clean page of a file), so a long sound played from one costs
// only what has been played lately, not the whole file. The mapping lasts while the object does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MappedFile {
 public:
  // Null with `why` when the file cannot be opened or mapped (an empty file cannot).
  static std::shared_ptr<const MappedFile> open(const std::string& path, std::string* why);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile() = default;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
