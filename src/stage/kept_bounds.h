#pragma once
// The united bounds of a picture's named children, measured in the space of another picture
// (as bounds_in gives them), kept from one measuring to the next: a frame script that follows
// the same parts every frame measures again only when something the bounds are made from may
// have changed. Kept bounds are bit for bit what measuring gives:
//   - the transform and the parent of every object from the holder up to the root, and from
//     the space up to the root (every such change stamps the object with the transform clock);
//     in the space of the holder or of one of its ancestors, only of those from the holder up
//     to the space (bounds there do not depend on where the space itself lies);
//   - the holder's children (its children count moves when one comes, leaves, restacks or is
//     renamed: the same names find the same children);
//   - each part's own transform and parent, and its content bounds (a recount of them is
//     stamped too);
//   - the same holder, space and list of names as the last time (a list is shared and never
//     changed, so the same list is known to hold the same names without reading them).
// Once the parts are found to stand as they were, the holder's own bounds are worked out too:
// while they stay good, nothing below the holder has moved or changed (any such change makes
// them stale, and the bounds of everything below them are good while they are), so the next
// measurings need not read the parts.
// A new object is stamped when it is made, so one made where an old one lay is a change too.
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/display_object.h"
#include "stage/geometry.h"
#include "stage/name.h"

namespace stage {

// The names of the parts to measure, made once and shared (null: none).
using NameList = std::shared_ptr<const std::vector<Name>>;

class KeptBounds {
 public:
  // The bounds in `space` (null: stage pixels) of the first child of `holder` of each name,
  // united in the order of the names (those missing are skipped). False when none was found
  // (`out` is left alone then).
  bool measure(const DisplayObject& holder, const NameList& names, const DisplayObject* space,
               Rect& out);

 private:
  // Stale; each part read and found as it was; vouched for by the holder's own bounds.
  enum class Good { no, parts, holder };
  Good still_good(const DisplayObject& holder, const NameList& names,
                  const DisplayObject* space) const;
  // The parts found, in the order of the names: the first few are kept in place (the frame
  // scripts that measure every frame follow a handful), any further ones beside.
  static constexpr size_t kInPlace = 6;
  const DisplayObject* const* parts() const { return count_ > kInPlace ? more_.data() : in_place_; }

  // Laid out by use: what checking reads comes first, the bounds last.
  const DisplayObject* holder_ = nullptr;
  const DisplayObject* space_ = nullptr;
  NameList names_;
  uint64_t made_ = 0;  // the clock just after the last measuring, 0 = never measured
  uint32_t holder_children_ = 0;
  uint32_t count_ = 0;  // how many parts were found
  bool any_ = false;
  bool in_holders_space_ = false;  // the space is the holder or one of its ancestors
  const DisplayObject* in_place_[kInPlace] = {};
  Rect bounds_;
  std::vector<const DisplayObject*> more_;  // all the parts, when there are more than kInPlace
};

}  // namespace stage
