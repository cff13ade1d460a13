#pragma once
// Pictures of one scene found by name, kept while the scene's children stay as they were (its
// children count, DisplayObject::children_version, moves on every coming, leaving, restacking
// and renaming): the bot reads the same dozen of the day scene's pictures on every frame.
// Once the children changed, every name asked for before is found again in one pass over the
// scene's names (the day scene changes on most frames: effects come and go).
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/display_object.h"

namespace app {

class SceneParts {
 public:
  // scene.child(name), or null.
  stage::ObjectPtr get(const stage::DisplayObject& scene, const stage::Name& name) {
    if (&scene != scene_at_ || scene_.expired()) {
      scene_at_ = &scene;
      scene_ = scene.weak_from_this();
      version_ = scene.children_version();
      found_.clear();
    } else if (version_ != scene.children_version()) {
      version_ = scene.children_version();
      find_again(scene);
    }
    for (const Found& f : found_)
      if (f.name == name) return f.picture ? f.picture->shared_from_this() : nullptr;
    stage::DisplayObject* p = scene.child_ptr(name);
    found_.push_back({name, p});
    return p ? p->shared_from_this() : nullptr;
  }

 private:
  struct Found {
    stage::Name name;
    stage::DisplayObject* picture;  // the first child of that name, or null
  };
  // A name's bit in a 64-bit sieve (names are distinct texts stored apart: their addresses).
  static uint64_t bit(const stage::Name& n) {
    return uint64_t{1} << ((reinterpret_cast<uintptr_t>(&n.text()) >> 5) & 63);
  }
  void find_again(const stage::DisplayObject& scene) {
    uint64_t sieve = 0;
    for (Found& f : found_) f.picture = nullptr, sieve |= bit(f.name);
    const std::vector<stage::Name>& names = scene.child_names();
    size_t left = found_.size();
    for (size_t i = 0; i < names.size() && left > 0; ++i) {
      if (!(sieve & bit(names[i]))) continue;
      for (Found& f : found_)
        if (!f.picture && f.name == names[i]) {  // the first child of the name wins
          f.picture = scene.children()[i].get();
          --left;
          break;
        }
    }
  }

  // The scene, and whether it still lives (another one made where it lay is another scene).
  const stage::DisplayObject* scene_at_ = nullptr;
  std::weak_ptr<const stage::DisplayObject> scene_;
  uint32_t version_ = 0;
  std::vector<Found> found_;  // every name asked for in this scene, each once
};

}  // namespace app
