#include "stage/display_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "stage/clip.h"
#include "stage/pool.h"
#include "stage/stage.h"

namespace stage {

namespace {
// The program-wide count of transform and tree changes that stamps cached global matrices.
uint64_t transform_clock = 1;
// The program-wide count of changes to children: no two objects, not even one made where an
// old one lay, share a children count.
uint32_t children_clock = 0;
std::atomic<uint64_t> tweened_deaths_so_far{0};

bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit: a new -0 is a change as well
}
}  // namespace

DisplayObject::DisplayObject() : changed_(++transform_clock), children_version_(++children_clock) {}

uint32_t DisplayObject::children_clock_now() {
  return children_clock;
}

uint32_t DisplayObject::new_settle_token() {
  static uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

void DisplayObject::children_changed() {
  children_version_ = ++children_clock;
  unsettle();
}

uint64_t DisplayObject::tick() {
  return ++transform_clock;
}

uint64_t DisplayObject::tweened_deaths() {
  return tweened_deaths_so_far.load(std::memory_order_relaxed);
}

DisplayObject::~DisplayObject() {
  if (tweened_) tweened_deaths_so_far.fetch_add(1, std::memory_order_relaxed);
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->set_stage_of_tree(nullptr);
    c->moved_in_tree();
  }
}

ObjectPtr DisplayObject::make(const Name& name, DrawingPtr drawing) {
  auto o = pool::make<DisplayObject>();
  o->name_ = name;
  o->drawing_ = std::move(drawing);
  return o;
}

bool DisplayObject::place(double x, double y, double rot, double sx, double sy) {
  const bool same_turn = same(rot, rotation_) && same(sx, scale_x_) && same(sy, scale_y_);
  if (same_turn && same(x, x_) && same(y, y_)) return false;
  x_ = x, y_ = y, rotation_ = rot, scale_x_ = sx, scale_y_ = sy;
  // Only moved: the kept matrix keeps its turn and scale, which are what making it gives.
  if (!same_turn) local_ok_ = false;
  changed_ = ++transform_clock;
  if (parent_) parent_->content_changed();
  return true;
}

void DisplayObject::timeline_place(double x, double y, double rot, CosSin turn, double sx,
                                   double sy, double alpha) {
  if (place(x, y, rot, sx, sy)) keep_turn(Matrix::compose(x, y, turn, sx, sy));
  alpha_ = alpha;
  scripted_ = false;
}

void DisplayObject::content_changed() {
  for (DisplayObject* o = this; o && o->bounds_ok_; o = o->parent_) o->bounds_ok_ = false;
}

void DisplayObject::advancing_clips_changed(int d) {
  for (DisplayObject* o = this; o; o = o->parent_) {
    if (d > 0 && o->advancing_below_ == 0) o->first_advancing_below();
    o->advancing_below_ += d, o->advancing_kept_ok_ = false;
  }
}

void DisplayObject::first_advancing_below() {
  if (parent_ && parent_->advancing_kept_) parent_->advancing_kept_->kids_ok = false;
}

void DisplayObject::counted_as_clip() {
  clips_below_ = 1;
}

void DisplayObject::counts_changed(int clips, int advancing) {
  if (!clips && !advancing) return;
  for (DisplayObject* o = this; o; o = o->parent_) {
    if (advancing > 0 && o->advancing_below_ == 0) o->first_advancing_below();
    o->clips_below_ += clips, o->advancing_below_ += advancing;
    if (advancing) o->advancing_kept_ok_ = false;
  }
}

void DisplayObject::about_to_start_playing() {
  if (stage_) stage_->clip_about_to_start(this);
}

void DisplayObject::moved_in_tree() {
  changed_ = ++transform_clock;
}

void DisplayObject::set_stage_of_tree(Stage* s) {
  if (stage_ == s) return;  // a tree shares one stage: the children have it already
  stage_ = s;
  for (auto& c : children_) c->set_stage_of_tree(s);
}

Matrix DisplayObject::global_matrix() const {
  if (global_made_) {
    bool fresh = true;
    for (const DisplayObject* p = this; p; p = p->parent_)
      if (p->changed_ >= global_made_) {
        fresh = false;
        break;
      }
    if (fresh) return global_;
  }
  Matrix m = local_matrix();
  for (const DisplayObject* p = parent_; p && p->parent_; p = p->parent_) m = p->local_matrix() * m;
  // The root (the stage) is never transformed: its space is stage pixels.
  global_ = m;
  global_made_ = ++transform_clock;
  return m;
}

ColorTransform DisplayObject::color_transform() const {
  ColorTransform ct;
  double t = std::clamp(tint_amount_, 0.0, 1.0);
  double k = brightness_ * (1 - t);
  ct.mr = ct.mg = ct.mb = k;
  ct.ar = ((tint_color_ >> 16) & 255) / 255.0 * t;
  ct.ag = ((tint_color_ >> 8) & 255) / 255.0 * t;
  ct.ab = (tint_color_ & 255) / 255.0 * t;
  ct.ma = alpha_;
  return ct;
}

ObjectPtr DisplayObject::child_at(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

void DisplayObject::set_name(const Name& n) {
  name_ = n;
  if (parent_) {
    parent_->child_names_[size_t(parent_->child_index(this))] = n;
    parent_->children_changed();
  }
}

ObjectPtr DisplayObject::child(const Name& name) const {
  for (size_t i = 0; i < child_names_.size(); ++i)
    if (child_names_[i] == name) return children_[i];
  return nullptr;
}

DisplayObject* DisplayObject::child_ptr(const Name& name) const {
  for (size_t i = 0; i < child_names_.size(); ++i)
    if (child_names_[i] == name) return children_[i].get();
  return nullptr;
}

ObjectPtr DisplayObject::child(std::string_view name) const {
  Name n;
  if (!Name::find(name, n)) return nullptr;  // nothing was ever called that
  return child(n);
}

ObjectPtr DisplayObject::find(std::string_view path) const {
  const DisplayObject* cur = this;
  ObjectPtr found;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string_view part =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    found = cur->child(part);
    if (!found) return nullptr;
    cur = found.get();
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return found;
}

Clip* DisplayObject::clip(const Name& name) const {
  DisplayObject* c = child_ptr(name);
  return c ? c->as_clip() : nullptr;
}

Clip* DisplayObject::clip(std::string_view name) const {
  Name n;
  if (!Name::find(name, n)) return nullptr;
  return clip(n);
}

int DisplayObject::child_index(const DisplayObject* c) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == c) return int(i);
  return -1;
}

int DisplayObject::child_index(const Name& name) const {
  for (size_t i = 0; i < child_names_.size(); ++i)
    if (child_names_[i] == name) return int(i);
  return -1;
}

void DisplayObject::detach(const DisplayObject* c) {
  int i = child_index(c);
  if (i >= 0) {
    DisplayObject* o = children_[i].get();
    child_leaving(o);
    if (stage_) stage_->object_leaving(o);
    counts_changed(-o->clips_below_, -o->advancing_below_);
    content_changed();
    o->parent_ = nullptr;
    o->set_stage_of_tree(nullptr);
    o->moved_in_tree();
    children_.erase(children_.begin() + i);
    child_names_.erase(child_names_.begin() + i);
    children_changed();
  }
}

void DisplayObject::add_child(const ObjectPtr& c) {
  add_child_at(c, int(children_.size()));
}

void DisplayObject::add_child_at(const ObjectPtr& c, int index) {
  // (A picture without children holds nothing but itself.)
  if (!c || c.get() == this || (!c->children_.empty() && c->contains(this))) return;
  ObjectPtr keep = c;  // the old parent may hold the last reference
  if (c->parent_ == this) {
    set_child_index(c.get(), index);
    return;
  }
  if (c->parent_) c->parent_->detach(c.get());
  index = std::clamp(index, 0, int(children_.size()));
  if (stage_) stage_->object_arriving(keep.get(), this, size_t(index));
  children_.insert(children_.begin() + index, keep);
  child_names_.insert(child_names_.begin() + index, keep->name_);
  children_changed();
  keep->parent_ = this;
  counts_changed(keep->clips_below_, keep->advancing_below_);
  content_changed();
  keep->set_stage_of_tree(stage_);
  keep->moved_in_tree();
  child_came(keep.get());
}

void DisplayObject::remove_child(const DisplayObject* c) {
  int i = child_index(c);
  if (i >= 0) remove_child_at(i);
}

void DisplayObject::remove_child_at(int index) {
  if (index < 0 || index >= int(children_.size())) return;
  ObjectPtr c = children_[index];
  if (Stage* s = stage()) s->tweens().kill_tree(c.get());
  // While a stage advances its clips, a removed object stays alive to the end of the clips'
  // turn: the stage's list of them may still name it.
  Stage::keep_until_clips_done(c);
  child_leaving(c.get());
  if (stage_) stage_->object_leaving(c.get());
  counts_changed(-c->clips_below_, -c->advancing_below_);
  content_changed();
  c->parent_ = nullptr;
  c->set_stage_of_tree(nullptr);
  c->moved_in_tree();
  children_.erase(children_.begin() + index);
  child_names_.erase(child_names_.begin() + index);
  children_changed();
  c->on_removed_from_stage();
}

void DisplayObject::remove_all_children() {
  while (!children_.empty()) remove_child_at(int(children_.size()) - 1);
}

void DisplayObject::remove_from_parent() {
  if (parent_) parent_->remove_child(this);
}

void DisplayObject::set_child_index(const DisplayObject* c, int index) {
  int i = child_index(c);
  if (i < 0) return;
  ObjectPtr keep = children_[i];
  if (stage_) stage_->object_leaving(keep.get(), true);
  content_changed();
  if (keep->advancing_below_)  // the order of the advancing clips may change
    for (DisplayObject* o = this; o; o = o->parent_) o->advancing_kept_ok_ = false;
  children_.erase(children_.begin() + i);
  child_names_.erase(child_names_.begin() + i);
  index = std::clamp(index, 0, int(children_.size()));
  children_.insert(children_.begin() + index, keep);
  child_names_.insert(child_names_.begin() + index, keep->name_);
  children_changed();
}

bool DisplayObject::contains(const DisplayObject* o) const {
  for (; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

bool DisplayObject::content_bounds(Rect& out) const {
  if (!bounds_ok_) {
    Rect r;
    bool any = false, shapes = false;
    if (drawing_) r = drawing_->bounds, any = true, shapes = bool(drawing_->hit);
    for (auto& c : children_) {
      Rect cb;
      bool draws = c->content_bounds(cb);
      shapes |= c->hit_shapes_below_;
      if (!draws) continue;
      Rect mapped = c->local_matrix().map_rect(cb);
      r = any ? r.united(mapped) : mapped;
      any = true;
    }
    bounds_ = r, bounds_any_ = any, bounds_ok_ = true;
    bounds_made_ = ++transform_clock;
    hit_shapes_below_ = shapes;
  }
  if (bounds_any_) out = bounds_;
  return bounds_any_;
}

Rect DisplayObject::local_bounds() const {
  Rect r;
  if (!content_bounds(r)) return {0, 0, 0, 0};
  return r;
}

Space::Space(const DisplayObject* space) {
  if (!space) return;
  stage_ = false;
  Matrix space_global = space->parent() ? space->global_matrix() : Matrix{};
  from_stage_ = space_global.inverted();
}

Rect DisplayObject::bounds_in(const DisplayObject* space) const {
  if (!space || !space->contains(this)) return bounds_in(Space(space));
  return bounds_in_ancestor(space);
}

Rect DisplayObject::bounds_in_ancestor(const DisplayObject* space) const {
  if (space == this) return local_bounds();
  Matrix m = local_matrix();
  for (const DisplayObject* p = parent_; p != space; p = p->parent_) m = p->local_matrix() * m;
  return m.map_rect(local_bounds());
}

Rect DisplayObject::bounds_in(const Space& space) const {
  Matrix to_global = global_matrix();
  if (!space.stage_) to_global = space.from_stage_ * to_global;
  return to_global.map_rect(local_bounds());
}

double DisplayObject::width() const {
  return local_matrix().map_rect(local_bounds()).w;
}
double DisplayObject::height() const {
  return local_matrix().map_rect(local_bounds()).h;
}

void DisplayObject::set_width(double w) {
  double cur = width();
  if (cur > 0) set_scale_x(scale_x_ * w / cur);
}

void DisplayObject::set_height(double h) {
  double cur = height();
  if (cur > 0) set_scale_y(scale_y_ * h / cur);
}

bool DisplayObject::hit_test_object(const DisplayObject& other) const {
  return stage_bounds().intersects(other.stage_bounds());
}

bool DisplayObject::hit_test_point(double sx, double sy) const {
  Point local = global_to_local({sx, sy});
  // A picture squashed flat (a bar at scale 0) has no area to be hit.
  if (drawing_ && (!parent_ || std::abs(global_matrix().determinant()) >= 1e-12)) {
    if (drawing_->hit ? drawing_->hit(local) : drawing_->bounds.contains(local)) return true;
  }
  for (auto& c : children_)
    if (c->hit_test_point(sx, sy)) return true;
  return false;
}

bool DisplayObject::near_box(const Rect& r, double sx, double sy) const {
  // The point is taken back into each drawing's space for the exact test; the box here maps
  // the other way, so it gets a margin far wider than the two ways' rounding can differ.
  Rect b = global_matrix().map_rect(r);
  double m = 1e-3 + 1e-9 * (std::abs(sx) + std::abs(sy) + std::abs(b.x) + std::abs(b.y) +
                            std::abs(b.w) + std::abs(b.h));
  return !(sx < b.x - m || sx > b.right() + m || sy < b.y - m || sy > b.bottom() + m);
}

bool DisplayObject::may_take_point(double sx, double sy) const {
  // Bounds gone stale still say where the subtree last lay. A point inside them is most likely
  // on it still, and then counting them again only delays the search of its children, which
  // finds out: the answer is "may" at once (never a wrong one). So a moving subtree is counted
  // again only once the point is clear of where it lay, and a full-screen scene hardly ever.
  if (!bounds_ok_ && bounds_made_ && bounds_any_ && parent_ && near_box(bounds_, sx, sy))
    return true;
  Rect r;
  if (!content_bounds(r)) return false;
  if (hit_shapes_below_ || !parent_) return true;
  return near_box(r, sx, sy);
}

// Worked out one coordinate at a time: the point waits in memory while the matrix may be made
// again, and read back as one pair from its two halves stored apart it would stall the
// processor (the sums are the same either way). GCC would pair them.
#if defined(__GNUC__) && !defined(__clang__)
#define ONE_COORDINATE_AT_A_TIME [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define ONE_COORDINATE_AT_A_TIME
#endif
ONE_COORDINATE_AT_A_TIME Point DisplayObject::local_to_global(Point p) const {
  if (!parent_) return p;  // the root's space is stage space
  return global_matrix().apply(p);
}

Point DisplayObject::global_to_local(Point p) const {
  if (!parent_) return p;
  return global_matrix().inverted().apply(p);
}

void DisplayObject::on(EventType type, const std::string& name, Handler fn) {
  if (has_handler(type, name)) return;
  handlers_.push_back({type, name, std::move(fn)});
}

void DisplayObject::off(EventType type, const std::string& name) {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(),
                     [&](const Registered& r) { return r.type == type && r.name == name; }),
      handlers_.end());
}

bool DisplayObject::has_handler(EventType type, const std::string& name) const {
  for (auto& r : handlers_)
    if (r.type == type && r.name == name) return true;
  return false;
}

bool DisplayObject::has_handlers(EventType type) const {
  for (auto& r : handlers_)
    if (r.type == type) return true;
  return false;
}

void DisplayObject::run_handlers(Event& e) {
  e.current_target = this;
  size_t count = 0;
  for (auto& r : handlers_) count += r.type == e.type;
  if (!count) return;  // most objects on an event's way have no handler for it
  // Copy first: a handler may register or remove handlers (or remove this object).
  std::vector<std::pair<std::string, Handler>> todo;
  todo.reserve(count);
  for (auto& r : handlers_)
    if (r.type == e.type) todo.emplace_back(r.name, r.fn);
  auto keep = weak_from_this().lock();  // a handler may drop the last reference to this
  for (auto& [name, fn] : todo) {
    if (!has_handler(e.type, name)) continue;  // taken off by an earlier handler
    fn(e);
  }
}

}  // namespace stage
