#pragma once
// Interned names: every distinct text is stored once for the whole program, and a name is a
// pointer to that one copy, so two names compare by a pointer and copying one costs nothing.
// The names of children and the keys of property sets are interned; code on the frame's hot
// path keeps its names in constants made once (static const stage::Name kHead("head")).
#include <string>
#include <string_view>

namespace stage {

class Name {
 public:
  Name();  // the empty name
  explicit Name(std::string_view text);
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}

  // The name of this text if some name already holds it; the empty name (and false) if not.
  // A lookup that must not fill the table with names nobody gave.
  static bool find(std::string_view text, Name& out);

  const std::string& text() const { return *text_; }
  bool empty() const { return text_->empty(); }
  bool operator==(const Name& o) const { return text_ == o.text_; }
  bool operator!=(const Name& o) const { return text_ != o.text_; }

 private:
  explicit Name(const std::string* t) : text_(t) {}
  const std::string* text_;
};

}  // namespace stage
