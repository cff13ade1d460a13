#pragma once
// The record of a body (its picture, whose open property set holds the record's fields) and
// its tag `meno`.
#include <box2d/box2d.h>

#include <string>
#include <string_view>

#include "base/game_state.h"
#include "base/physics.h"

namespace base {

inline stage::DisplayObject* record_of(const b2Body* b) {
  return PhysicsWorld::record(b);
}

// The key of the tag in the record's property set.
inline const stage::Name& meno_key() {
  static const stage::Name key("meno");
  return key;
}

// The tag, read in place (empty when the record has none): the walk reads it for every body
// on every frame.
inline const std::string& meno(const stage::DisplayObject* rec) {
  static const std::string none;
  return rec ? rec->props().text_ref(meno_key()) : none;
}
inline const std::string& meno(const b2Body* b) {
  return meno(record_of(b));
}
inline void set_meno(stage::DisplayObject* rec, const std::string& tag) {
  if (rec) rec->props().set(meno_key(), tag);
}
inline void set_meno(const b2Body* b, const std::string& tag) {
  set_meno(record_of(b), tag);
}

inline bool starts_with(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}
// Tags are short and asked of every body on every shot: a plain loop beats the library's
// search (and its call) there.
inline bool contains(std::string_view s, std::string_view p) {
  if (p.empty()) return true;
  for (size_t i = 0; i + p.size() <= s.size(); ++i)
    if (s[i] == p[0] && s.compare(i, p.size(), p) == 0) return true;
  return false;
}

// Removal: the picture leaves the display (its tweens stop), the body is destroyed together
// with its joints, and the game state lets go of it. Safe during the body walk.
void remove_body(game_state& gs, b2Body* body);

// Number of bodies that carry a record, by tag.
std::map<std::string, int> count_tags(const game_state& gs);

}  // namespace base
