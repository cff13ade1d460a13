#pragma once
// An open property set: a key never set reads as absent. Numbers keep whether they are whole.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace stage {

class DisplayObject;

using PropValue = std::variant<int64_t, double, bool, std::string, std::shared_ptr<void>>;

class PropertySet {
 public:
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void erase(const std::string& key) { values_.erase(key); }
  void clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }

  void set(const std::string& key, int v) { values_[key] = int64_t{v}; }
  void set(const std::string& key, int64_t v) { values_[key] = v; }
  void set(const std::string& key, double v) { values_[key] = v; }
  void set(const std::string& key, bool v) { values_[key] = v; }
  void set(const std::string& key, const char* v) { values_[key] = std::string(v); }
  void set(const std::string& key, std::string v) { values_[key] = std::move(v); }
  // Any shared object (a body handle, a picture): read back with get_ptr<T>.
  template <class T>
  void set_ptr(const std::string& key, std::shared_ptr<T> v) {
    values_[key] = std::static_pointer_cast<void>(std::move(v));
  }

  // A number (whole or not, flags read as 0/1); `def` when absent or text.
  double num(const std::string& key, double def = 0) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int64_t>(&it->second)) return double(*i);
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return def;
  }
  bool flag(const std::string& key, bool def = false) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return num(key, def ? 1 : 0) != 0;
  }
  std::string text(const std::string& key, const std::string& def = {}) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
  }
  template <class T>
  std::shared_ptr<T> get_ptr(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<void>>(&it->second))
      return std::static_pointer_cast<T>(*p);
    return nullptr;
  }
  const PropValue* raw(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, PropValue>& all() const { return values_; }

 private:
  std::map<std::string, PropValue> values_;
};

}  // namespace stage
