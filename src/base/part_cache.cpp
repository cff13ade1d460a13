#include "base/part_cache.h"

#include "stage/clip.h"

namespace base {

const stage::DisplayObject* PartCache::parent_of(int i, const stage::DisplayObject& root) {
  const int from = table_[size_t(i)].from;
  return from < 0 ? &root : get(from, root);
}

PartCache::Slot& PartCache::look(int i, const stage::DisplayObject* parent) {
  Slot& s = slots_[size_t(i)];
  const int from = table_[size_t(i)].from;
  const uint32_t parent_round = from < 0 ? 0 : slots_[size_t(from)].round;
  const uint32_t version = parent->children_version();
  if (s.round != 0 && s.parent_round == parent_round && s.version == version) return s;
  s.found = parent->child_ptr(table_[size_t(i)].name);
  s.clip = s.found ? s.found->as_clip() : nullptr;
  s.version = version;
  s.parent_round = parent_round;
  if (++s.round == 0) s.round = 1;  // 0 stays "never found"
  return s;
}

stage::DisplayObject* PartCache::get(int i, const stage::DisplayObject& root) {
  const stage::DisplayObject* parent = parent_of(i, root);
  return parent ? look(i, parent).found : nullptr;
}

stage::Clip* PartCache::clip(int i, const stage::DisplayObject& root) {
  const stage::DisplayObject* parent = parent_of(i, root);
  return parent ? look(i, parent).clip : nullptr;
}

stage::DisplayObject* PartCache::under(int i, const stage::DisplayObject& root,
                                       const stage::DisplayObject* parent) {
  if (!parent) return nullptr;
  if (parent_of(i, root) != parent) return parent->child_ptr(table_[size_t(i)].name);
  return look(i, parent).found;
}

stage::Clip* PartCache::clip_under(int i, const stage::DisplayObject& root,
                                   const stage::DisplayObject* parent) {
  if (!parent) return nullptr;
  if (parent_of(i, root) != parent) {
    stage::DisplayObject* c = parent->child_ptr(table_[size_t(i)].name);
    return c ? c->as_clip() : nullptr;
  }
  return look(i, parent).clip;
}

}  // namespace base
