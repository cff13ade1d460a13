#include "stage/kept_bounds.h"

namespace stage {

KeptBounds::Good KeptBounds::still_good(const DisplayObject& holder, const NameList& names,
                                        const DisplayObject* space) const {
  if (!made_ || &holder != holder_ || space != space_ || names != names_ ||
      holder.children_version_ != holder_children_)
    return Good::no;
  if (in_holders_space_) {
    // Measured in the space of the holder or of one of its ancestors: only the objects in
    // between count, and the space must still be above the holder.
    const DisplayObject* p = &holder;
    for (; p && p != space; p = p->parent_)
      if (p->changed_ >= made_) return Good::no;
    if (!p) return Good::no;
  } else {
    bool space_seen = !space;
    for (const DisplayObject* p = &holder; p; p = p->parent_) {
      if (p->changed_ >= made_) return Good::no;
      space_seen |= p == space;
    }
    if (!space_seen)
      for (const DisplayObject* p = space; p; p = p->parent_)
        if (p->changed_ >= made_) return Good::no;
  }
  // The holder's bounds, worked out before the last measuring and good since: nothing below it
  // has changed.
  if (holder.bounds_ok_ && holder.bounds_made_ < made_) return Good::holder;
  // The parts lie apart in memory: their stamps (in two lines of each) are asked for at once.
  const DisplayObject* const* parts = this->parts();
  for (uint32_t i = 0; i < count_; ++i) {
    __builtin_prefetch(&parts[i]->changed_);
    __builtin_prefetch(&parts[i]->bounds_made_);
  }
  for (uint32_t i = 0; i < count_; ++i) {
    const DisplayObject* part = parts[i];
    if (part->changed_ >= made_ || !part->bounds_ok_ || part->bounds_made_ >= made_)
      return Good::no;
  }
  return Good::parts;
}

bool KeptBounds::measure(const DisplayObject& holder, const NameList& names,
                         const DisplayObject* space, Rect& out) {
  const Good good = still_good(holder, names, space);
  if (good == Good::parts) {
    // Nothing has changed since the last measuring: the kept bounds are what measuring now
    // gives. From now on the holder's own bounds vouch for the parts.
    Rect whole;
    holder.content_bounds(whole);
    made_ = DisplayObject::tick();
  } else if (good == Good::no) {
    // The same holder, neither moved nor made anew since (it would be stamped), with the same
    // children: the same names find the same parts.
    const bool same_parts = made_ && &holder == holder_ && holder.changed_ < made_ &&
                            holder.children_version_ == holder_children_ && names == names_;
    if (!same_parts) {
      holder_ = &holder;
      if (names_ != names) names_ = names;
      holder_children_ = holder.children_version_;
      count_ = 0;
      more_.clear();
      if (names)
        for (const Name& n : *names)
          if (const DisplayObject* part = holder.child_ptr(n)) {
            if (count_ < kInPlace) in_place_[count_] = part;
            if (count_ == kInPlace) more_.assign(in_place_, in_place_ + kInPlace);
            if (count_ >= kInPlace) more_.push_back(part);
            ++count_;
          }
    }
    space_ = space;
    any_ = false;
    in_holders_space_ = space && space->contains(&holder);
    const DisplayObject* const* parts = this->parts();
    if (in_holders_space_ && space == holder.parent_) {
      // The space holds the holder: each part's bounds there are the holder's matrix times the
      // part's, mapping the part's own bounds (what bounds_in_ancestor works out, the holder's
      // matrix made once).
      const Matrix h = holder.local_matrix();
      for (uint32_t i = 0; i < count_; ++i) {
        const DisplayObject* part = parts[i];
        Rect b;
        if (part->parent_ == &holder) {
          const Rect own = part->bounds_ok_ ? (part->bounds_any_ ? part->bounds_ : Rect{0, 0, 0, 0})
                                            : part->local_bounds();
          b = (h * part->local_matrix()).map_rect(own);
        } else {
          b = part->bounds_in_ancestor(space);
        }
        bounds_ = any_ ? bounds_.united(b) : b;
        any_ = true;
      }
    } else {
      const Space in(in_holders_space_ ? nullptr : space);
      for (uint32_t i = 0; i < count_; ++i) {
        const DisplayObject* part = parts[i];
        Rect b = in_holders_space_ ? part->bounds_in_ancestor(space) : part->bounds_in(in);
        bounds_ = any_ ? bounds_.united(b) : b;
        any_ = true;
      }
    }
    made_ = DisplayObject::tick();
  }
  if (any_) out = bounds_;
  return any_;
}

}  // namespace stage
