#pragma once
// Reading a data file without ever blocking on it: the file is opened non-blocking and checked
// with fstat before a byte is read, so a FIFO, a device or a folder put in the place of a
// saved-data, settings or layout file is refused at once instead of hanging start-up.
#include <cstddef>
#include <string>

namespace platform {

enum class FileRead { ok, missing, not_regular, too_large, failed };

// Reads the whole of `path` into `out` when it is a regular file of at most `max_bytes`.
// On anything else `why` says what was wrong ("it is not a regular file", ...).
FileRead read_regular_file(const std::string& path, size_t max_bytes, std::string& out,
                           std::string& why);

}  // namespace platform
