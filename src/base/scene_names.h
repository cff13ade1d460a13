#pragma once
// The day scene's children as found by name, kept while the scene's children stay as they
// were. The rules ask the scene for a dozen named pictures (the cursor, the gun, the banners)
// on every frame, and the scene's children hold every soldier and effect besides: a name asked
// again finds its answer here instead of in a walk over all of them. The scene's children
// count moves with every child that comes, leaves, restacks or is renamed, and it comes from
// one program-wide clock, so the same scene at the same count has the very same children.
#include <cstdint>

#include "stage/display_object.h"

namespace base {

class SceneNames {
 public:
  // The first child of `scene` named `name`, or null: what scene.child(name) gives now.
  stage::ObjectPtr child(const stage::DisplayObject& scene, const stage::Name& name);

 private:
  static constexpr int kKept = 24;
  struct Kept {
    stage::Name name;
    int index = -1;  // where the child stands among the scene's children, -1 when none
  };
  const stage::DisplayObject* scene_ = nullptr;
  uint32_t version_ = 0;  // the scene's children count when the names below were found
  int count_ = 0, next_ = 0;
  Kept kept_[kKept];
};

}  // namespace base
