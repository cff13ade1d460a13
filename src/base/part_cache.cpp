#include "base/part_cache.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "stage/clip.h"

namespace base {

namespace {

// Hints for the processor, each the first byte of what a rule reads first: the children
// count of a picture (it follows the picture's two lists of its children), and a clip's frame
// and play state (the clip's own fields follow the picture's).
const char* count_line(const stage::DisplayObject* o) {
  return reinterpret_cast<const char*>(&o->children()) + 2 * sizeof(std::vector<stage::ObjectPtr>);
}
const char* clip_line(const stage::Clip* c) {
  return reinterpret_cast<const char*>(c) + sizeof(stage::DisplayObject);
}

}  // namespace

PartCache::PartCache(std::span<const PartRow> table) : table_(table) {
  if (table.size() > kMaxParts) throw std::length_error("PartCache: too many parts in the table");
  for (size_t i = 0; i < table.size(); ++i) {
    const int from = table[i].from;
    if (from >= int(i)) throw std::invalid_argument("PartCache: a part under a later one");
    if (from >= 0) parents_ |= 1u << from;
    slots_[i].from = from;
    if (from >= 0) {
      if (depth_[from] + 1u > kMaxDepth) throw std::invalid_argument("PartCache: parts too deep");
      std::copy(up_[from], up_[from] + depth_[from], up_[i]);
      up_[i][depth_[from]] = uint8_t(from);
      depth_[i] = uint8_t(depth_[from] + 1);
    }
  }
}

PartCache::Slot& PartCache::find_again(Slot& s, int i, const stage::DisplayObject* parent,
                                       uint32_t parent_round) {
  s.found = parent->child_ptr(table_[size_t(i)].name);
  s.clip = s.found ? s.found->as_clip() : nullptr;
  s.version = parent->children_version();
  s.parent_round = parent_round;
  if (++s.round == 0) s.round = 1;  // 0 stays "never found"
  return s;
}

PartCache::Label PartCache::label(int memo, int i, const stage::DisplayObject& root,
                                  const stage::Clip& c, Traits traits) {
  const int f = c.current_frame();
  const bool kept = clip(i, root) == &c;  // the part as the table finds it now
  LabelMemo& m = memos_[memo];
  if (kept && m.clip == &c && m.round == slots_[size_t(i)].round && m.symbol == &c.symbol() &&
      f >= m.from && f < m.to)
    return m.label;
  const std::string& text = c.current_label();
  const Label found{&text, traits(text)};
  if (!kept) return found;
  // The label's frames: from its own (from anywhere before the first label) to the next label's.
  const auto& labels = c.symbol().labels;
  auto next = labels.upper_bound(f);
  m.to = next == labels.end() ? std::numeric_limits<int>::max() : next->first;
  m.from = next == labels.begin() ? std::numeric_limits<int>::min() : std::prev(next)->first;
  m.clip = &c;
  m.symbol = &c.symbol();
  m.round = slots_[size_t(i)].round;
  m.label = found;
  return found;
}

void PartCache::prefetch(const stage::DisplayObject& root) const {
  __builtin_prefetch(count_line(&root));
  for (size_t i = 0; i < table_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.found) continue;
    if (parents_ >> i & 1) __builtin_prefetch(count_line(s.found));
    if (s.clip) __builtin_prefetch(clip_line(s.clip));
  }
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
