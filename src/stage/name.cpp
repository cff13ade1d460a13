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

}  // namespace

Name::Name() : text_(empty_text()) {}

Name::Name(std::string_view text) {
  if (text.empty()) {
    text_ = empty_text();
    return;
  }
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  text_ = t.intern(text);
}

bool Name::find(std::string_view text, Name& out) {
  if (text.empty()) {
    out = Name();
    return true;
  }
  Table& t = table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.index.find(text);
  if (it == t.index.end()) {
    out = Name();
    return false;
  }
  out = Name(it->second);
  return true;
}

}  // namespace stage
