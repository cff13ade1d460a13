#pragma once
// An open property set: a key never set reads as absent. Numbers keep whether they are whole.
// Keys are interned names; a set holds a handful of them, kept in the order they were first set
// and searched by comparing names, which is a pointer comparison.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "stage/name.h"

namespace stage {

class DisplayObject;

using PropValue = std::variant<int64_t, double, bool, std::string, std::shared_ptr<void>>;

class PropertySet {
 public:
  bool has(const Name& key) const { return raw(key) != nullptr; }
  void erase(const Name& key) {
    const int i = index_of(key);
    if (i < 0) return;
    keys_.erase(keys_.begin() + i);
    values_.erase(values_.begin() + i);
    ++writes_;
  }
  void clear() { keys_.clear(), values_.clear(), ++writes_; }
  // Room for this many keys without growing again (a record's fields are set in one go). Room
  // made may move the values, so it counts as a write.
  void reserve(size_t n) {
    if (n <= values_.capacity()) return;
    keys_.reserve(n), values_.reserve(n), ++writes_;
  }
  bool empty() const { return keys_.empty(); }
  // Moves on with every set, erase and clear: while it stays, every value reads as it did (and
  // a reference text_ref gave still holds).
  uint32_t writes() const { return writes_; }

  void set(const Name& key, int v) { slot(key) = int64_t{v}; }
  void set(const Name& key, int64_t v) { slot(key) = v; }
  void set(const Name& key, double v) { slot(key) = v; }
  void set(const Name& key, bool v) { slot(key) = v; }
  void set(const Name& key, const char* v) { slot(key) = std::string(v); }
  void set(const Name& key, std::string v) { slot(key) = std::move(v); }
  // Any shared object (a body handle, a picture): read back with get_ptr<T>.
  template <class T>
  void set_ptr(const Name& key, std::shared_ptr<T> v) {
    slot(key) = std::static_pointer_cast<void>(std::move(v));
  }

  // A number (whole or not, flags read as 0/1); `def` when absent or text.
  double num(const Name& key, double def = 0) const {
    const PropValue* v = raw(key);
    if (!v) return def;
    if (auto* i = std::get_if<int64_t>(v)) return double(*i);
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return def;
  }
  bool flag(const Name& key, bool def = false) const {
    const PropValue* v = raw(key);
    if (!v) return def;
    if (auto* b = std::get_if<bool>(v)) return *b;
    return num(key, def ? 1 : 0) != 0;
  }
  std::string text(const Name& key, const std::string& def = {}) const {
    const PropValue* v = raw(key);
    if (!v) return def;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return def;
  }
  // The text without a copy; an empty text when absent or not a text.
  const std::string& text_ref(const Name& key) const {
    static const std::string none;
    const PropValue* v = raw(key);
    if (!v) return none;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return none;
  }
  template <class T>
  std::shared_ptr<T> get_ptr(const Name& key) const {
    const PropValue* v = raw(key);
    if (!v) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<void>>(v)) return std::static_pointer_cast<T>(*p);
    return nullptr;
  }
  // Asks the processor to fetch the entries ahead of lookups (only a hint).
  void prefetch() const {
    if (keys_.empty()) return;
    fetch(keys_.data(), keys_.data() + keys_.size());
    fetch(values_.data(), values_.data() + values_.size());
  }
  const PropValue* raw(const Name& key) const {
    const int i = index_of(key);
    return i < 0 ? nullptr : &values_[size_t(i)];
  }

 private:
  // The keys apart from the values: a lookup, and above all one for a key the set lacks, reads
  // the few lines of keys only, not every value on the way.
  int index_of(const Name key) const {
    const Name* const first = keys_.data();
    const Name* const last = first + keys_.size();
    for (const Name* k = first; k != last; ++k)
      if (*k == key) return int(k - first);
    return -1;
  }
  PropValue& slot(const Name& key) {
    ++writes_;
    if (const int i = index_of(key); i >= 0) return values_[size_t(i)];
    keys_.push_back(key);
    return values_.emplace_back();
  }
  template <class T>
  static void fetch(const T* from, const T* to) {
    const auto first = reinterpret_cast<uintptr_t>(from) & ~uintptr_t(63);
    const auto last = reinterpret_cast<uintptr_t>(to) - 1;
    for (uintptr_t at = first; at <= last; at += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(at));
  }

  std::vector<Name> keys_;  // in the order they were first set; values_[i] belongs to keys_[i]
  std::vector<PropValue> values_;
  uint32_t writes_ = 0;
};

}  // namespace stage
