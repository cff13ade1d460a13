/*
 * Answers lookups of a picture's parts from one slot per table row, filled by name and used until
 * the parent's children version or the parent's own round moves. The constructor turns the table
 * into parent chains; the lookups go through find(), which follows such a chain down from the root
 * and has find_again() refill a stale slot. The label memos rest on the same rounds, so they lapse
 * with the slot. The prefetch methods work from the slots as they stand and change none.
 */
#include "base/part_cache.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "stage/clip.h"

namespace base {

namespace {

// A hint for the processor: the children count of a picture (it follows the picture's two
// lists of its children).
const char* count_line(const stage::DisplayObject* o) {
  // Only prefetches use this address, so a different member layout would cost speed and not
  // correctness.
  return reinterpret_cast<const char*>(&o->children()) + 2 * sizeof(std::vector<stage::ObjectPtr>);
}

}  // namespace

PartCache::PartCache(std::span<const PartRow> table) : table_(table) {
  if (table.size() > kMaxParts) throw std::length_error("PartCache: too many parts in the table");
  for (size_t i = 0; i < table.size(); ++i) {
    const int from = table[i].from;
    // A parent must come earlier because its depth, chain and mask are copied below and have to be
    // complete.
    if (from >= int(i)) throw std::invalid_argument("PartCache: a part under a later one");
    if (from >= 0) parents_ |= 1u << from;
    from_[i] = int8_t(from);
    if (from >= 0) {
      if (depth_[from] + 1u > kMaxDepth) throw std::invalid_argument("PartCache: parts too deep");
      std::copy(up_[from], up_[from] + depth_[from], up_[i]);
      up_[i][depth_[from]] = uint8_t(from);
      depth_[i] = uint8_t(depth_[from] + 1);
      // With part 0 under the picture, 1 under 0 and 2 under 1, part 2 gets the chain 0, 1, a
      // depth of 2 and the mask 0b011.
      above_[i] = above_[from] | 1u << from;
    }
  }
}

PartCache::Slot& PartCache::find_again(Slot& s, int i, const stage::DisplayObject* parent,
                                       uint32_t parent_round) {
  s.found = parent->child_ptr(table_[size_t(i)].name);
  stage::Clip* c = s.found ? s.found->as_clip() : nullptr;
  s.frames = c ? c->total_frames() : kNotClip;
  s.version = parent->children_version();
  s.parent_round = parent_round;
  // The new round differs from the parent_round kept by the parts below, so they are found again
  // even if this picture's address is unchanged.
  if (++s.round == 0) s.round = 1;  // 0 stays "never found"
  return s;
}

PartCache::KeptClip PartCache::kept_of(const Slot& s) {
  if (s.frames == kNotClip) return {};
  return {static_cast<stage::Clip*>(s.found), s.frames};
}

PartCache::Label PartCache::label(int memo, int i, const stage::DisplayObject& root,
                                  const stage::Clip& c, Traits traits) {
  const int f = c.current_frame();
  // This lookup also brings the slot up to date, so it must come before the slot's round is read.
  const bool kept = clip(i, root) == &c;  // the part as the table finds it now
  LabelMemo& m = memos_[memo];
  // The same round: the same clip, a child of the same parent all along, so the same symbol.
  if (kept && m.clip == &c && m.round == slots_[size_t(i)].round && f >= m.from && f < m.to)
    return m.label;
  const std::string& text = c.current_label();
  const Label found{&text, traits(text)};
  if (!kept) return found;
  // The label's frames: from its own (from anywhere before the first label) to the next label's.
  const auto& labels = c.symbol().labels;
  // With labels at frames 1 and 10 and the clip on 4, next is 10 and the memo covers frames 1 to
  // 9.
  auto next = labels.upper_bound(f);
  m.to = next == labels.end() ? std::numeric_limits<int>::max() : next->first;
  m.from = next == labels.begin() ? std::numeric_limits<int>::min() : std::prev(next)->first;
  m.clip = &c;
  m.round = slots_[size_t(i)].round;
  m.label = found;
  return found;
}

std::optional<int> PartCache::label_frame(int memo, int i, const stage::DisplayObject& root,
                                          const stage::Clip& c, const std::string& name) {
  const bool kept = clip(i, root) == &c;
  FrameMemo& m = frame_memos_[memo];
  if (kept && m.clip == &c && m.round == slots_[size_t(i)].round && m.name == name) return m.frame;
  const std::optional<int> frame = c.symbol().frame_of(name);
  if (!kept) return frame;
  m.clip = &c;
  m.round = slots_[size_t(i)].round;
  m.name = name;
  // An empty result is kept too, so a label the symbol lacks is not searched for again.
  m.frame = frame;
  return frame;
}

void PartCache::prefetch(const stage::DisplayObject& root) const {
  __builtin_prefetch(count_line(&root));
  for (size_t i = 0; i < table_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.found) continue;
    // Only a part with others under it has its children version read by find().
    if (parents_ >> i & 1) __builtin_prefetch(count_line(s.found));
    if (s.frames != kNotClip) static_cast<const stage::Clip*>(s.found)->prefetch_frame();
  }
}

void PartCache::prefetch_whole(uint32_t parts) const {
  for (size_t i = 0; i < table_.size(); ++i) {
    if (!(parts >> i & 1) || !slots_[i].found) continue;
    const char* at = reinterpret_cast<const char*>(slots_[i].found);
    for (size_t k = 0; k < sizeof(stage::DisplayObject); k += 64) __builtin_prefetch(at + k);
  }
}

void PartCache::check_kept(int i, const stage::DisplayObject& root, const Found& f) {
  // Checking the way up again must find the same, and change nothing.
  const stage::DisplayObject* parent = parent_of(i, root);
  // look() may refill this very slot with the same address, so the round is what tells.
  const uint32_t round = f.slot->round;
  if (!parent || parent != f.parent || &look(i, parent) != f.slot || f.slot->round != round)
    throw std::logic_error("PartCache: a part kept past a change of the children");
}

stage::DisplayObject* PartCache::get(int i, const stage::DisplayObject& root) {
  const Found f = find(i, root);
  return f.slot ? f.slot->found : nullptr;
}

PartCache::KeptClip PartCache::kept_clip(int i, const stage::DisplayObject& root) {
  const Found f = find(i, root);
  return f.slot ? kept_of(*f.slot) : KeptClip{};
}

stage::DisplayObject* PartCache::under(int i, const stage::DisplayObject& root,
                                       const stage::DisplayObject* parent) {
  if (!parent) return nullptr;
  const Found f = find(i, root);
  // A missing way up gives a null f.parent, which cannot equal the non-null parent, so f.slot is
  // set past this line.
  if (f.parent != parent) return parent->child_ptr(table_[size_t(i)].name);
  return f.slot->found;
}

PartCache::KeptClip PartCache::kept_clip_under(int i, const stage::DisplayObject& root,
                                               const stage::DisplayObject* parent) {
  if (!parent) return {};
  const Found f = find(i, root);
  if (f.parent != parent) {
    stage::DisplayObject* found = parent->child_ptr(table_[size_t(i)].name);
    stage::Clip* c = found ? found->as_clip() : nullptr;
    return c ? KeptClip{c, c->total_frames()} : KeptClip{};
  }
  return kept_of(*f.slot);
}

}  // namespace base
