#pragma once
// A scene's children as found by name, kept while the scene's children stay as they were.
// The rules and the bot ask the day scene for a dozen named pictures (the cursor, the gun, the
// banners) on every frame, and the scene's children hold every soldier and effect besides: a
// name asked again finds its answer here instead of in a walk over all of them.
//
// The scene's children count (DisplayObject::children_version) moves with every child that
// comes, leaves, restacks or is renamed, and it comes from one program-wide clock, so the same
// scene at the same count has the very same children. The day scene changes on most frames
// (effects come and go, the cursor is restacked): then every name asked for since the last
// change is found again in one pass over the scene's names, and the names nobody asked for
// in the meantime are let go (a later ask finds them again).
#include <cstdint>

#include "stage/display_object.h"

namespace base {

class SceneNames {
 public:
  // The first child of `scene` named `name`, or null: what scene.child(name) gives now.
  stage::ObjectPtr child(const stage::DisplayObject& scene, const stage::Name& name) {
    const int i = index(scene, name);
    return i < 0 ? nullptr : scene.children()[size_t(i)];
  }

 private:
  // Where that child stands among the scene's children, or -1.
  int index(const stage::DisplayObject& scene, const stage::Name& name);
  static constexpr int kKept = 32;
  struct Kept {
    stage::Name name;
    int index = -1;      // where the child stands among the scene's children, -1 when none
    bool asked = false;  // asked for since the names were last found again
  };
  // A name's bit in a 64-bit sieve (names are distinct texts stored apart: their addresses).
  static uint64_t bit(const stage::Name& n) {
    return uint64_t{1} << ((reinterpret_cast<uintptr_t>(&n.text()) >> 5) & 63);
  }
  // Finds every name asked for since the last time again, in one pass; lets go of the rest.
  void find_again(const stage::DisplayObject& scene);

  const stage::DisplayObject* scene_ = nullptr;
  uint32_t version_ = 0;  // the scene's children count when the names below were found
  int count_ = 0, next_ = 0;
  Kept kept_[kKept];
};

}  // namespace base
