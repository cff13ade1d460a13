#include "platform/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/data_dir.h"

namespace platform {

namespace {

std::string error_text(int err) {
  return std::strerror(err);
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Reads a whole regular file; false with errno-based `why` when it cannot.
bool read_file(const std::string& path, std::string& out, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "it cannot be opened (" + error_text(errno) + ")";
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "it is not a regular file";
    return false;
  }
  // A store is a few kilobytes; anything huge is not one of ours.
  if (st.st_size > 16 * 1024 * 1024) {
    ::close(fd);
    why = "it is far too large";
    return false;
  }
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "it cannot be read (" + error_text(errno) + ")";
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool sync_dir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string date_stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

Store::Store(std::string dir, std::string name, Log log)
    : dir_(std::move(dir)), name_(std::move(name)), log_(log ? std::move(log) : no_log()) {
  if (!dir_.empty()) load();
}

std::string Store::path() const {
  return dir_.empty() ? std::string() : dir_ + "/" + name_;
}

double Store::num(const std::string& key, double def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int64_t>(&it->second)) return double(*i);
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return def;
}

int64_t Store::whole(const std::string& key, int64_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int64_t>(&it->second)) return *i;
  if (auto* d = std::get_if<double>(&it->second)) {
    if (!std::isfinite(*d) || std::abs(*d) > 9.2e18) return def;
    return int64_t(std::trunc(*d));
  }
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return def;
}

bool Store::flag(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  if (std::holds_alternative<std::string>(it->second)) return def;
  return num(key) != 0;
}

std::string Store::text(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return def;
}

const StoreValue* Store::raw(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void Store::load() {
  std::string file = path();
  if (!exists(file)) return;  // first run
  std::string text, why;
  if (!read_file(file, text, why)) {
    move_aside(why);
    return;
  }
  auto decoded = decode_store(text, &why);
  if (!decoded) {
    move_aside(why);
    return;
  }
  values_ = std::move(*decoded);
}

void Store::move_aside(const std::string& why) {
  std::string file = path();
  std::string aside = file + ".corrupt-" + date_stamp();
  for (int n = 2; exists(aside); ++n)
    aside = file + ".corrupt-" + date_stamp() + "-" + std::to_string(n);
  values_.clear();
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    sync_dir(dir_);
    moved_aside_ = aside;
    log_("saved data \"" + name_ + "\" could not be used: " + why + "; kept it as " + aside +
         " and started afresh");
  } else {
    // It stays where it is; a flush would replace it, so the store stays in memory only.
    log_("saved data \"" + name_ + "\" could not be used: " + why +
         ", and it could not be moved aside (" + error_text(errno) +
         "); keeping progress in memory only");
    dir_.clear();
  }
}

bool Store::flush() {
  if (dir_.empty()) return true;
  auto failed = [&](const std::string& what, int err) {
    log_("saved data \"" + name_ + "\" not written: " + what + " (" + error_text(err) + ")");
    return false;
  };
  if (!ensure_dir(dir_)) return failed("cannot make the folder " + dir_, errno);
  std::string file = path(), tmp = file + ".tmp", bak = file + ".bak";
  std::string data = encode_store(values_);

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("cannot create " + tmp, errno);
  if (!write_all(fd, data) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return failed("cannot write " + tmp, err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failed("cannot write " + tmp, err);
  }
  if (fault_ && !fault_(FlushStep::wrote_temp)) return false;

  // The current file becomes the last good copy. A hard link keeps <name> in place meanwhile.
  if (exists(file)) {
    std::string bak_tmp = bak + ".tmp";
    ::unlink(bak_tmp.c_str());
    if (::link(file.c_str(), bak_tmp.c_str()) == 0) {
      if (::rename(bak_tmp.c_str(), bak.c_str()) != 0) ::unlink(bak_tmp.c_str());
    }
  }
  if (fault_ && !fault_(FlushStep::kept_backup)) return false;

  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failed("cannot replace " + file, err);
  }
  if (fault_ && !fault_(FlushStep::renamed)) return false;
  if (!sync_dir(dir_)) return failed("cannot sync the folder " + dir_, errno);
  return true;
}

}  // namespace platform
