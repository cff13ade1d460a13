/*
 * Turns a track's keys into the placement of its child on a given frame, keeps those placements in
 * a table per symbol, and makes clips from a library's symbols. Symbol::placement() reads the
 * table while the track's key version still matches and otherwise falls back to placement_anew(),
 * which rebuilds it. On the library side, a clip is made from a map entry, reached through a slot
 * of recent names or a pointer kept in the track. Those shortcuts rely on map entries staying at
 * their address when a symbol is replaced.
 */
#include "stage/symbol.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "stage/clip.h"
#include "stage/pool.h"

namespace stage {

// `key` is only a hint: if it is out of range or its key lies after f, the search restarts at 0,
// so a jump backwards still works. Of several keys on one frame the last wins.
Key KeyList::at(int f, size_t& key) const {
  if (keys_.empty()) {
    Key k;
    k.frame = f;
    key = 0;
    return k;
  }
  // The last key at or before f (or the first key when f precedes them all).
  size_t i = key < keys_.size() && keys_[key].frame <= f ? key : 0;
  while (i + 1 < keys_.size() && keys_[i + 1].frame <= f) ++i;
  key = i;
  Key k = keys_[i];
  // The search stopped because the next key lies after f, so the divisor below is positive. Keys
  // on frames 1 and 5 give t = 0.25 on frame 2.
  if (k.tween && i + 1 < keys_.size() && f > k.frame) {
    const Key& n = keys_[i + 1];
    double t = double(f - k.frame) / double(n.frame - k.frame);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    k.x = lerp(k.x, n.x), k.y = lerp(k.y, n.y);
    // Turn the short way round.
    double dr = n.rotation - k.rotation;
    while (dr > 180) dr -= 360;
    while (dr < -180) dr += 360;
    // From 170 to -170 the difference -340 becomes 20, so halfway is 180; the result is not
    // wrapped and may pass 180.
    k.rotation = k.rotation + dr * t;
    k.scale_x = lerp(k.scale_x, n.scale_x), k.scale_y = lerp(k.scale_y, n.scale_y);
    k.alpha = lerp(k.alpha, n.alpha);
    k.child_frame.reset();
  }
  // This hides the key's own frame, so placement() goes back to keys_[key] to tell a key's frame
  // from one that merely holds its values.
  k.frame = f;
  return k;
}

// Numbers start at 1, so a fresh Column, whose `from` is 0, matches no list.
uint64_t KeyList::new_version() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

Placement KeyList::placement(int f) const {
  size_t key = 0;  // a fresh search
  Key k = at(f, key);
  Placement p;
  p.x = k.x, p.y = k.y, p.rotation = k.rotation, p.scale_x = k.scale_x, p.scale_y = k.scale_y;
  p.alpha = k.alpha;
  p.turn = CosSin::of(k.rotation);
  // Keys are sorted by frame: the key found is the only one that can sit on this frame.
  if (k.child_frame && keys_[key].frame == f) p.sends_child = true, p.child_frame = *k.child_frame;
  return p;
}

Placement Symbol::placement_anew(size_t track, int f) const {
  if (track >= tracks.size()) return {};
  const KeyList& keys = tracks[track].keys;
  if (columns_of_.size() != tracks.size() || placed_frames_ != frames ||
      columns_of_[track].from != keys.version())
    work_out_placements();
  int c = columns_of_[track].column;
  // Tracks with fewer than two keys have no column, and frames outside the symbol have no row;
  // both are worked out directly.
  if (c < 0 || f < 1 || f > frames) return keys.placement(f);
  return kept_placement(columns_of_[track], size_t(f - 1) * size_t(columns_) + size_t(c));
}

void Symbol::work_out_placements() const {
  columns_of_.assign(tracks.size(), Column{});
  columns_ = 0;
  // Columns are numbered in a pass of their own because the index of every entry depends on the
  // final count.
  for (size_t i = 0; i < tracks.size(); ++i) {
    columns_of_[i].from = tracks[i].keys.version();
    if (tracks[i].keys.size() > 1) columns_of_[i].column = columns_++;
  }
  placed_frames_ = frames;
  const size_t entries = size_t(frames) * size_t(columns_);
  // Placements are gathered here first, since the stride is known only after all of them have been
  // compared.
  std::vector<Placement> all(entries);
  sends_.assign(entries, Sends{});
  any_sends_ = false;
  bool short_shape = true;
  // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, so the short shape gives back
  // exactly the value worked out.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (size_t i = 0; i < tracks.size(); ++i) {
    Column& c = columns_of_[i];
    if (c.column < 0) continue;
    for (int f = 1; f <= frames; ++f) {
      const size_t at = size_t(f - 1) * size_t(columns_) + size_t(c.column);
      const Placement p = tracks[i].keys.placement(f);
      all[at] = p;
      sends_[at] = {p.child_frame, p.sends_child};
      c.sends |= p.sends_child;
      if (f == 1)
        c.scale_x = p.scale_x, c.scale_y = p.scale_y, c.alpha = p.alpha;
      else if (!same(p.scale_x, c.scale_x) || !same(p.scale_y, c.scale_y) ||
               !same(p.alpha, c.alpha))
        short_shape = false;
    }
    any_sends_ |= c.sends;
  }
  stride_ = short_shape ? kShort : kFull;
  // Rounded up to whole lines: 30 short entries are 150 doubles, hence 19 lines.
  placed_.assign((entries * size_t(stride_) + 7) / 8, Line{});
  double* e = reinterpret_cast<double*>(placed_.data());
  for (const Placement& p : all) {
    if (stride_ == kShort) {
      // read_entry() picks these values by position, so the order here and there must change
      // together.
      const double v[kShort] = {p.x, p.y, p.rotation, p.turn.cs, p.turn.sn};
      std::copy(v, v + kShort, e);
    } else {
      const double v[kFull] = {p.x,       p.y,     p.rotation, p.scale_x,
                               p.scale_y, p.alpha, p.turn.cs,  p.turn.sn};
      std::copy(v, v + kFull, e);
    }
    e += stride_;
  }
}

Track& Symbol::add(std::string name, Content c, int first, int last, Key k) {
  Track t;
  t.name = std::move(name);
  t.content = std::move(c);
  t.first = std::max(1, first);
  // A negative `last` means the frame count at this moment; raising `frames` later does not extend
  // the track. With 10 frames, first 12 and last -1 give the span 12 to 12.
  t.last = last < 0 ? frames : last;
  if (t.last < t.first) t.last = t.first;
  // Whatever frame the caller put in the key is overwritten, so the first key sits where the track
  // starts.
  k.frame = t.first;
  t.keys.push_back(k);
  tracks.push_back(std::move(t));
  return tracks.back();
}

Track& Symbol::add_drawing(std::string name, DrawingPtr d, int first, int last, Key k) {
  Content c;
  c.drawing = std::move(d);
  return add(std::move(name), std::move(c), first, last, k);
}

Track& Symbol::add_symbol(std::string name, std::string symbol, int first, int last, Key k) {
  Content c;
  c.symbol = std::move(symbol);
  return add(std::move(name), std::move(c), first, last, k);
}

std::optional<int> Symbol::frame_of(const std::string& l) const {
  // Labels are walked by rising frame, so a label used twice yields its earliest frame.
  for (auto& [f, name] : labels)
    if (name == l) return f;
  return std::nullopt;
}

Symbol& Library::define(std::string name, int frames) {
  auto s = std::make_shared<Symbol>();
  s->name = name;
  s->frames = std::max(1, frames);
  // Redefining a name reuses its entry, so kept pointers to it lead to the new symbol.
  Entry& e = symbols_[name];
  e.symbol = s;
  e.name = Name(name);
  return *s;
}

void Library::add(SymbolPtr s) {
  if (!s) return;
  Entry& e = symbols_[s->name];
  e.name = Name(s->name);
  // Moved last, because the lines above still read the name through `s`.
  e.symbol = std::move(s);
}

const Symbol* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.symbol.get();
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (auto& [n, e] : symbols_) out.push_back(n);
  return out;
}

uint64_t Library::Serial::next() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

std::shared_ptr<Clip> Library::make_from(const Entries::value_type& e) const {
  auto c = pool::make<Clip>(this, e.second.symbol);
  c->set_name(e.second.name);
  return c;
}

size_t Library::Recent::index(const std::string& name) {
  size_t h = name.size() * 31;
  // Only the length and the first 16 characters count; names that collide just displace each
  // other. "a" gives 31 * 131 + 97 = 4158, which lands in slot 30.
  for (size_t i = 0; i < name.size() && i < 16; ++i) h = h * 131 + (unsigned char)name[i];
  return (h ^ (h >> 7)) % kSlots;
}

const Library::Entries::value_type* Library::entry(const std::string& name) const {
  const Entries::value_type*& seen = recent_.slot[Recent::index(name)];
  if (seen && seen->first == name) return seen;
  auto it = symbols_.find(name);
  // A miss is not remembered, so a name defined later is found.
  if (it == symbols_.end()) return nullptr;
  return seen = &*it;
}

std::shared_ptr<Clip> Library::make_unstarted(const std::string& name) const {
  const Entries::value_type* e = entry(name);
  return e ? make_from(*e) : nullptr;
}

std::shared_ptr<Clip> Library::make(const std::string& name) const {
  auto c = make_unstarted(name);
  if (c) c->start();
  return c;
}

const Name& Library::instance_name(const Track& t) {
  if (t.made_name_.text() != t.name) t.made_name_ = Name(t.name);
  return t.made_name_;
}

std::shared_ptr<Clip> Library::make_for_track(const Track& t) const {
  const std::string& name = t.content.symbol;
  auto* e = static_cast<const Entries::value_type*>(t.made_entry_);
  // The serial is tested first: `e` may point into another library's map, and must not be followed
  // unless it came from this one.
  if (t.made_library_ != serial_.n || !e || e->first != name) {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) return nullptr;
    e = &*it;
    t.made_library_ = serial_.n, t.made_entry_ = e;
  }
  auto c = make_from(*e);
  // Replaces the symbol's name set by make_from(), even when the track's name is empty.
  c->set_name(instance_name(t));
  return c;
}

}  // namespace stage
