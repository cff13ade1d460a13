#pragma once
// The display tree. Every object can hold children (kept in stacking order, index 0 at the
// bottom), an optional vector drawing painted below its children, a transform, a colour
// transform, pointer flags, event handlers and an open property set for game records.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/drawing.h"
#include "stage/events.h"
#include "stage/geometry.h"
#include "stage/name.h"
#include "stage/property_set.h"

namespace stage {

class Stage;
class Space;
class Clip;
class TextField;

using ObjectPtr = std::shared_ptr<DisplayObject>;

// Colour applied when drawing: rgb' = rgb * mult + add (0..1 channels), alpha' = alpha * a.
struct ColorTransform {
  double mr = 1, mg = 1, mb = 1, ma = 1;
  double ar = 0, ag = 0, ab = 0;
  // Applies this after `inner` (a parent's transform applied after its child's).
  ColorTransform after(const ColorTransform& inner) const {
    return {inner.mr * mr,      inner.mg * mg,      inner.mb * mb,     inner.ma * ma,
            inner.ar * mr + ar, inner.ag * mg + ag, inner.ab * mb + ab};
  }
};

// An object starts a cache line, so what placing it touches lies in two lines (see below).
class alignas(64) DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  static ObjectPtr make(const Name& name = {}, DrawingPtr drawing = nullptr);

  // --- identity and content
  const std::string& name() const { return name_.text(); }
  const Name& interned_name() const { return name_; }
  void set_name(const Name& n);
  const DrawingPtr& drawing() const { return drawing_; }
  void set_drawing(DrawingPtr d) {
    drawing_ = std::move(d);
    content_changed();
  }
  virtual Clip* as_clip() { return nullptr; }
  virtual TextField* as_text() { return nullptr; }
  // Plain graphics inside a symbol are not interactive: a hit on them targets their parent.
  bool interactive() const { return interactive_; }
  void set_interactive(bool v) { interactive_ = v; }

  // --- transform (in the parent's space; rotation in degrees, clockwise)
  double x() const { return x_; }
  double y() const { return y_; }
  double rotation() const { return rotation_; }
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  void set_x(double v) { place(v, y_, rotation_, scale_x_, scale_y_), scripted_ = true; }
  void set_y(double v) { place(x_, v, rotation_, scale_x_, scale_y_), scripted_ = true; }
  void set_position(double x, double y) {
    place(x, y, rotation_, scale_x_, scale_y_), scripted_ = true;
  }
  void set_rotation(double v) { place(x_, y_, v, scale_x_, scale_y_), scripted_ = true; }
  void set_scale_x(double v) { place(x_, y_, rotation_, v, scale_y_), scripted_ = true; }
  void set_scale_y(double v) { place(x_, y_, rotation_, scale_x_, v), scripted_ = true; }
  void set_scale(double sx, double sy) { place(x_, y_, rotation_, sx, sy), scripted_ = true; }
  // set_position and then set_scale, in one change.
  void set_position_and_scale(double x, double y, double sx, double sy) {
    place(x, y, rotation_, sx, sy), scripted_ = true;
  }
  // set_position and then set_rotation, in one change.
  void set_position_and_rotation(double x, double y, double rot) {
    place(x, y, rot, scale_x_, scale_y_), scripted_ = true;
  }
  // Kept until the transform changes (its turn and scale; the move is the position itself).
  Matrix local_matrix() const {
    if (!local_ok_) keep_turn(Matrix::compose(x_, y_, rotation_, scale_x_, scale_y_));
    return {turn_.a, turn_.b, turn_.c, turn_.d, x_, y_};
  }
  // Parent-space matrix of every ancestor up to (not including) the root of the tree. Kept
  // until this object's or an ancestor's transform or place in the tree changes.
  Matrix global_matrix() const;
  // Set once code moves a timeline child: from then on the timeline leaves its transform alone.
  bool scripted() const { return scripted_; }
  // Asks the processor to fetch what placing this object reads, ahead of time.
  void prefetch_placement() const {
    __builtin_prefetch(&scripted_);
    __builtin_prefetch(&turn_.d);
  }
  void set_scripted(bool v) { scripted_ = v; }
  void prefetch_stage() const { __builtin_prefetch(&stage_); }

  // --- appearance
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  double alpha() const { return alpha_; }
  void set_alpha(double v) { alpha_ = v, scripted_ = true; }
  double brightness() const { return brightness_; }  // multiplier, 1 = normal, above 1 brightens
  void set_brightness(double v) { brightness_ = v; }
  uint32_t tint_color() const { return tint_color_; }  // 0xRRGGBB
  double tint_amount() const { return tint_amount_; }  // 0 none .. 1 full colour
  void set_tint(uint32_t rgb, double amount) { tint_color_ = rgb, tint_amount_ = amount; }
  void set_tint_amount(double amount) { tint_amount_ = amount; }
  double blur_x() const { return blur_x_; }  // horizontal blur radius in stage pixels, 0 = none
  void set_blur_x(double v) { blur_x_ = v; }
  ColorTransform color_transform() const;  // this object's own alpha, brightness and tint

  // --- pointer flags
  bool mouse_enabled() const { return mouse_enabled_; }    // takes hits itself
  bool mouse_children() const { return mouse_children_; }  // its children take hits
  bool button_mode() const { return button_mode_; }        // hand pointer, acts as a button
  void set_mouse_enabled(bool v) { mouse_enabled_ = v; }
  void set_mouse_children(bool v) { mouse_children_ = v; }
  void set_button_mode(bool v) { button_mode_ = v; }
  // "Pointer off": neither the object nor its children catch pointer events.
  void pointer_off() { mouse_enabled_ = false, mouse_children_ = false; }

  // --- tree
  DisplayObject* parent() const { return parent_; }
  const std::vector<ObjectPtr>& children() const { return children_; }
  int num_children() const { return int(children_.size()); }
  ObjectPtr child_at(int index) const;
  // The first child with this instance name, or null.
  ObjectPtr child(std::string_view name) const;
  ObjectPtr child(const Name& name) const;
  ObjectPtr child(const char* name) const { return child(std::string_view(name)); }
  ObjectPtr child(const std::string& name) const { return child(std::string_view(name)); }
  // The same without taking a reference (the child lives as long as it stays a child).
  DisplayObject* child_ptr(const Name& name) const;
  // The children's names, in the children's order (one run of memory, for searching many).
  const std::vector<Name>& child_names() const { return child_names_; }
  // child("a")->child("b")... by a path "a.b.c"; null when any step is missing.
  ObjectPtr find(std::string_view dotted_path) const;
  Clip* clip(std::string_view name) const;  // child(name) as a clip, or null
  Clip* clip(const Name& name) const;
  Clip* clip(const char* name) const { return clip(std::string_view(name)); }
  Clip* clip(const std::string& name) const { return clip(std::string_view(name)); }
  int child_index(const DisplayObject* c) const;  // -1 if not a child
  int child_index(const Name& name) const;        // of the first child so named; -1 if none
  // Moves on whenever a child comes, leaves, changes place or is renamed: a pointer to a
  // child found by name stays good while this count is the one seen when it was found. The
  // counts come from one program-wide clock, so an object at the same address with the same
  // count is the same object with the same children.
  uint32_t children_version() const { return children_version_; }
  // The program-wide clock those counts come from: while it stands still, no object anywhere
  // has gained, lost, restacked or renamed a child, and none has been made.
  static uint32_t children_clock_now();
  // A rule that looked through the clips below a picture and found nothing to do may leave a
  // token of its own (new_settle_token()) on it and on the pictures between it and the clips
  // it read; 0 is no mark. The mark goes from a picture, and from every marked one above it,
  // as soon as one of its children comes, leaves, restacks or is renamed, or one of its child
  // clips goes to another frame or starts or stops playing. A playing clip stepping on by
  // itself takes no mark away: through a mark a rule may rely only on the frames of clips
  // that were stopped when it marked.
  uint32_t settled() const { return settled_; }
  void mark_settled(uint32_t token) { settled_ = token; }
  static uint32_t new_settle_token();  // never 0, never given before
  // Adds on top (moving it from any previous parent).
  void add_child(const ObjectPtr& c);
  void add_child_at(const ObjectPtr& c, int index);
  // Removes a child; its tweens (and those of its descendants) stop.
  void remove_child(const DisplayObject* c);
  void remove_child_at(int index);
  void remove_all_children();
  void remove_from_parent();
  void set_child_index(const DisplayObject* c, int index);
  bool contains(const DisplayObject* o) const;  // o is this or a descendant
  Stage* stage() const { return stage_; }       // the stage this object is on, or null
  DisplayObject* root();

  // --- geometry
  // Bounds of the drawing and all children in this object's own space.
  Rect local_bounds() const;
  // Bounds in the space of `space` (null = the root of the tree, i.e. stage pixels). In the
  // space of this object or of an ancestor they are worked out from the transforms in between
  // alone, without the round trip through stage pixels: they do not move when the space does.
  Rect bounds_in(const DisplayObject* space) const;
  // The same, for a space known to be this object or one of its ancestors.
  Rect bounds_in_ancestor(const DisplayObject* space) const;
  // The same in a space taken once (see Space below), for measuring many pictures in it.
  Rect bounds_in(const Space& space) const;
  Rect stage_bounds() const { return bounds_in(nullptr); }
  double width() const;  // bounds in the parent's space
  double height() const;
  void set_width(double w);  // rescales horizontally so that width() becomes w
  void set_height(double h);
  // The bounding-box overlap test of two pictures, in stage space.
  bool hit_test_object(const DisplayObject& other) const;
  // Does the stage point fall on this object's shape or any child's (bounds of drawings)?
  bool hit_test_point(double stage_x, double stage_y) const;
  // Could the stage point fall on anything in this subtree? False only when the subtree draws
  // nothing, or when the point lies clearly outside the bounds of all it draws and nothing
  // in it has a hit shape of its own: a search for the pointer's target skips it then.
  bool may_take_point(double stage_x, double stage_y) const;
  Point local_to_global(Point p) const;
  Point global_to_local(Point p) const;
  // The registration point in stage pixels.
  Point global_position() const {
    return parent_ ? parent_->local_to_global({x_, y_}) : Point{x_, y_};
  }

  // --- events
  void on(EventType type, const std::string& name, Handler fn);
  void off(EventType type, const std::string& name);
  bool has_handler(EventType type, const std::string& name) const;
  bool has_handlers(EventType type) const;
  // Runs this object's own handlers for e (e.current_target is set to this).
  void run_handlers(Event& e);

  // --- open property set (game records)
  PropertySet& props() { return props_; }
  const PropertySet& props() const { return props_; }

  // Internal: the timeline places children without marking them scripted. With the turn of
  // `rot` worked out already, the local matrix is made at once.
  void timeline_place(double x, double y, double rot, double sx, double sy) {
    place(x, y, rot, sx, sy);
  }
  void timeline_place(double x, double y, double rot, CosSin turn, double sx, double sy) {
    if (place(x, y, rot, sx, sy)) keep_turn(Matrix::compose(x, y, turn, sx, sy));
  }
  // The same with the alpha, as the timeline sets them every frame (the object stays unscripted).
  void timeline_place(double x, double y, double rot, CosSin turn, double sx, double sy,
                      double alpha);
  int timeline_track = -1;  // which track of the parent clip made this child, -1 = code

 protected:
  virtual void on_removed_from_stage() {}
  // For clips: one more (+1) or one fewer (-1) clip in this subtree advances with the frame.
  void advancing_clips_changed(int d);
  void counted_as_clip();
  void set_advances(bool v) { advances_ = v; }
  // For clips: a stopped clip is about to play (the stage may need to know, mid-frame).
  void about_to_start_playing();
  // For clips: this clip changes frame or starts or stops playing (the marks above it go).
  void unsettle_above() {
    if (parent_) parent_->unsettle();
  }
  // The stage marks itself as the stage of its own tree.
  void set_stage_of_tree(Stage* s);
  // Room for this many children without growing again.
  void reserve_children(size_t n) {
    children_.reserve(n);
    child_names_.reserve(n);
  }
  // A child has just come under this object, or is about to leave it (clips keep count of
  // the children their tracks made).
  virtual void child_came(DisplayObject*) {}
  virtual void child_leaving(DisplayObject*) {}

 private:
  struct Registered {
    EventType type;
    std::string name;
    Handler fn;
  };
  void detach(const DisplayObject* c);
  bool place(double x, double y, double rot, double sx, double sy);  // false: no change
  void content_changed();  // the drawing or the children changed: bounds are stale
  // Bounds of the drawing and all children in this object's space; false when it has nothing
  // to show (and `out` is left alone).
  bool content_bounds(Rect& out) const;
  // Does the stage point fall within the box `r` of this object's space, give or take rounding?
  bool near_box(const Rect& r, double stage_x, double stage_y) const;
  // Clips and advancing clips added to (or, negative, taken from) this subtree.
  void counts_changed(int clips, int advancing);
  void first_advancing_below();  // none advanced below this before: the parent's kids are stale
  void moved_in_tree();          // a new parent (or none): cached global matrices are stale
  // A child came, left, was restacked or renamed: a new children count, and the marks go.
  void children_changed();
  void unsettle() {  // this picture's children changed: its mark and the marks above it go
    for (DisplayObject* o = this; o && o->settled_; o = o->parent_) o->settled_ = 0;
  }

  // The local matrix's turn and scale (a, b, c, d); its move (tx, ty) is always the position.
  struct TurnScale {
    double a = 1, b = 0, c = 0, d = 1;
  };
  void keep_turn(const Matrix& m) const {
    turn_ = {m.a, m.b, m.c, m.d};
    local_ok_ = true;
  }

  // Laid out by use: what placing an object reads and writes (its flags, parent, stamp,
  // transform and local matrix) lies together right after timeline_track, in two cache lines
  // where the object starts a line; then what the tree walks read, then the children.
  mutable bool local_ok_ = false;
  mutable bool bounds_ok_ = false;
  bool scripted_ = false;
  bool advances_ = false;  // a clip that advances with the frame (playing, several frames)
  DisplayObject* parent_ = nullptr;
  // Cached matrices. The global one is good while no object on the way to the root changed
  // after it was made: every change stamps the object with a new count of a program-wide clock.
  uint64_t changed_;  // the clock at this object's last change (or its making)
  double x_ = 0, y_ = 0, rotation_ = 0, scale_x_ = 1, scale_y_ = 1;
  double alpha_ = 1;
  mutable TurnScale turn_;  // good while local_ok_

  // The third line: what measuring its bounds reads (when they were worked out, and they), and
  // the counts of clips below.
  mutable uint64_t bounds_made_ = 0;  // the clock when bounds_ were last worked out
  // Bounds of the drawing and the children in this object's space; good while bounds_ok_.
  // Whenever an object's are stale, so are those of all its ancestors.
  mutable Rect bounds_;
  // Clips in this subtree (this included), and those of them that advance with the frame.
  int clips_below_ = 0, advancing_below_ = 0;
  mutable bool bounds_any_ = false;
  mutable bool hit_shapes_below_ = false;  // a drawing in the subtree has a hit shape
  // The advancing clips below this (not this), in the order of the tree, as the stage listed
  // them last; good while advancing_kept_ok_ (any change to the advancing clips below or to
  // their order clears it here and on every ancestor).
  mutable bool advancing_kept_ok_ = false;
  uint32_t settled_ = 0;  // a rule's mark (see settled())
  Stage* stage_ = nullptr;
  // The fourth: the global matrix, and when it was made.
  mutable Matrix global_;
  mutable uint64_t global_made_ = 0;  // the clock when global_ was made, 0 = never
  uint64_t joined_turn_ = 0;  // the stage's clips' turn during which this came onto the stage

  std::vector<ObjectPtr> children_;
  std::vector<Name> child_names_;  // the children's names, in the same order: searched at once
  uint32_t children_version_;
  bool visible_ = true;
  bool interactive_ = true;

  Name name_;
  DrawingPtr drawing_;
  double brightness_ = 1;
  uint32_t tint_color_ = 0;
  double tint_amount_ = 0;
  double blur_x_ = 0;
  bool mouse_enabled_ = true, mouse_children_ = true, button_mode_ = false;
  bool tweened_ = false;  // some tween was made for this object (its death may leave one behind)
  // What the stage keeps of this subtree's advancing clips (see advancing_kept_ok_): the list,
  // and the children that had advancing clips below when it was made, in their order. Those
  // are all such children while the children count stays `kids_version` and no other child
  // has gained its first advancing clip since (`kids_ok`): the list is then made from them.
  struct AdvancingKept {
    std::vector<Clip*> clips;
    std::vector<DisplayObject*> kids;
    uint32_t kids_version = 0;
    bool kids_ok = false;
  };
  mutable std::unique_ptr<AdvancingKept> advancing_kept_;
  friend class Stage;
  friend class KeptBounds;
  friend class Tweener;
  static uint64_t tick();  // the transform clock, one on
  // How many objects that had a tween made for them have died so far (program-wide): while
  // this count stays, no tween's object has gone since a tweener last looked.
  static uint64_t tweened_deaths();
  std::vector<Registered> handlers_;
  PropertySet props_;
};

// The space of one picture, for measuring several others in it: its matrix from stage pixels is
// worked out once. Good while that picture and its ancestors keep their transforms.
class Space {
 public:
  explicit Space(const DisplayObject* space);  // null: stage pixels

 private:
  friend class DisplayObject;
  bool stage_ = true;
  Matrix from_stage_;
};

}  // namespace stage
