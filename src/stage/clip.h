#pragma once
// A clip plays a symbol: its frame advances once per stage frame while playing (wrapping from
// the last frame to the first), the tracks place and remove named children, and the scripts of
// every frame entered run (on play, goto and on creation for frame 1).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/display_object.h"
#include "stage/symbol.h"

namespace stage {

class Clip : public DisplayObject {
 public:
  Clip(const Library* lib, std::shared_ptr<const Symbol> sym);
  Clip* as_clip() override { return this; }

  const Symbol& symbol() const { return *sym_; }
  const Library* library() const { return lib_; }
  int current_frame() const { return frame_; }
  int total_frames() const { return sym_->frames; }
  // The last label at or before the current frame ("" when none).
  const std::string& current_label() const;
  // The label exactly on the current frame ("" when none).
  const std::string& frame_label() const;
  bool has_label(const std::string& label) const { return sym_->frame_of(label).has_value(); }
  bool playing() const { return playing_; }
  // Asks the processor to fetch the frame and play state ahead of a rule that reads them.
  void prefetch_frame() const { __builtin_prefetch(&frame_); }

  void play() { set_playing(true); }
  void stop() { set_playing(false); }
  void goto_and_play(int frame);
  void goto_and_stop(int frame);
  // By label; an unknown label leaves the clip as it is.
  void goto_and_play(const std::string& label);
  void goto_and_stop(const std::string& label);
  void next_frame();  // one frame on and stop
  void prev_frame();

  // What the symbol's frame scripts keep for this one clip from frame to frame: one kept value
  // per clip, made on first use (asking for another type makes a new one in its place).
  template <class T>
  T& kept() {
    static const char tag = 0;
    if (kept_tag_ != &tag) {
      kept_ = std::make_unique<Kept<T>>();
      kept_tag_ = &tag;
    }
    return static_cast<Kept<T>&>(*kept_).value;
  }

  // Called by the stage once per frame: the next frame if playing.
  void advance();
  // Asks the processor to fetch, ahead of this clip's turn, what the turn reads: first (not
  // `near`, several clips ahead) the clip's own fields, then (`near`, once those are in) its
  // tracks' lists and the placements of the frame it enters next.
  void prefetch_turn(bool near) const {
    if (!near) {
      prefetch_stage();
      __builtin_prefetch(&lib_);
      __builtin_prefetch(&frame_);
      return;
    }
    const Slot* slots = slots_.data();
    for (size_t at = 0; at < slots_.size() && at < 16; at += 8) __builtin_prefetch(slots + at);
    if (playing_) sym_->prefetch_placements(frame_ >= sym_->frames ? 1 : frame_ + 1);
  }
  // Runs the first frame: builds children and runs frame 1's scripts. Called by Library::make.
  void start();

 private:
  void enter(int frame);  // place children for `frame` and run its scripts
  // A jump to another frame by code: the marks above go, then the frame is entered.
  void jump_to(int frame) {
    unsettle_above();
    enter(frame);
  }
  // Playing or not; the stage keeps count of the clips that advance (playing, more than one
  // frame) in every subtree, and visits only those.
  void set_playing(bool v);
  void place_children();
  ObjectPtr instantiate(const Track& t) const;

  struct KeptBase {
    virtual ~KeptBase() = default;
  };
  template <class T>
  struct Kept : KeptBase {
    T value;
  };

  // What the clip knows of one track, in one word (every frame's placing reads them all): the
  // child the track made, whether the track's span was entered, and whether its child is
  // alive and a child of this clip. The last is kept as children come and go, so the frame's
  // placing reads neither the child's reference count nor its parent.
  class Slot {
   public:
    DisplayObject* child() const { return reinterpret_cast<DisplayObject*>(bits_ & ~kFlags); }
    bool active() const { return bits_ & kActive; }
    bool here() const { return bits_ & kHere; }
    void set_child(DisplayObject* c) { bits_ = reinterpret_cast<uintptr_t>(c) | (bits_ & kFlags); }
    void set_active(bool v) { bits_ = v ? bits_ | kActive : bits_ & ~kActive; }
    void set_here(bool v) { bits_ = v ? bits_ | kHere : bits_ & ~kHere; }

   private:
    static constexpr uintptr_t kActive = 1, kHere = 2, kFlags = 3;
    static_assert(alignof(DisplayObject) > kFlags, "the flags live in the pointer's low bits");
    uintptr_t bits_ = 0;
  };

  const Library* lib_;
  std::shared_ptr<const Symbol> sym_;
  std::unique_ptr<KeptBase> kept_;
  const char* kept_tag_ = nullptr;
  std::vector<Slot> slots_;  // one per track
  int frame_ = 1;
  bool playing_ = true;
  int script_depth_ = 0;
  void child_came(DisplayObject* c) override;
  void child_leaving(DisplayObject* c) override;

  std::vector<std::weak_ptr<DisplayObject>> track_children_;  // one per track
};

// The picture as a clip, or null (also for no picture at all).
inline Clip* clip_of(const ObjectPtr& o) {
  return o ? o->as_clip() : nullptr;
}

}  // namespace stage
