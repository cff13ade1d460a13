#include "stage/clip.h"

#include <algorithm>

#include "stage/stage.h"
#include "stage/text_field.h"

namespace stage {

namespace {
constexpr int kMaxScriptDepth = 8;  // a script that jumps, whose target jumps, ...
}

Clip::Clip(const Library* lib, std::shared_ptr<const Symbol> sym)
    : lib_(lib), sym_(std::move(sym)) {
  set_drawing(sym_->drawing);
  track_children_.resize(sym_->tracks.size());
  slots_.resize(sym_->tracks.size());
  counted_as_clip();
  if (sym_->frames > 1) advancing_clips_changed(+1), set_advances(true);
}

void Clip::set_playing(bool v) {
  if (v == playing_) return;
  unsettle_above();
  if (sym_->frames > 1) {
    if (v) about_to_start_playing();
    advancing_clips_changed(v ? +1 : -1);
    set_advances(v);
  }
  playing_ = v;
}

namespace {
const std::string no_label;
}

const std::string& Clip::current_label() const {
  const std::string* best = &no_label;
  for (auto& [f, l] : sym_->labels) {
    if (f > frame_) break;
    best = &l;
  }
  return *best;
}

const std::string& Clip::frame_label() const {
  auto it = sym_->labels.find(frame_);
  return it == sym_->labels.end() ? no_label : it->second;
}

void Clip::child_came(DisplayObject* c) {
  size_t i = size_t(c->timeline_track);
  if (c->timeline_track >= 0 && i < slots_.size() && slots_[i].child() == c &&
      !track_children_[i].expired())
    slots_[i].set_here(true);
}

void Clip::child_leaving(DisplayObject* c) {
  size_t i = size_t(c->timeline_track);
  if (c->timeline_track >= 0 && i < slots_.size() && slots_[i].child() == c)
    slots_[i].set_here(false);
}

void Clip::start() {
  if (sym_->starts_stopped) set_playing(false);
  // Frame 1 places the children of all its tracks at once: room for them in one go.
  reserve_children(size_t(num_children()) + sym_->first_frame_children());
  enter(1);
}

void Clip::goto_and_play(int frame) {
  frame = std::clamp(frame, 1, sym_->frames);
  set_playing(true);
  if (frame != frame_) jump_to(frame);
}

void Clip::goto_and_stop(int frame) {
  frame = std::clamp(frame, 1, sym_->frames);
  set_playing(false);
  if (frame != frame_) jump_to(frame);
}

void Clip::goto_and_play(const std::string& label) {
  if (auto f = sym_->frame_of(label)) goto_and_play(*f);
}

void Clip::goto_and_stop(const std::string& label) {
  if (auto f = sym_->frame_of(label)) goto_and_stop(*f);
}

void Clip::next_frame() {
  set_playing(false);
  if (frame_ < sym_->frames) jump_to(frame_ + 1);
}

void Clip::prev_frame() {
  set_playing(false);
  if (frame_ > 1) jump_to(frame_ - 1);
}

void Clip::advance() {
  if (!playing_ || sym_->frames <= 1) return;
  enter(frame_ >= sym_->frames ? 1 : frame_ + 1);
}

void Clip::enter(int frame) {
  if (script_depth_ >= kMaxScriptDepth) return;
  frame_ = frame;
  place_children();
  auto it = sym_->scripts.find(frame);
  if (it == sym_->scripts.end()) return;
  // A script may remove us from our parent: we are held to the end, by the stage if it is
  // advancing its clips and we are on it, else here.
  std::shared_ptr<DisplayObject> keep;
  if (!Stage::held_through_clips_turn(*this)) keep = weak_from_this().lock();
  ++script_depth_;
  for (auto& script : it->second) {
    if (frame_ != frame) break;  // an earlier script jumped elsewhere
    script(*this);
  }
  --script_depth_;
}

ObjectPtr Clip::instantiate(const Track& t) const {
  if (!t.content.symbol.empty()) return lib_ ? lib_->make_for_track(t) : nullptr;
  if (!t.content.text) {
    ObjectPtr o = DisplayObject::make(Library::instance_name(t), t.content.drawing);
    o->set_interactive(false);
    return o;
  }
  ObjectPtr o = std::make_shared<TextField>(*t.content.text);
  o->set_name(Library::instance_name(t));
  return o;
}

void Clip::place_children() {
  const auto& tracks = sym_->tracks;
  // The tracks are walked with iterators (indexing a deque, or asking its size, costs some
  // arithmetic each time). Anything that may run code (which could edit the tracks) sends the
  // walk back to its track by index, with the number of tracks counted again.
  size_t count = tracks.size();
  auto track = tracks.begin();
  Symbol::Row row = sym_->row(count, frame_);  // the placements of the frame
  bool walk_again = false;
  const size_t ahead = 3;  // children and tracks asked for ahead: each lies in memory of its own
  auto track_ahead = tracks.begin();
  for (size_t i = 0; i < count && i < ahead; ++i, ++track_ahead) {
    __builtin_prefetch(&*track_ahead);
    if (slots_[i].here()) slots_[i].child()->prefetch_placement();
  }
  for (size_t i = 0;; ++i) {
    if (walk_again) {
      walk_again = false;
      count = tracks.size();
      row = sym_->row(count, frame_);
      if (i >= count) break;
      track = tracks.begin() + long(i);
      track_ahead = i + ahead < count ? track + long(ahead) : tracks.end();
    } else if (i > 0) {
      ++track;
    }
    if (i >= count) break;
    if (i + ahead < count) {
      __builtin_prefetch(&*track_ahead);
      ++track_ahead;
      if (slots_[i + ahead].here()) slots_[i + ahead].child()->prefetch_placement();
    }
    const Track& t = *track;
    bool active = frame_ >= t.first && frame_ <= t.last;
    // The track's child, if it is alive and still ours.
    Slot& slot = slots_[i];
    bool mine = slot.here();
    DisplayObject* cur = mine ? slot.child() : nullptr;
    if (!active) {
      if (!slot.active()) continue;
      if (mine) remove_child(cur), walk_again = true;
      track_children_[i].reset();
      slots_[i] = Slot{};
      continue;
    }
    if (slot.active() && t.keys.size() <= 1) {
      // A track of one key places its child once; it only sends a nested clip to the key's
      // frame when the clip comes back to the key's own frame.
      int child = 1;
      if (mine && t.keys.first_sends(frame_, child))
        if (Clip* c = cur->as_clip()) c->goto_and_stop(child), walk_again = true;
      continue;
    }
    if (!slot.active()) {
      slot.set_active(true);
      walk_again = true;
      // A span mostly begins on its first key: that key is read in place.
      const KeyList& keys = t.keys;
      Key between;
      const Key* kp = &between;
      if (!keys.empty() && keys[0].frame == frame_ && (keys.size() == 1 || keys[1].frame > frame_))
        kp = &keys[0];
      else
        between = t.at(frame_);
      const Key& k = *kp;
      ObjectPtr o = instantiate(t);
      if (!o) continue;
      o->timeline_track = int(i);
      o->timeline_place(k.x, k.y, k.rotation, k.scale_x, k.scale_y);
      o->set_alpha(k.alpha);
      o->set_visible(k.visible);
      o->set_scripted(false);
      // Stack it above the nearest lower track's child, keeping code-added children in place.
      int index = 0;
      for (int j = int(i) - 1; j >= 0; --j) {
        if (slots_[j].here()) {
          // Mostly the child placed just before, on top.
          const int top = num_children() - 1;
          const DisplayObject* below = slots_[j].child();
          index = (children()[size_t(top)].get() == below ? top : child_index(below)) + 1;
          break;
        }
      }
      add_child_at(o, index);
      track_children_[i] = o;
      slots_[i].set_child(o.get());
      slots_[i].set_here(o->parent() == this);
      if (Clip* c = o->as_clip()) {
        const std::optional<int> child_frame = k.child_frame;  // (the scripts may edit keys)
        c->start();
        if (child_frame) c->goto_and_stop(*child_frame);
      }
      continue;
    }
    if (!mine) continue;  // taken away by code: the timeline does not bring it back mid-span
    // A track of several keys: its child goes where the keys put it on this frame.
    Placement p;
    if (!sym_->placed_in(row, i, t, p)) {
      p = sym_->placement(i, t, count, frame_);  // (the table may be worked out again)
      row = sym_->row(count, frame_);
    }
    if (!cur->scripted())
      cur->timeline_place(p.x, p.y, p.rotation, p.turn, p.scale_x, p.scale_y, p.alpha);
    if (p.sends_child)
      if (Clip* c = cur->as_clip()) c->goto_and_stop(p.child_frame), walk_again = true;
  }
}

}  // namespace stage
