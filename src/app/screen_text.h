#pragma once
// What the bots read off the screen: a text field's text, and the whole number in it.
#include <cstdlib>
#include <string>

#include "stage/display_object.h"
#include "stage/text_field.h"

namespace app {

// The text an object shows, or "" when it is no text field.
inline std::string text_of(const stage::ObjectPtr& o) {
  auto* t = o ? o->as_text() : nullptr;
  return t ? t->text() : std::string();
}

// The whole number a text shows ("$1200", "DAY 7"), or `fallback`.
inline int number_of(const std::string& s, int fallback) {
  std::string digits;
  for (char c : s)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty() || digits.size() > 9) return fallback;
  return std::atoi(digits.c_str());
}

}  // namespace app
