#pragma once
// The saved-data store: a named set of keys holding whole numbers, real numbers, flags and
// text, kept in memory and written to a small file on flush().
//
// The file is <dir>/<name> (e.g. ".../tank"). A flush writes <name>.tmp, syncs it, keeps the
// current file as <name>.bak (the last good copy), renames the temp file over <name> and syncs
// the folder, so that at every instant a whole file is in place.
//
// Opening never fails: a missing file is a first run (empty store). A file that cannot be
// read or does not pass its check (or is not a regular file at all: a FIFO or a folder is
// never opened for reading) is renamed to <name>.corrupt-YYYYMMDD-HHMMSS; the store then goes
// back to <name>.bak when that reads, and opens empty otherwise. Either way the log and the
// warning channel (standard error by default) say so, and notice() holds it for the screen.
// A store that opened without data never rotates its file over an existing <name>.bak: the
// last good copy outlives a fresh start.
//
// A flush that cannot write logs why and returns false; the values stay in memory and the
// next flush tries again. The first failure of a run of them is also a warning ("Progress
// could not be saved: ...") and a notice; a flush that succeeds ends the run. A store made
// without a folder lives in memory only (tests, or a system without a per-user data folder).
//
// Several writes that belong together (a won day: the economy and the new day) are one file
// write when made under a Batch: flushes asked for inside it are held and done once at its end.
#include <functional>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/store_format.h"

namespace platform {

// Writes `data` to `path` (in the folder `dir`) as a flush writes a store: into path.tmp,
// synced, renamed over `path`, the folder synced; at every instant the old file or the new
// one is whole in its place. False with `why` when it could not (the old file stays).
bool replace_file(const std::string& dir, const std::string& path, const std::string& data,
                  std::string* why);

class Store {
 public:
  // In memory only.
  Store() = default;
  // Opens <dir>/<name>; an empty dir means in memory only.
  Store(std::string dir, std::string name, Log log = no_log(), Log warn = stderr_log());

  const std::string& name() const { return name_; }
  bool in_memory() const { return dir_.empty(); }
  std::string path() const;

  // "Does it hold any data at all."
  bool has_data() const { return !values_.empty(); }
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  void set(const std::string& key, int v) { values_[key] = int64_t{v}; }
  void set(const std::string& key, int64_t v) { values_[key] = v; }
  void set(const std::string& key, double v) { values_[key] = v; }
  void set(const std::string& key, bool v) { values_[key] = v; }
  void set(const std::string& key, const char* v) { values_[key] = std::string(v); }
  void set(const std::string& key, std::string v) { values_[key] = std::move(v); }
  void erase(const std::string& key) { values_.erase(key); }
  void clear() { values_.clear(); }

  // A number (whole or real; a flag reads 0/1); `def` when absent or text.
  double num(const std::string& key, double def = 0) const;
  // A whole number; a real number is cut toward zero; `def` when absent or text.
  int64_t whole(const std::string& key, int64_t def = 0) const;
  bool flag(const std::string& key, bool def = false) const;
  std::string text(const std::string& key, const std::string& def = {}) const;
  const StoreValue* raw(const std::string& key) const;
  const StoreValues& values() const { return values_; }

  // Writes the file (nothing to do in memory). False when it could not be written. Inside a
  // Batch it only notes that a write is due and returns true.
  bool flush();

  // Holds every flush until the last Batch alive on this store ends, then flushes once if any
  // was asked for. The store must outlive it.
  class Batch {
   public:
    explicit Batch(Store& s) : store_(s) { ++store_.held_; }
    ~Batch() {
      if (--store_.held_ == 0 && store_.flush_due_) {
        store_.flush_due_ = false;
        store_.flush();
      }
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // What the player should be told about the saved data, once: a save that failed, or a
  // damaged file that was replaced by its backup or by a fresh start. Empty when nothing is
  // pending; taking it clears it. The game shows it on screen when it likes.
  std::string take_notice() { return std::exchange(notice_, std::string()); }
  const std::string& notice() const { return notice_; }
  // The game found a value it cannot use in the data as it opened (and mended it in memory):
  // the warning channel and the notice say `text`, and for as long as this store lives its
  // flushes leave <name>.bak alone, so the last good copy outlives the damaged one.
  void report_damage(const std::string& text);
  bool damaged() const { return damaged_; }
  // True while the last flush failed (the values in memory are ahead of the file).
  bool unsaved() const { return failing_; }

  // --- test hooks
  enum class FlushStep { wrote_temp, kept_backup, renamed };
  // Called after each step of a flush; returning false stops the flush there, as a crash
  // or power loss at that moment would.
  void set_fault_hook(std::function<bool(FlushStep)> hook) { fault_ = std::move(hook); }
  // Where the last corrupt file was moved ("" when none).
  const std::string& moved_aside() const { return moved_aside_; }

 private:
  void load();
  // Moves the unusable file aside; false when it could not be moved.
  bool move_aside(const std::string& why, std::string& said);
  bool restore_backup(const std::string& bak, std::string& why);
  void warn(const std::string& text);
  bool flush_now();

  std::string dir_, name_;
  Log log_ = no_log();
  Log warn_ = stderr_log();
  StoreValues values_;
  int held_ = 0;
  bool flush_due_ = false;
  bool failing_ = false;
  // Opened without data while a backup existed, or damaged: the backup is left alone.
  bool keep_old_backup_ = false;
  bool damaged_ = false;  // report_damage was called
  std::string notice_;
  std::function<bool(FlushStep)> fault_;
  std::string moved_aside_;
};

}  // namespace platform
