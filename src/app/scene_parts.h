#pragma once
// Pictures of one scene found by name, kept while the scene's children stay as they were: the
// bot reads the same dozen of the day scene's pictures on every frame. The rules' memo of the
// day scene's names does the same job (base::SceneNames): once the children changed, every
// name asked for since is found again in one pass over the scene's names.
#include "base/scene_names.h"

namespace app {

class SceneParts {
 public:
  // scene.child(name), or null.
  stage::ObjectPtr get(const stage::DisplayObject& scene, const stage::Name& name) {
    return names_.child(scene, name);
  }

 private:
  base::SceneNames names_;
};

}  // namespace app
