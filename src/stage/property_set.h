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
    for (auto it = values_.begin(); it != values_.end(); ++it)
      if (it->first == key) {
        values_.erase(it);
        return;
      }
  }
  void clear() { values_.clear(); }
  // Room for this many keys without growing again (a record's fields are set in one go).
  void reserve(size_t n) { values_.reserve(n); }
  bool empty() const { return values_.empty(); }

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
    if (values_.empty()) return;
    const auto first = reinterpret_cast<uintptr_t>(values_.data()) & ~uintptr_t(63);
    const auto last = reinterpret_cast<uintptr_t>(values_.data() + values_.size()) - 1;
    for (uintptr_t at = first; at <= last; at += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(at));
  }
  const PropValue* raw(const Name& key) const {
    for (auto& [k, v] : values_)
      if (k == key) return &v;
    return nullptr;
  }

 private:
  PropValue& slot(const Name& key) {
    for (auto& [k, v] : values_)
      if (k == key) return v;
    return values_.emplace_back(key, PropValue{}).second;
  }

  std::vector<std::pair<Name, PropValue>> values_;
};

}  // namespace stage
