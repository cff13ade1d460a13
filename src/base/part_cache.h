#pragma once
// Parts of a picture the rules reach on every frame (a soldier's head, hands, weapon, ...),
// found by name once and kept. Each part is a child of the picture itself or of another part;
// a kept part is good while every picture on its way up keeps the children count it had when
// the part was found (the count moves whenever children come, leave, restack or are renamed).
// A part found again makes every part below it be found again too, so a part never hangs on a
// picture that has since gone, even one whose place in memory another picture took.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "stage/display_object.h"

namespace stage {
class Clip;
}

namespace base {

// Where a part hangs: under the picture itself (from = -1) or under the part numbered `from`,
// which comes earlier in the table.
struct PartRow {
  int from;
  stage::Name name;
};

class PartCache {
 public:
  struct KeptClip {
    stage::Clip* clip = nullptr;
    int frames = 0;
  };
  static constexpr size_t kMaxParts = 24, kMaxDepth = 6;
  // A table of at most kMaxParts parts, each hanging under the picture or an earlier part, at
  // most kMaxDepth deep.
  explicit PartCache(std::span<const PartRow> table);
  bool made_for(std::span<const PartRow> table) const {
    return table.data() == table_.data() && table.size() == table_.size();
  }

  // Part `i` of `root` (the picture the cache belongs to, always the same one), or null: what
  // looking it up by name from `root` down would give now.
  stage::DisplayObject* get(int i, const stage::DisplayObject& root);
  stage::Clip* clip(int i, const stage::DisplayObject& root) { return kept_clip(i, root).clip; }
  // The child named as part `i` of `parent`, whatever `parent` is: kept when `parent` is what
  // part i's place in the table names now, looked up by name otherwise.
  stage::DisplayObject* under(int i, const stage::DisplayObject& root,
                              const stage::DisplayObject* parent);
  stage::Clip* clip_under(int i, const stage::DisplayObject& root,
                          const stage::DisplayObject* parent) {
    return kept_clip_under(i, root, parent).clip;
  }
  // The same clips with their frame counts, kept with them: a symbol's frames are fixed once
  // it is defined, and a clip keeps its symbol.
  KeptClip kept_clip(int i, const stage::DisplayObject& root);
  KeptClip kept_clip_under(int i, const stage::DisplayObject& root,
                           const stage::DisplayObject* parent);

  // The current label of part `i`, a clip, with what `traits` says of its text: kept while the
  // clip (the same one) stays within the frames of that label. `memo` (0 .. kLabelMemos - 1)
  // is where it is kept, one per part asked about. A clip's labels are its symbol's, made
  // with the symbol before any clip plays it.
  static constexpr int kLabelMemos = 2;
  using Traits = uint32_t (*)(const std::string& label);
  struct Label {
    const std::string* text;
    uint32_t traits;
  };
  Label label(int memo, int i, const stage::DisplayObject& root, const stage::Clip& c,
              Traits traits);
  // The frame of label `name` in clip `c`, part `i` (what its symbol's frame_of gives): kept
  // for the last label asked about that clip, while it is the same one. `memo` as for label().
  std::optional<int> label_frame(int memo, int i, const stage::DisplayObject& root,
                                 const stage::Clip& c, const std::string& name);

  // A rule's note of the parts it found needing nothing: the mark it left on them (see
  // stage::DisplayObject::settled()) and what else that answer rested on. Only the rule reads
  // and writes it.
  struct Settled {
    uint32_t token = 0;  // 0: nothing found settled
    int key = 0;
  };
  Settled settled;

  // Asks the processor to fetch the kept parts ahead of the rules that read them: a soldier's
  // parts lie all over memory, and read one after the other each would wait its turn. Only a
  // hint (a part that has gone is never read through it).
  void prefetch(const stage::DisplayObject& root) const;
  // The same for the whole pictures of the parts in `parts` (one bit each) that were found.
  void prefetch_whole(uint32_t parts) const;
  // The same for the cache's own memory, ahead of the prefetch above.
  void prefetch_self() const {
    const char* at = reinterpret_cast<const char*>(this);
    for (size_t k = 0; k < sizeof(PartCache); k += 64) __builtin_prefetch(at + k);
    __builtin_prefetch(at + sizeof(PartCache) - 1);
  }

 private:
  static constexpr int32_t kNotClip = -1;
  struct Slot {
    stage::DisplayObject* found = nullptr;
    uint32_t version = 0;       // the parent's children count when found
    uint32_t parent_round = 0;  // the parent part's round when found
    uint32_t round = 0;         // how many times this part was found (0: never)
    int32_t frames = kNotClip;  // the found clip's frame count; kNotClip: no clip found
  };
  // Part i and its parent as the table finds them now; a null parent (and slot) when a part on
  // its way up is missing. A part whose way up was checked is not checked again while the
  // children clock stands still (no picture's children count can have moved), and a part
  // under such a part is checked from there.
  struct Found {
    Slot* slot;
    const stage::DisplayObject* parent;
  };
  Found find(int i, const stage::DisplayObject& root) {
    const uint32_t now = stage::DisplayObject::children_clock_now();
    if (now != clock_) clock_ = now, checked_ = 0;
    const int from = from_[i];
    if (checked_ >> i & 1) {
      const Found f{&slots_[i], from < 0 ? &root : slots_[from].found};
#ifndef NDEBUG
      check_kept(i, root, f);
#endif
      return f;
    }
    const stage::DisplayObject* parent = from < 0               ? &root
                                         : checked_ >> from & 1 ? slots_[from].found
                                                                : parent_of(i, root);
    if (!parent) return {nullptr, nullptr};
    Slot& s = look(i, parent);
    checked_ |= 1u << i | above_[i];  // every part on the way was looked at (or found again)
    return {&s, parent};
  }
  void check_kept(int i, const stage::DisplayObject& root, const Found& f);
  // The parent of part i as the table finds it now, or null.
  const stage::DisplayObject* parent_of(int i, const stage::DisplayObject& root) {
    const stage::DisplayObject* p = &root;
    for (size_t k = 0; k < depth_[i] && p; ++k) p = look(up_[i][k], p).found;
    return p;
  }
  // Part i under its parent `parent` (what parent_of gives now).
  Slot& look(int i, const stage::DisplayObject* parent) {
    Slot& s = slots_[i];
    const uint32_t parent_round = from_[i] < 0 ? 0 : slots_[from_[i]].round;
    if (s.round != 0 && s.parent_round == parent_round && s.version == parent->children_version())
      return s;
    return find_again(s, i, parent, parent_round);
  }
  static KeptClip kept_of(const Slot& s);
  Slot& find_again(Slot& s, int i, const stage::DisplayObject* parent, uint32_t parent_round);

  struct LabelMemo {
    const stage::Clip* clip = nullptr;
    uint32_t round = 0;    // the part's round when kept
    int from = 0, to = 0;  // the frames [from, to) the label covers
    Label label{};
  };
  struct FrameMemo {
    const stage::Clip* clip = nullptr;
    uint32_t round = 0;  // the part's round when kept
    std::optional<int> frame;
    std::string name;
  };
  std::span<const PartRow> table_;
  LabelMemo memos_[kLabelMemos];
  uint32_t parents_ = 0;  // the parts that other parts hang under, one bit each
  Slot slots_[kMaxParts];
  int8_t from_[kMaxParts] = {};  // each part's parent part, as in the table
  FrameMemo frame_memos_[kLabelMemos];
  // Each part's parent parts, from the one under the picture down, and how many.
  uint8_t up_[kMaxParts][kMaxDepth];
  uint8_t depth_[kMaxParts] = {};
  uint32_t above_[kMaxParts] = {};  // each part's parent parts, one bit each
  uint32_t clock_ = 0;              // the children clock when the parts in checked_ were checked
  uint32_t checked_ = 0;            // parts whose way up was checked at clock_, one bit each
};

}  // namespace base
