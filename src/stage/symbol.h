#pragma once
// Symbols: the animated pictures of the art library. A symbol has numbered frames (from 1),
// labels, tracks (layers) that place a child per frame and per-frame scripts.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/drawing.h"
#include "stage/geometry.h"
#include "stage/name.h"

namespace stage {

class Clip;

// What a track places: another symbol (a nested clip), a plain drawing, or a text field.
struct TextStyle {
  std::string text;
  double size = 14;
  uint32_t color = 0xFFFFFF;
  bool bold = false;
  int align = 0;                   // -1 left, 0 centre, 1 right
  double box_w = 100, box_h = 20;  // the field's box, centred on its registration point
  bool top = false;                // lines start at the box's top instead of being centred
  double line_height = 1.2;        // in multiples of the size
};

struct Content {
  std::string symbol;             // nested clip from the library, if not empty
  DrawingPtr drawing;             // otherwise a plain drawing
  std::optional<TextStyle> text;  // otherwise a text field
};

// Placement of a track's child at a key frame.
struct Key {
  int frame = 1;
  double x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, alpha = 1;
  bool tween = false;              // interpolate linearly towards the next key
  std::optional<int> child_frame;  // nested clip: go to this frame and stop when the key is reached
  bool visible = true;
};

// A placement at (x, y), optionally scaled and turned (degrees, clockwise).
inline Key place(double x, double y, double scale_x = 1, double scale_y = 1, double rotation = 0) {
  Key k;
  k.x = x, k.y = y, k.scale_x = scale_x, k.scale_y = scale_y, k.rotation = rotation;
  return k;
}

// Where a track puts its child at one frame: what the timeline sets again on every frame.
struct Placement {
  double x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, alpha = 1;
  CosSin turn;               // the cosine and sine of `rotation`
  bool sends_child = false;  // a key on this very frame sends a nested clip to child_frame
  int child_frame = 1;
};

// A track's keys, sorted by frame; the first key should be at the track's first frame. Every
// change goes through this list and gives it a new version (a number no other change has), so
// what is worked out from the keys is known to be stale exactly when a key changed.
class KeyList {
 public:
  KeyList() = default;
  KeyList(std::initializer_list<Key> ks) : keys_(ks) {}
  KeyList& operator=(std::initializer_list<Key> ks) {
    keys_.assign(ks);
    changed();
    return *this;
  }

  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const Key& operator[](size_t i) const { return keys_[i]; }
  const Key& front() const { return keys_.front(); }
  const Key& back() const { return keys_.back(); }
  std::vector<Key>::const_iterator begin() const { return keys_.begin(); }
  std::vector<Key>::const_iterator end() const { return keys_.end(); }

  // An edit in place: make it before the track places its child again (the reference is for
  // that one edit).
  Key& operator[](size_t i) {
    changed();
    return keys_[i];
  }
  void push_back(const Key& k) {
    keys_.push_back(k);
    changed();
  }
  void clear() {
    keys_.clear();
    changed();
  }
  template <class It>
  void assign(It from, It to) {
    keys_.assign(from, to);
    changed();
  }
  uint64_t version() const { return version_; }

  // The interpolated placement at frame f, as a key (see Track::at).
  Key at(int f, size_t& key) const;
  // The same as the timeline sets it on a child every frame.
  Placement placement(int f) const;
  // Does the first key sit on frame f and send a nested clip to a frame (left in `child`)?
  bool first_sends(int f, int& child) const {
    if (!first_ok_) {
      first_ok_ = true;
      first_sends_ = !keys_.empty() && keys_[0].child_frame.has_value();
      if (first_sends_) first_frame_ = keys_[0].frame, first_child_ = *keys_[0].child_frame;
    }
    if (!first_sends_ || first_frame_ != f) return false;
    child = first_child_;
    return true;
  }

 private:
  static uint64_t new_version();
  void changed() {
    version_ = new_version();
    first_ok_ = false;
  }

  std::vector<Key> keys_;
  uint64_t version_ = new_version();
  // The first key's frame and where it sends a nested clip, read in place of the key.
  mutable bool first_ok_ = false, first_sends_ = false;
  mutable int first_frame_ = 0, first_child_ = 1;
};

struct Track {
  // (What every frame reads comes first.)
  int first = 1, last = 1;  // frames (inclusive) during which the child exists
  KeyList keys;
  std::string name;  // instance name of the child, may be empty
  Content content;

  // The interpolated placement at frame f (first <= f <= last).
  Key at(int f) const {
    size_t key = 0;
    return at(f, key);
  }
  // The same, starting the search for the key at `key` and leaving there the index of the last
  // key at or before f (or 0 when f precedes them all): a clip that plays on finds it at once.
  Key at(int f, size_t& key) const { return keys.at(f, key); }

 private:
  friend class Library;
  // What the library keeps of this track for making its child: the instance name interned
  // (good while it holds the text of `name`), and the library's entry of content.symbol (good
  // while it is the entry of that very library and holds that name).
  mutable Name made_name_;
  mutable uint64_t made_library_ = 0;
  mutable const void* made_entry_ = nullptr;
};

using FrameScript = std::function<void(Clip&)>;

struct Symbol {
  std::string name;
  int frames = 1;
  std::map<int, std::string> labels;  // frame -> label
  // Bottom to top. A deque, so that a Track& from add() stays valid while more are added.
  std::deque<Track> tracks;
  std::map<int, std::vector<FrameScript>> scripts;  // frame -> scripts run on entering it
  DrawingPtr drawing;                               // optional drawing painted below all tracks
  bool starts_stopped = false;                      // same as a stop() script on frame 1

  // Builders, for art code.
  Track& add(std::string name, Content c, int first, int last, Key k);
  Track& add_drawing(std::string name, DrawingPtr d, int first = 1, int last = -1, Key k = {});
  Track& add_symbol(std::string name, std::string symbol, int first = 1, int last = -1, Key k = {});
  void label(int frame, std::string l) { labels[frame] = std::move(l); }
  void script(int frame, FrameScript s) { scripts[frame].push_back(std::move(s)); }
  std::optional<int> frame_of(const std::string& label) const;

  // Where track i puts its child on frame f, as the timeline sets it every frame. Worked out
  // for every frame of every track of several keys the first time it is asked for (and again
  // once a track's keys, the tracks or the frames changed), and kept frame by frame, so a
  // clip placing its children reads one run of memory.
  Placement placement(size_t track, int f) const {
    if (track >= tracks.size()) return placement_anew(track, f);
    return placement(track, tracks[track], tracks.size(), f);
  }
  // The same for a clip walking the tracks, with track `t` (tracks[track]) and the number of
  // tracks (`count`, what tracks.size() gives) at hand.
  Placement placement(size_t track, const Track& t, size_t count, int f) const {
    // Kept and good: a line of the table, and the frame a nested clip is sent to beside it.
    if (table_holds(count, f)) {
      const Column& c = columns_of_[track];
      if (c.column >= 0 && c.from == t.keys.version())
        return kept_placement(c, size_t(f - 1) * size_t(columns_) + size_t(c.column));
    }
    return placement_anew(track, f);
  }
  // How many tracks place a child on frame 1: room a clip makes for its children when it
  // starts. Counted again when the number of tracks changes; a span edited in place leaves
  // only the room a little off.
  size_t first_frame_children() const {
    if (counted_tracks_ != tracks.size()) {
      first_frame_children_ = 0;
      for (const Track& t : tracks) first_frame_children_ += 1 >= t.first && 1 <= t.last;
      counted_tracks_ = tracks.size();
    }
    return first_frame_children_;
  }
  // Asks the processor to fetch frame f's placements, once they are worked out.
  void prefetch_placements(int f) const {
    if (f < 1 || f > placed_frames_ || columns_ == 0) return;
    const size_t first = size_t(f - 1) * size_t(columns_);
    const char* row = reinterpret_cast<const char*>(entry(first));
    const size_t bytes = size_t(columns_) * size_t(stride_) * sizeof(double);
    for (size_t b = 0; b < bytes; b += 64) __builtin_prefetch(row + b);
    __builtin_prefetch(row + bytes - 1);  // a row of short entries may end a line further on
    if (any_sends_) __builtin_prefetch(&sends_[first]);
  }

 private:
  // What the timeline sets on a child every frame, kept in one of two shapes for the whole
  // table. Where every keyed track keeps its scale and alpha on all its frames (bit for bit), an
  // entry is x, y, rotation and the turn's cosine and sine (kShort doubles; the scale and alpha
  // are the column's); else x, y, rotation, scale_x, scale_y, alpha, cosine and sine (kFull, one
  // cache line). The entries lie in lines of their own.
  static constexpr int kShort = 5, kFull = 8;
  struct alignas(64) Line {
    double d[8];
  };
  // Whether the entry's frame sends a nested clip, and where (read only when it does).
  struct Sends {
    int child_frame = 1;
    bool sends = false;
  };
  struct Column {
    uint64_t from = 0;   // the version of the track's keys the entries were worked out from
    int column = -1;     // the track's column, or -1 (a track of one key)
    bool sends = false;  // a key of the track sends a nested clip (else sends_ is not read)
    double scale_x = 1, scale_y = 1, alpha = 1;  // on all its frames, in the short shape
  };
  Placement placement_anew(size_t track, int f) const;  // works the table out again if stale
  const double* entry(size_t at) const {
    return reinterpret_cast<const double*>(placed_.data()) + at * size_t(stride_);
  }
  // The table is worked out for these `count` tracks and these frames, and holds frame f.
  bool table_holds(size_t count, int f) const {
    return count == columns_of_.size() && placed_frames_ == frames && f >= 1 && f <= frames;
  }
  // The placement kept at entry `at` of the table, in column c.
  Placement kept_placement(const Column& c, size_t at) const {
    Placement p;
    read_entry(c, entry(at), stride_, sends_.data() + at, p);
    return p;
  }
  static void read_entry(const Column& c, const double* e, int stride, const Sends* sends,
                         Placement& p) {
    p.x = e[0], p.y = e[1], p.rotation = e[2];
    if (stride == kShort)
      p.scale_x = c.scale_x, p.scale_y = c.scale_y, p.alpha = c.alpha, p.turn = {e[3], e[4]};
    else
      p.scale_x = e[3], p.scale_y = e[4], p.alpha = e[5], p.turn = {e[6], e[7]};
    if (c.sends) p.sends_child = sends->sends, p.child_frame = sends->child_frame;
  }
  void work_out_placements() const;
  // Frame by frame, a column per keyed track (`columns_` entries a frame, `stride_` doubles each).
  mutable std::vector<Line> placed_;
  mutable std::vector<Sends> sends_;
  mutable std::vector<Column> columns_of_;  // per track
  mutable int placed_frames_ = 0, columns_ = 0, stride_ = kFull;
  mutable bool any_sends_ = false;
  mutable size_t counted_tracks_ = size_t(-1), first_frame_children_ = 0;

 public:
  // Frame f's row of the table, taken once by a clip placing its `count` tracks (what
  // tracks.size() gives): good while the walk runs no code and the table is not worked out
  // again (placement() may do that).
  class Row {
    friend struct Symbol;
    const double* entries_ = nullptr;  // the row's first entry; null: the table holds no row
    const Column* columns_ = nullptr;
    const Sends* sends_ = nullptr;  // the row's first
    int stride_ = kFull;
  };
  Row row(size_t count, int f) const {
    Row r;
    if (table_holds(count, f) && columns_ > 0) {
      const size_t first = size_t(f - 1) * size_t(columns_);
      r.entries_ = entry(first), r.columns_ = columns_of_.data(), r.sends_ = sends_.data() + first;
      r.stride_ = stride_;
    }
    return r;
  }
  // Track `track` (t)'s placement on the row's frame, left in p as placement() gives it, when
  // the row holds it (the track is keyed and its keys unchanged since); else false.
  bool placed_in(const Row& r, size_t track, const Track& t, Placement& p) const {
    if (!r.entries_) return false;
    const Column& c = r.columns_[track];
    if (c.column < 0 || c.from != t.keys.version()) return false;
    const size_t at = size_t(c.column);
    read_entry(c, r.entries_ + at * size_t(r.stride_), r.stride_, r.sends_ + at, p);
    return true;
  }
};

using SymbolPtr = std::shared_ptr<Symbol>;

class Library {
 public:
  Symbol& define(std::string name, int frames = 1);
  void add(SymbolPtr s);
  const Symbol* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;
  // A new clip of the named symbol, at its frame 1 (frame 1's scripts have run), or null.
  // The library must outlive the clips it makes.
  std::shared_ptr<Clip> make(const std::string& name) const;
  // The same without running frame 1 yet (the caller places it, then calls start()).
  std::shared_ptr<Clip> make_unstarted(const std::string& name) const;
  // The nested clip a track of a symbol places (its content.symbol), unstarted and already
  // bearing the track's instance name, or null.
  std::shared_ptr<Clip> make_for_track(const Track& t) const;
  // The track's instance name, interned.
  static const Name& instance_name(const Track& t);

 private:
  struct Entry {
    SymbolPtr symbol;
    Name name;  // the symbol's name, interned
  };
  using Entries = std::map<std::string, Entry>;
  std::shared_ptr<Clip> make_from(const Entries::value_type& e) const;

  // A number no other library (nor this one before a copy, move or assignment) has had: what a
  // track keeps of this library's entries is good only while it names the same library, whose
  // entries stay where they are (a name's entry is replaced in place, never removed).
  struct Serial {
    Serial() : n(next()) {}
    Serial(const Serial&) : n(next()) {}
    Serial(Serial&& o) noexcept : n(next()) { o.n = next(); }
    Serial& operator=(const Serial&) {
      n = next();
      return *this;
    }
    Serial& operator=(Serial&& o) noexcept {
      n = next(), o.n = next();
      return *this;
    }
    static uint64_t next();
    uint64_t n;
  };

  // The entries last found by name, by a cheap sum of the name: the rules make the same few
  // pictures over and over. An entry holds its name, so a slot is checked by comparing it; a
  // copied, moved or assigned library starts with none.
  struct Recent {
    static constexpr size_t kSlots = 64;
    const Entries::value_type* slot[kSlots] = {};
    Recent() = default;
    Recent(const Recent&) {}
    Recent(Recent&& o) noexcept { o.clear(); }
    Recent& operator=(const Recent&) {
      clear();
      return *this;
    }
    Recent& operator=(Recent&& o) noexcept {
      clear(), o.clear();
      return *this;
    }
    void clear() {
      for (auto& s : slot) s = nullptr;
    }
    static size_t index(const std::string& name);
  };
  const Entries::value_type* entry(const std::string& name) const;

  Entries symbols_;
  Serial serial_;
  mutable Recent recent_;
};

}  // namespace stage
