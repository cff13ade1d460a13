#pragma once
// Pictures of one scene found by name, kept while the scene's children stay as they were (its
// children count, DisplayObject::children_version, moves on every coming, leaving, restacking
// and renaming): the bot reads the same dozen of the day scene's pictures on every frame.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "stage/display_object.h"

namespace app {

class SceneParts {
 public:
  // scene.child(name), or null.
  stage::ObjectPtr get(const stage::DisplayObject& scene, const stage::Name& name) {
    if (&scene != scene_at_ || scene_.expired() || version_ != scene.children_version()) {
      scene_at_ = &scene;
      scene_ = scene.weak_from_this();
      version_ = scene.children_version();
      found_.clear();
    }
    for (const auto& [n, p] : found_)
      if (n == name) return p ? p->shared_from_this() : nullptr;
    stage::DisplayObject* p = scene.child_ptr(name);
    found_.emplace_back(name, p);
    return p ? p->shared_from_this() : nullptr;
  }

 private:
  // The scene, and whether it still lives (another one made where it lay is another scene).
  const stage::DisplayObject* scene_at_ = nullptr;
  std::weak_ptr<const stage::DisplayObject> scene_;
  uint32_t version_ = 0;
  std::vector<std::pair<stage::Name, stage::DisplayObject*>> found_;
};

}  // namespace app
