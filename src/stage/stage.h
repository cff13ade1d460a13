#pragma once
// The stage: the root of the display tree (800 x 480 logical pixels), the frame rate, the
// order of one stage frame, enter-frame handlers, tweens, and pointer and key input.
//
// One stage frame (advance_frame), in this order:
//   1. every playing clip on the display advances one frame and runs the scripts it enters;
//   2. enter-frame handlers run, in the order they were registered;
//   3. tweens and delayed calls advance by 1 / frame rate seconds.
// At frame rate 0 a frame does none of that; input and drawing go on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/clock.h"
#include "stage/display_object.h"
#include "stage/tween.h"

namespace stage {

// One input as the stage received it (for recording a run and playing it back).
struct InputRecord {
  enum class Kind { move, down, up, key_down, key_up } kind = Kind::move;
  double x = 0, y = 0;  // pointer inputs
  int code = 0;         // key inputs
  bool alt = false;
};

class Stage : public DisplayObject {
 public:
  static constexpr double kWidth = 800, kHeight = 480;

  Stage();
  static std::shared_ptr<Stage> create() { return std::make_shared<Stage>(); }

  double frame_rate() const { return frame_rate_; }
  void set_frame_rate(double fps) { frame_rate_ = fps < 0 ? 0 : fps; }
  uint64_t frame_count() const { return frames_; }  // frames that ran (not halted)

  void advance_frame();

  // While some stage advances its clips, an object taken out of a tree is held until the clips'
  // turn ends (the list of clips to advance may still name it). Otherwise does nothing.
  static void keep_until_clips_done(const ObjectPtr& o);
  // Is `o` on a stage whose clips are advancing? Then it stays alive at least to the end of the
  // clips' turn, whatever the scripts do (taken out, it is held as above).
  static bool held_through_clips_turn(const DisplayObject& o);

  // Enter-frame handlers, by name (registering a name twice has no further effect).
  void on_enter_frame(const std::string& name, std::function<void()> fn);
  void off_enter_frame(const std::string& name);
  bool has_enter_frame(const std::string& name) const;

  Tweener& tweens() { return tweens_; }

  // The clock read by timers; a virtual clock unless the shell installs the wall clock.
  Clock& clock() { return *clock_; }
  void set_clock(std::shared_ptr<Clock> c) { clock_ = std::move(c); }

  // --- input, in stage pixels (injected by the shell or by tests)
  void pointer_move(double x, double y);
  void pointer_down(double x, double y);
  void pointer_up(double x, double y);
  // Returns true when a handler prevented the key's default action.
  bool key_down(int code, bool alt = false);
  bool key_up(int code);
  // Sees every input before it is dispatched (empty: none).
  void set_input_observer(std::function<void(const InputRecord&)> fn) { observer_ = std::move(fn); }
  // Delivers a recorded input as the shell would have.
  void replay_input(const InputRecord& r);
  double mouse_x() const { return mouse_x_; }
  double mouse_y() const { return mouse_y_; }
  bool pointer_held() const { return pointer_held_; }
  // The object a press at (x, y) would go to: the topmost that takes hits, or the stage.
  DisplayObject* hit_target(double x, double y);
  DisplayObject* over_target() const { return over_.lock().get(); }

  // --- things the shell reads when it draws
  bool system_pointer_visible() const { return system_pointer_; }
  void set_system_pointer_visible(bool v) { system_pointer_ = v; }
  // Drawing quality, read by the renderer: low rasterises every picture at the stage's own
  // 800 x 480 scale and stretches it, without blur; middle rasterises at the output's
  // resolution, still without blur; high adds the blur filters.
  enum class Quality { low, middle, high };
  Quality quality() const { return quality_; }
  void set_quality(Quality q) { quality_ = q; }
  bool high_quality() const { return quality_ == Quality::high; }
  void set_high_quality(bool v) { quality_ = v ? Quality::high : Quality::low; }
  // True while the pointer is over a button-mode object (the hand pointer shows).
  bool hand_pointer() const;

 private:
  friend class DisplayObject;
  void dispatch(Event& e, DisplayObject* target);
  void pointer_event(EventType type, double x, double y, DisplayObject* target);
  // The object under the point, or null when pointer over/out handlers ran (look again).
  DisplayObject* update_over(double x, double y);
  // Every clip below o, in the order of the tree (each object before its children, children
  // bottom to top); or only those that advance, skipping the subtrees without one.
  void collect_clips(const DisplayObject& o, std::vector<Clip*>& out);
  // The latter kept per subtree from frame to frame (see DisplayObject::advancing_kept_).
  const std::vector<Clip*>& advancing_in(const DisplayObject& o);
  // Called just before an object leaves the stage or moves in its tree, comes onto it, or a
  // stopped clip on it plays.
  void object_leaving(const DisplayObject* o, bool restacked = false);
  bool turns_over(const DisplayObject* o) const;  // every clip in o has had its turn
  void object_arriving(DisplayObject* o, const DisplayObject* parent, size_t index);
  void clip_about_to_start(const DisplayObject* c);
  bool came_this_turn(const DisplayObject* o) const;
  bool before_turn(const DisplayObject* o) const;  // comes before the clip whose turn it is
  void take_every_clip();
  // A subtree o holding clips of the frame's start leaves the stage while the rest of the turn
  // still goes through the advancing clips only, and the list of every clip is made only if
  // something that needs it happens before the turn is past o's place. Either o holds the clip
  // whose turn it is (a script taking its own holder away: `holder`, past once the turn moves
  // on), or o comes after it (a timeline span ending, a script taking away a picture above:
  // `after`, past once a clip after o's place has its turn). While `after`, more children of
  // the same parent may leave, and new pictures arrive, each noted in the kept places.
  enum class Anchor { holder, after };
  void anchor_turn(const DisplayObject* o);
  void leaving_beside_places(const DisplayObject* o);
  bool holds_a_place(const DisplayObject* o) const;  // o is or holds a subtree that left
  void take_every_clip_from_anchor();
  void collect_after(const DisplayObject* parent, size_t from, std::vector<Clip*>& out);
  // In the order of the tree: does o come before another object (an ancestor before its
  // descendants), or before the place of child number `index` of `parent`?
  static bool comes_before(const DisplayObject* o, const DisplayObject* other);
  static bool before_place(const DisplayObject* o, const DisplayObject* parent, size_t index);

  double frame_rate_ = 24;
  uint64_t frames_ = 0;
  Tweener tweens_;
  std::shared_ptr<Clock> clock_;
  struct FrameHandler {
    std::string name;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<FrameHandler>> frame_handlers_;
  // Kept from frame to frame so that a frame allocates nothing: the clips on the display at
  // the start of the frame, the objects taken out meanwhile, the handlers to run.
  //
  // The clips' turn is that of every clip on the display at the start of the frame, in the
  // order of the tree: each advances if it is still on the stage and playing when its turn
  // comes. A stopped clip's turn does nothing, so the turn visits only the clips that advance,
  // unless a stopped clip could still get its turn played: when, mid-turn, a stopped clip of the
  // frame's start plays, or a subtree holding clips of the frame's start leaves the stage or
  // moves in its tree (after which the tree of the frame's start is gone). Then, just before
  // that change, the rest of the turn goes through the whole list of the frame's clips. What
  // comes onto the stage mid-turn, and what holds no clip, changes nothing of that list.
  std::vector<Clip*> clips_, every_clip_;
  std::vector<ObjectPtr> removed_;
  // While the clips advance: the clip whose turn it is, and whether the turn goes on through
  // every clip of the display (every_clip_) instead of only the advancing ones (clips_).
  Clip* turn_ = nullptr;
  size_t every_next_ = 0;
  uint64_t turn_serial_ = 0;
  bool clips_turn_ = false, every_ = false;
  // While anchored: the clips of the subtrees that left (for `holder`, only those after the
  // one whose turn it is), in the order of the frame's start, and where they stood: their
  // parent, and for `holder` the index there; for `after`, one place per subtree, in the
  // order of the frame's start, each the index among the parent's children now before which
  // the subtree lay, and its clips in anchor_rest_.
  bool anchored_ = false;
  Anchor anchor_ = Anchor::holder;
  std::vector<Clip*> anchor_rest_;
  const DisplayObject* anchor_parent_ = nullptr;
  size_t anchor_index_ = 0;
  struct Place {
    size_t index = 0, first = 0, count = 0;
    const DisplayObject* root = nullptr;  // held in removed_
  };
  std::vector<Place> places_;
  std::vector<Clip*> merged_;
  std::vector<std::shared_ptr<FrameHandler>> handlers_to_run_;
  bool in_frame_ = false;
  std::function<void(const InputRecord&)> observer_;
  double mouse_x_ = 0, mouse_y_ = 0;
  bool pointer_held_ = false;
  bool pressed_stage_ = false;  // the press went to the stage itself
  std::weak_ptr<DisplayObject> over_, pressed_;
  bool system_pointer_ = true;
  Quality quality_ = Quality::high;
};

// The registration point of a picture in stage pixels, through all its parents.
inline double global_x(const DisplayObject& p) {
  return p.global_position().x;
}
inline double global_y(const DisplayObject& p) {
  return p.global_position().y;
}

}  // namespace stage
