#include "base/scene_names.h"

namespace base {

stage::ObjectPtr SceneNames::child(const stage::DisplayObject& scene, const stage::Name& name) {
  if (&scene != scene_ || scene.children_version() != version_) {
    scene_ = &scene;
    version_ = scene.children_version();
    count_ = next_ = 0;
  }
  for (int k = 0; k < count_; ++k)
    if (kept_[k].name == name)
      return kept_[k].index < 0 ? nullptr : scene.children()[size_t(kept_[k].index)];
  const stage::DisplayObject* found = scene.child_ptr(name);
  Kept& slot = kept_[count_ < kKept ? count_++ : next_++ % kKept];
  slot.name = name;
  slot.index = found ? scene.child_index(found) : -1;
  return slot.index < 0 ? nullptr : scene.children()[size_t(slot.index)];
}

}  // namespace base
