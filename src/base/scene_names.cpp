/*
 * Answers a name from a table of up to 32 kept indexes, brought in line with the scene before it
 * is searched. Another scene empties the table, a changed child list has it refilled, and a miss
 * asks the scene and keeps the answer, even -1.
 */
#include "base/scene_names.h"

namespace base {

int SceneNames::index(const stage::DisplayObject& scene, const stage::Name& name) {
  if (&scene != scene_) {
    scene_ = &scene;
    version_ = scene.children_version();
    count_ = next_ = 0;
  } else if (scene.children_version() != version_) {
    version_ = scene.children_version();
    find_again(scene);
  }
  for (int k = 0; k < count_; ++k)
    if (kept_[k].name == name) {
      kept_[k].asked = true;
      return kept_[k].index;
    }
  int k = next_;
  if (count_ < kKept)
    k = count_++;
  else
    next_ = (next_ + 1) % kKept;  // the oldest makes room
  kept_[k] = {name, scene.child_index(name), true};
  return kept_[k].index;
}

void SceneNames::find_again(const stage::DisplayObject& scene) {
  int kept = 0;
  uint64_t sieve = 0;
  for (int k = 0; k < count_; ++k)
    if (kept_[k].asked) {
      // kept never passes k, so compacting in place overwrites no entry still to be read.
      kept_[kept] = {kept_[k].name, -1, false};
      sieve |= bit(kept_[kept++].name);
    }
  count_ = kept;
  next_ = 0;
  const std::vector<stage::Name>& names = scene.child_names();
  int left = count_;
  for (size_t i = 0; i < names.size() && left > 0; ++i) {
    // Two names can share a bit, so a hit still needs the comparison below.
    if (!(sieve & bit(names[i]))) continue;
    for (int k = 0; k < count_; ++k)
      if (kept_[k].index < 0 && kept_[k].name == names[i]) {  // the first child of the name wins
        kept_[k].index = int(i);
        --left;
        break;
      }
  }
}

}  // namespace base
