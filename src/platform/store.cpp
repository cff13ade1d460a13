/*
 * Keeps named values in memory and saves them so that an interrupted write leaves a complete file
 * behind. Loading decodes the file; if that fails, the file is moved aside under a dated name and
 * the backup is tried. Flushing writes a temporary file, keeps the current file as the backup,
 * then renames the new one into place. An empty dir_ means memory only, and keep_old_backup_
 * shields an existing backup from a store that started without data.
 */
#include "platform/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/data_dir.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

std::string error_text(int err) {
  return std::strerror(err);
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A store is a few kilobytes; anything huge is not one of ours.
constexpr size_t kMaxStoreBytes = 16 * 1024 * 1024;

// One write may take only part of the data, so the loop goes on from `done`; an interrupted call
// is simply repeated.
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

// A rename is an entry in the folder, so the folder itself must be synced for it to survive a
// power cut.
bool sync_dir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes `data` into a new file `tmp`, synced and closed; false with errno's value in `err`
// (the file is then gone).
bool write_temp(const std::string& tmp, const std::string& data, int& err) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = errno;
    return false;
  }
  // The sync must come before the caller's rename; otherwise the new name could outlive a crash
  // while its contents do not.
  if (!write_all(fd, data) || ::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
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

// The temporary file sits beside the target because rename replaces a file atomically only within
// one filesystem. A failed folder sync is not reported: by then the new file is already in place.
bool replace_file(const std::string& dir, const std::string& path, const std::string& data,
                  std::string* why) {
  const std::string tmp = path + ".tmp";
  int err = 0;
  if (!write_temp(tmp, data, err)) {
    if (why) *why = "cannot write " + tmp + " (" + error_text(err) + ")";
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    if (why) *why = "cannot replace " + path + " (" + error_text(err) + ")";
    return false;
  }
  sync_dir(dir);
  return true;
}

Store::Store(std::string dir, std::string name, Log log, Log warn)
    : dir_(std::move(dir)),
      name_(std::move(name)),
      log_(log ? std::move(log) : no_log()),
      warn_(warn ? std::move(warn) : no_log()) {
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

// Fractions are cut towards zero: 2.7 gives 2 and -2.7 gives -2. The 9.2e18 bound lies just under
// the int64_t limit of about 9.22e18, beyond which the cast would be undefined.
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

// Any number other than 0 counts as true; text is never interpreted and gives `def`.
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

void Store::warn(const std::string& text) {
  log_(text);
  warn_(text);
  notice_ = text;
}

// For damage found after decoding: setting keep_old_backup_ stops later flushes from replacing the
// backup with the damaged data.
void Store::report_damage(const std::string& text) {
  warn("saved data \"" + name_ + "\": " + text);
  keep_old_backup_ = damaged_ = true;
}

void Store::load() {
  // The path is taken once here, because move_aside may clear dir_ and path() would then be empty.
  std::string file = path(), text, why;
  FileRead r = read_regular_file(file, kMaxStoreBytes, text, why);
  if (r == FileRead::missing) {  // first run
    keep_old_backup_ = exists(file + ".bak");
    return;
  }
  if (r == FileRead::ok) {
    if (auto decoded = decode_store(text, &why)) {
      values_ = std::move(*decoded);
      // A file that decodes to no values is treated like a fresh start, so it does not displace an
      // existing backup.
      keep_old_backup_ = values_.empty() && exists(file + ".bak");
      return;
    }
  }
  std::string said, bak_why;
  if (!move_aside(why, said)) {
    // The folder cannot be changed: the backup may still be read, into memory.
    bool restored = restore_backup(file + ".bak", bak_why);
    warn(said + (restored ? "; went back to the last good copy " + file + ".bak," : ";") +
         " keeping progress in memory only");
    return;
  }
  // After a restore the main file is absent until the next flush, which therefore finds nothing to
  // back up and leaves the .bak as it was.
  if (restore_backup(file + ".bak", bak_why)) {
    warn(said + "; went back to the last good copy " + file + ".bak");
  } else {
    warn(said + " and started afresh" +
         (bak_why.empty() ? "" : " (" + file + ".bak could not be used either: " + bak_why + ")"));
  }
  // A fresh start leaves whatever backup there is alone.
  keep_old_backup_ = values_.empty() && exists(file + ".bak");
}

bool Store::restore_backup(const std::string& bak, std::string& why) {
  std::string text;
  FileRead r = read_regular_file(bak, kMaxStoreBytes, text, why);
  if (r == FileRead::missing) {
    why.clear();  // nothing to go back to: not worth a word
    return false;
  }
  if (r != FileRead::ok) return false;
  auto decoded = decode_store(text, &why);
  // An empty backup is refused as well, so that the caller reports a fresh start rather than a
  // recovery.
  if (!decoded || decoded->empty()) {
    if (decoded) why = "it is empty";
    return false;
  }
  values_ = std::move(*decoded);
  return true;
}

bool Store::move_aside(const std::string& why, std::string& said) {
  std::string file = path();
  std::string aside = file + ".corrupt-" + date_stamp();
  // A name already taken gets a counter from 2, as in "-2", so an earlier damaged file is not
  // overwritten.
  for (int n = 2; exists(aside); ++n)
    aside = file + ".corrupt-" + date_stamp() + "-" + std::to_string(n);
  values_.clear();
  said = "saved data \"" + name_ + "\" could not be used: " + why;
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    sync_dir(dir_);
    moved_aside_ = aside;
    said += "; kept it as " + aside;
    return true;
  }
  // It stays where it is; a flush would replace it, so the store stays in memory only.
  said += ", and it could not be moved aside (" + error_text(errno) + ")";
  // With dir_ empty, flush_now returns true without touching the disk.
  dir_.clear();
  return false;
}

// While held_ is above 0 the write is only noted in flush_due_, and true means accepted, not
// saved.
bool Store::flush() {
  if (held_ > 0) {
    flush_due_ = true;
    return true;
  }
  bool ok = flush_now();
  // Updated only after flush_now, which reads the previous outcome to tell the first failure of a
  // run from a repeat.
  failing_ = !ok;
  return ok;
}

bool Store::flush_now() {
  if (dir_.empty()) return true;
  auto failed = [&](const std::string& what, int err) {
    std::string reason = what + " (" + error_text(err) + ")";
    log_("saved data \"" + name_ + "\" not written: " + reason);
    // Once per run of failures: the player hears of it, and every later write moment retries.
    if (!failing_) {
      std::string text = "Progress could not be saved: " + reason;
      warn_(text);
      notice_ = text;
    }
    return false;
  };
  if (!ensure_dir(dir_)) return failed("cannot make the folder " + dir_, errno);
  std::string file = path(), tmp = file + ".tmp", bak = file + ".bak";
  std::string data = encode_store(values_);

  if (int err = 0; !write_temp(tmp, data, err)) return failed("cannot write " + tmp, err);
  // fault_ can stop the flush after each step; returning here leaves the files as that step left
  // them, without cleaning up or reporting.
  if (fault_ && !fault_(FlushStep::wrote_temp)) return false;

  // The current file becomes the last good copy. A hard link keeps <name> in place meanwhile.
  // A store that started without data keeps the old copy for as long as it lives: what it
  // wrote since is a fresh start, no better than the copy it would replace.
  if (!keep_old_backup_ && exists(file)) {
    // link refuses an existing target, so a leftover from an interrupted flush must go first. If
    // the link itself fails, the save still proceeds and the older backup stays.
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
