#include "stage/name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace stage {

namespace {

// The table is only ever searched and grown, never walked: its order changes nothing.
struct Table {
  std::mutex lock;
  std::deque<std::string> texts;  // a deque: a text never moves once stored
  std::unordered_map<std::string_view, const std::string*> index;

  Table() { intern(""); }
  const std::string* intern(std::string_view t) {
    if (auto it = index.find(t); it != index.end()) return it->second;
    const std::string* s = &texts.emplace_back(t);
    index.emplace(*s, s);
    return s;
  }
};

Table& table() {
  static Table* t = new Table;  // never destroyed: names outlive every static that holds one
  return *t;
}

const std::string* empty_text() {
  static const std::string* e = [] {
    Table& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    return t.intern("");
  }();
  return e;
}

// The names this thread looked up last, by a cheap sum of the text: code that looks a name up
// by its text on every frame finds it here with one comparison, without the table's lock.
struct Recent {
  static constexpr size_t kSlots = 256;
  const std::string* slot[kSlots] = {};
  static size_t index(std::string_view t) {
    size_t h = t.size() * 31;
    for (size_t i = 0; i < t.size() && i < 12; ++i) h = h * 131 + (unsigned char)t[i];
    return (h ^ (h >> 8)) % kSlots;
  }
};
thread_local Recent recent;

}  // namespace

Name::Name() : text_(empty_text()) {}

Name::Name(std::string_view text) {
  if (text.empty()) {
    text_ = empty_text();
    return;
  }
  const std::string*& seen = recent.slot[Recent::index(text)];
  if (seen && *seen == text) {
    text_ = seen;
    return;
  }
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  text_ = seen = t.intern(text);
}

bool Name::find(std::string_view text, Name& out) {
  if (text.empty()) {
    out = Name();
    return true;
  }
  const std::string*& seen = recent.slot[Recent::index(text)];
  if (seen && *seen == text) {
    out = Name(seen);
    return true;
  }
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.index.find(text);
  if (it == t.index.end()) {
    out = Name();
    return false;
  }
  out = Name(seen = it->second);
  return true;
}

}  // namespace stage
