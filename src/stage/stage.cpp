#include "stage/stage.h"

#include <algorithm>
#include <cmath>

#include "stage/clip.h"

namespace stage {

namespace {
// The stage whose clips are advancing, if any.
Stage* advancing = nullptr;
// How many clips ahead of its turn a clip's fields, and then its tracks' lists, are fetched.
constexpr size_t kFetchFar = 8, kFetchNear = 4;
}  // namespace

Stage::Stage() : clock_(std::make_shared<VirtualClock>()) {
  set_name("stage");
  set_stage_of_tree(this);
}

void Stage::keep_until_clips_done(const ObjectPtr& o) {
  if (advancing && o) advancing->removed_.push_back(o);
}

bool Stage::held_through_clips_turn(const DisplayObject& o) {
  return advancing && o.stage() == advancing;
}

// A subtree's counts are its own clip's plus its children's: once the children seen hold them
// all, the rest hold none and are not visited.
void Stage::collect_clips(const DisplayObject& o, std::vector<Clip*>& out) {
  int left = o.clips_below_ - (const_cast<DisplayObject&>(o).as_clip() ? 1 : 0);
  for (auto& c : o.children()) {
    if (left <= 0) break;
    if (c->clips_below_ == 0) continue;
    left -= c->clips_below_;
    if (c->joined_turn_ == turn_serial_) continue;
    if (Clip* k = c->as_clip()) out.push_back(k);
    if (!c->children().empty()) collect_clips(*c, out);
  }
}

const std::vector<Clip*>& Stage::advancing_in(const DisplayObject& o) {
  if (!o.advancing_kept_) o.advancing_kept_ = std::make_unique<DisplayObject::AdvancingKept>();
  DisplayObject::AdvancingKept& kept = *o.advancing_kept_;
  std::vector<Clip*>& list = kept.clips;
  if (o.advancing_kept_ok_) return list;
  list.clear();
  auto take = [this, &list](DisplayObject* c) {
    if (c->advances_) list.push_back(static_cast<Clip*>(c));
    if (c->advancing_below_ > (c->advances_ ? 1 : 0)) {
      const std::vector<Clip*>& below = advancing_in(*c);
      list.insert(list.end(), below.begin(), below.end());
    }
  };
  std::vector<DisplayObject*>& kids = kept.kids;
  if (kept.kids_ok && kept.kids_version == o.children_version_) {
    // The same children, and no other has gained advancing clips: the rest are not visited.
    size_t n = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
      DisplayObject* c = kids[i];
      if (c->advancing_below_ == 0) continue;
      kids[n++] = c;
      take(c);
    }
    kids.resize(n);
  } else {
    kids.clear();
    int left = o.advancing_below_ - (o.advances_ ? 1 : 0);
    for (auto& c : o.children_) {
      if (left <= 0) break;
      if (c->advancing_below_ == 0) continue;
      left -= c->advancing_below_;
      kids.push_back(c.get());
      take(c.get());
    }
    kept.kids_version = o.children_version_;
    kept.kids_ok = true;
  }
  o.advancing_kept_ok_ = true;
  return list;
}

bool Stage::came_this_turn(const DisplayObject* o) const {
  for (; o; o = o->parent_)
    if (o->joined_turn_ == turn_serial_) return true;
  return false;
}

void Stage::object_leaving(const DisplayObject* o, bool restacked) {
  if (!clips_turn_ || every_) return;
  if (anchored_) {
    // While places of subtrees that left are kept: another child of the same parent leaving,
    // or anything that changes nothing of the frame's clips, is noted; anything else needs the
    // tree of the frame's start, read now from those places.
    if (anchor_ == Anchor::after && !restacked && !o->contains(turn_) &&
        !o->contains(anchor_parent_)) {
      if (o->parent_ == anchor_parent_) return leaving_beside_places(o);
      if (o->clips_below_ == 0 || came_this_turn(o) || turns_over(o)) return;
    }
    return take_every_clip_from_anchor();
  }
  if (o->clips_below_ == 0 || came_this_turn(o)) return;
  if (restacked) return take_every_clip();
  // Clips whose turn is over lose nothing by leaving (should they come back, they come as new).
  if (turns_over(o)) return;
  if (o->contains(turn_)) return anchor_turn(o);
  // A subtree after the clip whose turn it is: its place is kept.
  anchored_ = true;
  anchor_ = Anchor::after;
  anchor_parent_ = o->parent_;
  anchor_rest_.clear();
  places_.clear();
  leaving_beside_places(o);
}

void Stage::leaving_beside_places(const DisplayObject* o) {
  const size_t index = size_t(anchor_parent_->child_index(o));
  // The places after o's move one down; o's own comes after those at its index (they lay
  // before it) and before those moving down (they lay after it).
  auto at = std::find_if(places_.begin(), places_.end(),
                         [index](const Place& p) { return p.index > index; });
  for (auto it = at; it != places_.end(); ++it) --it->index;
  if (o->clips_below_ == 0 || came_this_turn(o) || turns_over(o)) return;
  Place p;
  p.index = index;
  p.first = anchor_rest_.size();
  if (Clip* k = const_cast<DisplayObject*>(o)->as_clip()) anchor_rest_.push_back(k);
  if (!o->children_.empty()) collect_clips(*o, anchor_rest_);
  p.count = anchor_rest_.size() - p.first;
  p.root = o;
  // Held to the end of the clips' turn: the places are asked whether it comes back.
  removed_.push_back(const_cast<DisplayObject*>(o)->shared_from_this());
  places_.insert(at, p);
}

bool Stage::holds_a_place(const DisplayObject* o) const {
  for (const Place& p : places_)
    if (o->contains(p.root)) return true;
  return false;
}

void Stage::anchor_turn(const DisplayObject* o) {
  // What take_every_clip would list inside o; the rest is read from o's place when needed.
  anchor_rest_.clear();
  collect_clips(*turn_, anchor_rest_);
  for (const DisplayObject* x = turn_; x != o; x = x->parent_)
    collect_after(x->parent_, size_t(x->parent_->child_index(x)) + 1, anchor_rest_);
  anchor_parent_ = o->parent_;
  anchor_index_ = size_t(o->parent_->child_index(o));  // o's next sibling, once o is out
  anchored_ = true;
  anchor_ = Anchor::holder;
}

void Stage::take_every_clip_from_anchor() {
  anchored_ = false;
  if (anchor_ == Anchor::after) {
    // The tree of the frame's start is the tree now with the subtrees that left back in their
    // places: their clips go in among the others where those places come in the order.
    take_every_clip();
    merged_.clear();
    size_t from = 0;
    for (const Place& p : places_) {
      auto at = std::partition_point(
          every_clip_.begin() + long(from), every_clip_.end(),
          [this, &p](Clip* k) { return before_place(k, anchor_parent_, p.index); });
      merged_.insert(merged_.end(), every_clip_.begin() + long(from), at);
      merged_.insert(merged_.end(), anchor_rest_.begin() + long(p.first),
                     anchor_rest_.begin() + long(p.first + p.count));
      from = size_t(at - every_clip_.begin());
    }
    merged_.insert(merged_.end(), every_clip_.begin() + long(from), every_clip_.end());
    every_clip_.swap(merged_);
    places_.clear();
    return;
  }
  every_ = true;
  every_clip_.assign(anchor_rest_.begin(), anchor_rest_.end());
  every_next_ = 0;
  collect_after(anchor_parent_, anchor_index_, every_clip_);
  for (const DisplayObject* x = anchor_parent_; x->parent_; x = x->parent_)
    collect_after(x->parent_, size_t(x->parent_->child_index(x)) + 1, every_clip_);
}

bool Stage::before_place(const DisplayObject* o, const DisplayObject* parent, size_t index) {
  const DisplayObject* below = nullptr;
  for (const DisplayObject* x = o; x; below = x, x = x->parent_)
    if (x == parent) return !below || size_t(parent->child_index(below)) < index;
  // parent is not o nor above it: o comes before anything inside parent if it comes before it.
  return comes_before(o, parent);
}

void Stage::collect_after(const DisplayObject* parent, size_t from, std::vector<Clip*>& out) {
  const auto& kids = parent->children();
  for (size_t j = from; j < kids.size(); ++j) {
    const ObjectPtr& c = kids[j];
    if (c->clips_below_ == 0 || c->joined_turn_ == turn_serial_) continue;
    if (Clip* k = c->as_clip()) out.push_back(k);
    if (!c->children().empty()) collect_clips(*c, out);
  }
}

bool Stage::turns_over(const DisplayObject* o) const {
  // Only a subtree wholly before the clip whose turn it is: one that holds that clip takes
  // with it the place from which the order of the rest is read.
  return !o->contains(turn_) && before_turn(o);
}

void Stage::object_arriving(DisplayObject* o, const DisplayObject* parent, size_t index) {
  if (!clips_turn_ || every_) return;
  if (anchored_) {
    // A new picture changes nothing of the kept places but their indices; a subtree that left
    // coming back does (then nothing is marked, as after it).
    if (anchor_ != Anchor::after || holds_a_place(o)) return take_every_clip_from_anchor();
    if (parent == anchor_parent_)
      for (Place& p : places_)
        if (p.index >= index) ++p.index;
  }
  o->joined_turn_ = turn_serial_;
}

void Stage::clip_about_to_start(const DisplayObject* c) {
  if (!clips_turn_ || every_) return;
  if (anchored_) return take_every_clip_from_anchor();
  if (c == turn_ || came_this_turn(c) || before_turn(c)) return;
  take_every_clip();
}

bool Stage::before_turn(const DisplayObject* o) const {
  // The tree of the frame's start still holds: its order is that of the tree as it is now.
  return comes_before(o, turn_);
}

bool Stage::comes_before(const DisplayObject* o, const DisplayObject* other) {
  auto depth = [](const DisplayObject* p) {
    int d = 0;
    for (; p->parent_; p = p->parent_) ++d;
    return d;
  };
  const DisplayObject *a = o, *b = other;
  const int d_o = depth(a), d_other = depth(b);
  int da = d_o, db = d_other;
  while (da > db) a = a->parent_, --da;
  while (db > da) b = b->parent_, --db;
  if (a == b) return d_o < d_other;  // an ancestor comes before its descendants
  while (a->parent_ != b->parent_) a = a->parent_, b = b->parent_;
  return a->parent_->child_index(a) < a->parent_->child_index(b);
}

void Stage::take_every_clip() {
  // The clips after the one whose turn it is, in the tree of the frame's start (but for what
  // came onto the stage since, skipped): those below it, then those after it at every level up.
  every_ = true;
  every_clip_.clear();
  every_next_ = 0;
  collect_clips(*turn_, every_clip_);
  for (const DisplayObject* o = turn_; o->parent_; o = o->parent_)
    collect_after(o->parent_, size_t(o->parent_->child_index(o)) + 1, every_clip_);
}

void Stage::advance_frame() {
  if (frame_rate_ <= 0) return;
  ++frames_;
  // A frame run from inside a frame's handlers or tweens uses lists of its own.
  const bool nested = in_frame_;
  std::vector<std::shared_ptr<FrameHandler>> own_handlers;
  std::vector<std::shared_ptr<FrameHandler>>& handlers = nested ? own_handlers : handlers_to_run_;
  in_frame_ = true;
  // 1. Clips (see clips_turn_). One that a script took off the stage is held alive until the
  // last clip has had its turn, and then skipped.
  if (!clips_turn_) {
    const std::vector<Clip*>& listed = advancing_in(*this);
    clips_.assign(listed.begin(), listed.end());
    Stage* outer = advancing;
    advancing = this;
    clips_turn_ = true;
    every_ = false;
    ++turn_serial_;
    turn_ = nullptr;
    for (size_t i = 0;;) {
      // The next clip's turn: what left with the last one changes nothing.
      if (anchored_ && anchor_ == Anchor::holder) anchored_ = false;
      if (!every_) {
        if (i >= clips_.size()) break;
        // The turns walk clips all over memory: what they read is asked for ahead. A clip
        // listed stays alive to the end of the turn (see keep_until_clips_done).
        if (i + kFetchFar < clips_.size()) clips_[i + kFetchFar]->prefetch_turn(false);
        if (i + kFetchNear < clips_.size()) clips_[i + kFetchNear]->prefetch_turn(true);
        turn_ = clips_[i++];
      } else {
        if (every_next_ >= every_clip_.size()) break;
        turn_ = every_clip_[every_next_++];
      }
      if (turn_->stage() != this) continue;  // its turn does nothing
      // Once the turn is past the place of a subtree that left, its clips are behind it.
      if (anchored_) {
        while (!places_.empty() && !before_place(turn_, anchor_parent_, places_.front().index))
          places_.erase(places_.begin());
        anchored_ = !places_.empty();
      }
      turn_->advance();
    }
    clips_turn_ = false;
    every_ = false;
    anchored_ = false;
    places_.clear();
    turn_ = nullptr;
    advancing = outer;
    clips_.clear();
    every_clip_.clear();
    removed_.clear();
  }
  // 2. Enter-frame handlers registered before this point.
  handlers.assign(frame_handlers_.begin(), frame_handlers_.end());
  for (auto& h : handlers) {
    if (frame_rate_ <= 0) break;  // a handler paused the stage
    if (!h->removed) h->fn();
  }
  handlers.clear();
  in_frame_ = nested;
  // 3. Tweens and delayed calls.
  if (frame_rate_ > 0) tweens_.advance(1.0 / frame_rate_);
}

void Stage::on_enter_frame(const std::string& name, std::function<void()> fn) {
  if (has_enter_frame(name)) return;
  auto h = std::make_shared<FrameHandler>();
  h->name = name;
  h->fn = std::move(fn);
  frame_handlers_.push_back(std::move(h));
}

void Stage::off_enter_frame(const std::string& name) {
  for (auto it = frame_handlers_.begin(); it != frame_handlers_.end(); ++it) {
    if ((*it)->name == name) {
      (*it)->removed = true;
      frame_handlers_.erase(it);
      return;
    }
  }
}

bool Stage::has_enter_frame(const std::string& name) const {
  for (auto& h : frame_handlers_)
    if (h->name == name) return true;
  return false;
}

namespace {
// Result of looking for a pointer target inside one subtree.
struct Hit {
  bool hit = false;                 // something in the subtree lies under the point
  DisplayObject* target = nullptr;  // the object that takes it (null: an ancestor decides)
};

Hit find_hit(DisplayObject& o, double x, double y) {
  if (!o.visible()) return {};
  if (!o.mouse_enabled() && !o.mouse_children()) return {};  // pointer off: see-through
  // A subtree that cannot be under the point is not searched (a lone drawing is tested at once).
  if (!o.children().empty() && !o.may_take_point(x, y)) return {};
  if (!o.mouse_children()) {
    if (!o.hit_test_point(x, y)) return {};
    return {true, &o};
  }
  const auto& kids = o.children();
  for (int i = int(kids.size()) - 1; i >= 0; --i) {
    Hit h = find_hit(*kids[i], x, y);
    if (!h.hit) continue;
    if (h.target) return h;
    // A plain graphic was hit: the nearest interactive, enabled ancestor takes it.
    if (o.interactive() && o.mouse_enabled()) return {true, &o};
    return h;
  }
  if (o.drawing() && std::abs(o.global_matrix().determinant()) >= 1e-12) {
    Point local = o.global_to_local({x, y});
    bool inside = o.drawing()->hit ? o.drawing()->hit(local) : o.drawing()->bounds.contains(local);
    if (inside) {
      if (o.interactive() && o.mouse_enabled()) return {true, &o};
      return {true, nullptr};
    }
  }
  return {};
}
}  // namespace

DisplayObject* Stage::hit_target(double x, double y) {
  const auto& kids = children();
  for (int i = int(kids.size()) - 1; i >= 0; --i) {
    Hit h = find_hit(*kids[i], x, y);
    if (h.hit) return h.target ? h.target : this;
  }
  return this;
}

void Stage::dispatch(Event& e, DisplayObject* target) {
  e.target = target;
  // Hold the whole chain alive: a handler may remove objects from the tree. A chain is mostly
  // a handful of objects deep: those are held on the stack, the rest (seldom) in a vector.
  struct Link {
    DisplayObject* o;
    std::shared_ptr<DisplayObject> keep;
  };
  constexpr size_t kNear = 16;
  Link near[kNear];
  std::vector<Link> far;
  size_t n = 0;
  for (DisplayObject* o = target; o; o = o->parent(), ++n) {
    Link& l = n < kNear ? near[n] : far.emplace_back();
    l.o = o, l.keep = o->weak_from_this().lock();
  }
  for (size_t i = 0; i < n; ++i) {
    (i < kNear ? near[i] : far[i - kNear]).o->run_handlers(e);
    if (e.propagation_stopped) break;
  }
  // Let go from the target up, as a vector of the chain does.
  for (size_t i = 0; i < n && i < kNear; ++i) near[i].keep.reset();
}

void Stage::pointer_event(EventType type, double x, double y, DisplayObject* target) {
  Event e;
  e.type = type;
  e.stage_x = x, e.stage_y = y;
  dispatch(e, target);
}

DisplayObject* Stage::update_over(double x, double y) {
  DisplayObject* now = hit_target(x, y);
  auto old = over_.lock();
  if (old.get() == now) return now;  // no handler ran: the target found still stands
  over_ = now->weak_from_this();
  if (old && old->stage() == this) pointer_event(EventType::pointer_out, x, y, old.get());
  if (now->stage() == this) pointer_event(EventType::pointer_over, x, y, now);
  return nullptr;
}

void Stage::replay_input(const InputRecord& r) {
  switch (r.kind) {
    case InputRecord::Kind::move:
      return pointer_move(r.x, r.y);
    case InputRecord::Kind::down:
      return pointer_down(r.x, r.y);
    case InputRecord::Kind::up:
      return pointer_up(r.x, r.y);
    case InputRecord::Kind::key_down:
      key_down(r.code, r.alt);
      return;
    case InputRecord::Kind::key_up:
      key_up(r.code);
      return;
  }
}

void Stage::pointer_move(double x, double y) {
  if (observer_) observer_({InputRecord::Kind::move, x, y});
  mouse_x_ = x, mouse_y_ = y;
  DisplayObject* t = update_over(x, y);
  pointer_event(EventType::pointer_move, x, y, t ? t : hit_target(x, y));
}

void Stage::pointer_down(double x, double y) {
  if (observer_) observer_({InputRecord::Kind::down, x, y});
  mouse_x_ = x, mouse_y_ = y;
  DisplayObject* t = update_over(x, y);
  pointer_held_ = true;
  if (!t) t = hit_target(x, y);
  pressed_stage_ = (t == this);
  pressed_ = pressed_stage_ ? std::weak_ptr<DisplayObject>() : t->weak_from_this();
  pointer_event(EventType::pointer_down, x, y, t);
}

void Stage::pointer_up(double x, double y) {
  if (observer_) observer_({InputRecord::Kind::up, x, y});
  mouse_x_ = x, mouse_y_ = y;
  DisplayObject* t = update_over(x, y);
  pointer_held_ = false;
  if (!t) t = hit_target(x, y);
  auto keep = t->weak_from_this().lock();  // the release's handlers may remove the target
  pointer_event(EventType::pointer_up, x, y, t);
  auto pressed = pressed_.lock();
  bool same = (pressed && pressed.get() == t) || (pressed_stage_ && t == this);
  pressed_.reset();
  pressed_stage_ = false;
  // A click needs the press and the release on the same target, still on the stage.
  if (same && t->stage() == this) pointer_event(EventType::click, x, y, t);
}

bool Stage::key_down(int code, bool alt) {
  if (observer_) observer_({InputRecord::Kind::key_down, 0, 0, code, alt});
  Event e;
  e.type = EventType::key_down;
  e.key_code = code;
  e.alt = alt;
  e.stage_x = mouse_x_, e.stage_y = mouse_y_;
  dispatch(e, this);
  return e.default_prevented;
}

bool Stage::key_up(int code) {
  if (observer_) observer_({InputRecord::Kind::key_up, 0, 0, code});
  Event e;
  e.type = EventType::key_up;
  e.key_code = code;
  e.stage_x = mouse_x_, e.stage_y = mouse_y_;
  dispatch(e, this);
  return e.default_prevented;
}

bool Stage::hand_pointer() const {
  for (DisplayObject* o = over_.lock().get(); o; o = o->parent())
    if (o->button_mode()) return true;
  return false;
}

}  // namespace stage
