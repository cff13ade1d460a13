#include "stage/clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "stage/stage.h"

using namespace stage;

namespace {
DrawingPtr square(double size) {
  return make_drawing("sq" + std::to_string(size), {-size / 2, -size / 2, size, size}, nullptr);
}

// A ten-frame walk/stand symbol with a looping "_end" label and a script log.
struct ClipFixture : ::testing::Test {
  Library lib;
  std::shared_ptr<Stage> st = Stage::create();
  std::vector<int> entered;

  void SetUp() override {
    Symbol& s = lib.define("man", 10);
    s.label(1, "stand");
    s.label(4, "walk");
    s.label(8, "walk_end");
    for (int f = 1; f <= 10; ++f) s.script(f, [this, f](Clip&) { entered.push_back(f); });
    s.script(8, [](Clip& c) { c.goto_and_play("walk"); });
    Key k;
    k.x = 5;
    s.add_drawing("arm", square(4), 4, 9, k);
  }
};
}  // namespace

TEST_F(ClipFixture, LabelsAndCurrentLabel) {
  auto c = lib.make("man");
  st->add_child(c);
  EXPECT_EQ(c->current_frame(), 1);
  EXPECT_EQ(c->current_label(), "stand");
  c->goto_and_stop(3);
  EXPECT_EQ(c->current_label(), "stand");  // the last label at or before the frame
  EXPECT_EQ(c->frame_label(), "");
  c->goto_and_stop("walk");
  EXPECT_EQ(c->current_frame(), 4);
  EXPECT_EQ(c->current_label(), "walk");
  EXPECT_FALSE(c->playing());
  c->goto_and_play("nonexistent");
  EXPECT_EQ(c->current_frame(), 4);
  EXPECT_FALSE(c->playing());
}

TEST_F(ClipFixture, ScriptsRunOnEveryFrameEnteredAndEndLabelLoops) {
  auto c = lib.make("man");
  st->add_child(c);
  EXPECT_EQ(entered, (std::vector<int>{1}));  // frame 1 runs on creation
  c->goto_and_play("walk");
  for (int i = 0; i < 5; ++i) st->advance_frame();
  // 4 (goto), 5, 6, 7, 8 -> jumps back to 4, then 5
  EXPECT_EQ(entered, (std::vector<int>{1, 4, 5, 6, 7, 8, 4, 5}));
  EXPECT_EQ(c->current_frame(), 5);
  EXPECT_EQ(c->current_label(), "walk");
}

TEST_F(ClipFixture, PlayWrapsAndStopHolds) {
  auto c = lib.make("man");
  st->add_child(c);
  c->goto_and_play(9);
  st->advance_frame();
  EXPECT_EQ(c->current_frame(), 10);
  st->advance_frame();
  EXPECT_EQ(c->current_frame(), 1);
  c->stop();
  st->advance_frame();
  EXPECT_EQ(c->current_frame(), 1);
}

TEST_F(ClipFixture, TrackChildPersistsWhileItsTrackLasts) {
  auto c = lib.make("man");
  st->add_child(c);
  EXPECT_EQ(c->child("arm"), nullptr);
  c->goto_and_stop(4);
  auto arm = c->child("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_DOUBLE_EQ(arm->x(), 5);
  arm->set_x(40);  // code takes it over
  c->goto_and_stop(6);
  EXPECT_EQ(c->child("arm"), arm);  // the same object
  EXPECT_DOUBLE_EQ(arm->x(), 40);
  c->goto_and_stop(10);
  EXPECT_EQ(c->child("arm"), nullptr);
  c->goto_and_stop(5);
  ASSERT_NE(c->child("arm"), nullptr);
  EXPECT_NE(c->child("arm"), arm);  // a new span makes a new child
  EXPECT_DOUBLE_EQ(c->child("arm")->x(), 5);
}

TEST(ClipNesting, ChildIsPlacedBeforeItsFirstScriptAndTweenedKeysInterpolate) {
  Library lib;
  double seen_x = -1;
  Symbol& gun = lib.define("gun", 1);
  gun.script(1, [&](Clip& c) { seen_x = c.x(); });
  Symbol& hud = lib.define("hud", 11);
  Key a;
  a.x = 10;
  a.tween = true;
  Track& t = hud.add_symbol("mc", "gun", 1, 11, a);
  Key b;
  b.frame = 11;
  b.x = 30;
  t.keys.push_back(b);
  auto c = lib.make("hud");
  EXPECT_DOUBLE_EQ(seen_x, 10);
  c->goto_and_stop(6);
  EXPECT_DOUBLE_EQ(c->child("mc")->x(), 20);
  ASSERT_NE(c->clip("mc"), nullptr);
}

// The local matrix a child keeps, whether the timeline or code placed it, is bit for bit the
// one its transform makes.
TEST(ClipPlacing, KeptLocalMatricesAreWhatTheTransformMakes) {
  auto made = [](const DisplayObject& o) {
    return Matrix::compose(o.x(), o.y(), o.rotation(), o.scale_x(), o.scale_y());
  };
  auto same_bits = [](const Matrix& a, const Matrix& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  Library lib;
  Symbol& arm = lib.define("arm", 9);
  Key a = place(1.5, -2, 0.8, 1.3, -40);
  a.tween = true;
  Track& t = arm.add_drawing("bone", square(3), 1, 9, a);
  Key b = place(7.25, 4, 1.1, 0.7, 95);
  b.frame = 5;
  b.tween = true;
  t.keys.push_back(b);
  Key c = place(7.25, 9, 1.1, 0.7, 95);  // the last frames only move
  c.frame = 9;
  t.keys.push_back(c);
  auto clip = lib.make("arm");
  DisplayObject* bone = clip->child_ptr(Name("bone"));
  ASSERT_NE(bone, nullptr);
  for (int f = 2; f <= 9; ++f) {
    clip->goto_and_stop(f);
    EXPECT_TRUE(same_bits(bone->local_matrix(), made(*bone))) << "frame " << f;
  }

  // Code moves the bone after the timeline and a reading of its matrix: a move keeps the turn.
  const std::vector<std::pair<const char*, std::function<void(DisplayObject&)>>> moves = {
      {"moves", [](DisplayObject& o) { o.set_position(-3.75, 12.5); }},
      {"moves along", [](DisplayObject& o) { o.set_x(0.1); }},
      {"turns", [](DisplayObject& o) { o.set_rotation(-0.0); }},
      {"moves unturned", [](DisplayObject& o) { o.set_y(-8); }},
      {"scales", [](DisplayObject& o) { o.set_scale(2, 0.5); }},
      {"moves scaled", [](DisplayObject& o) { o.set_position(3, 3); }},
      {"moves and scales at once", [](DisplayObject& o) { o.set_position_and_scale(4, 2, 1, 3); }},
      {"only moves, at once", [](DisplayObject& o) { o.set_position_and_scale(-1, 2, 1, 3); }},
      {"only scales, at once", [](DisplayObject& o) { o.set_position_and_scale(-1, 2, 0.5, 3); }},
      {"moves and turns at once", [](DisplayObject& o) { o.set_position_and_rotation(5, 1, 30); }},
      {"only moves unturned, at once",
       [](DisplayObject& o) { o.set_position_and_rotation(6, 1, 30); }},
      {"only turns, at once", [](DisplayObject& o) { o.set_position_and_rotation(6, 1, -45); }},
  };
  for (const auto& [what, move] : moves) {
    (void)bone->local_matrix();
    move(*bone);
    EXPECT_TRUE(same_bits(bone->local_matrix(), made(*bone))) << what;
  }
}

// What placing a picture touches is laid out for a picture that starts a cache line: every way
// of making one (and blocks handed out again once freed) must give such an address.
TEST(ClipPlacing, EveryPictureStartsACacheLine) {
  auto starts_line = [](const void* p) { return reinterpret_cast<uintptr_t>(p) % 64 == 0; };
  Library lib;
  Symbol& inner = lib.define("inner", 2);
  inner.add_drawing("dot", square(1));
  Symbol& outer = lib.define("outer", 3);
  outer.add_symbol("in", "inner");
  Content label;
  label.text = TextStyle{};
  outer.add("label", label, 1, 3, {});
  outer.add_drawing("plain", square(2), 2, 3);
  auto st = Stage::create();
  EXPECT_TRUE(starts_line(st.get()));
  for (int round = 0; round < 3; ++round) {  // the later rounds reuse the freed blocks
    std::vector<ObjectPtr> made = {DisplayObject::make(), lib.make("outer"), lib.make("inner")};
    auto* o = made[1]->as_clip();
    ASSERT_NE(o, nullptr);
    o->goto_and_stop(2);
    for (const ObjectPtr& c : o->children()) made.push_back(c);
    ASSERT_EQ(made.size(), 6u);
    for (const ObjectPtr& m : made) EXPECT_TRUE(starts_line(m.get())) << m->name();
    st->add_child(made[0]);
  }
}

// A track finds its nested symbol and its instance name once and keeps them: what it kept must
// follow a new symbol name or instance name on the track, a symbol defined again, and a
// library copied, assigned or moved.
TEST(ClipNesting, ATracksNestedClipFollowsEveryChangeOfWhatItNames) {
  auto nested = [](const ObjectPtr& o) -> std::string {
    Clip* c = clip_of(o);
    Clip* in = c && c->num_children() ? clip_of(c->child_at(0)) : nullptr;
    return in ? in->name() + ":" + std::to_string(in->total_frames()) : "none";
  };
  auto outer = std::make_shared<Symbol>();
  outer->name = "outer";
  Track& t = outer->add_symbol("mc", "inner");
  Library lib;
  lib.add(outer);
  lib.define("inner", 2);
  lib.define("other", 3);
  EXPECT_EQ(nested(lib.make("outer")), "mc:2");
  EXPECT_EQ(nested(lib.make("outer")), "mc:2");  // kept
  t.name = "gun";
  EXPECT_EQ(nested(lib.make("outer")), "gun:2");
  t.content.symbol = "other";
  EXPECT_EQ(nested(lib.make("outer")), "gun:3");
  lib.define("other", 4);  // the same name, a new symbol
  EXPECT_EQ(nested(lib.make("outer")), "gun:4");
  t.content.symbol = "missing";
  EXPECT_EQ(nested(lib.make("outer")), "none");
  t.content.symbol = "other";

  Library copy = lib;  // the same symbols, each library its own entries
  copy.define("other", 5);
  EXPECT_EQ(nested(copy.make("outer")), "gun:5");
  EXPECT_EQ(nested(lib.make("outer")), "gun:4");
  EXPECT_EQ(nested(copy.make("outer")), "gun:5");

  lib = Library();  // the same library object holds other entries now
  lib.add(outer);
  lib.define("other", 6);
  EXPECT_EQ(nested(lib.make("outer")), "gun:6");
  Library moved = std::move(lib);
  EXPECT_EQ(nested(moved.make("outer")), "gun:6");
  EXPECT_EQ(nested(lib.make("outer")), "none");  // NOLINT: the moved-from library is empty
}

// A span that begins on two keys of its first frame places its child by the later one, and a
// span that begins between keys by the keys around it.
TEST(ClipNesting, AChildIsFirstPlacedByTheKeyItsFrameFinds) {
  Library lib;
  Symbol& s = lib.define("s", 5);
  Key a = place(1, 2);
  Track& two = s.add_drawing("two", square(2), 1, 5, a);
  Key b = place(7, 8);
  b.frame = 1;
  b.alpha = 0.5;
  b.visible = false;
  two.keys.push_back(b);
  Key c = place(0, 0);
  c.tween = true;
  Track& late = s.add_drawing("late", square(2), 3, 5, c);
  late.keys[0].frame = 1;
  Key d = place(10, 20);
  d.frame = 5;
  late.keys.push_back(d);
  auto clip = lib.make("s");
  auto o = clip->child("two");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->x(), 7);
  EXPECT_EQ(o->alpha(), 0.5);
  EXPECT_FALSE(o->visible());
  clip->goto_and_stop(3);
  ASSERT_NE(clip->child("late"), nullptr);
  EXPECT_EQ(clip->child("late")->x(), 5);
  EXPECT_EQ(clip->child("late")->y(), 10);
}

// The library keeps the symbols it last found by name: a clip made by name is always of the
// symbol the name has now, among many names, after a new definition, and in a library copied,
// assigned or moved.
TEST(ClipLibrary, AClipMadeByNameIsOfTheSymbolTheNameHasNow) {
  Library lib;
  for (int i = 0; i < 200; ++i) lib.define("s" + std::to_string(i), i + 1);
  auto frames = [](const Library& l, const std::string& name) {
    auto c = l.make(name);
    return c ? c->total_frames() : 0;
  };
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 200; ++i) {
      int k = round ? 199 - i : i;
      ASSERT_EQ(frames(lib, "s" + std::to_string(k)), k + 1);
    }
  EXPECT_EQ(frames(lib, "missing"), 0);
  lib.define("s7", 50);
  EXPECT_EQ(frames(lib, "s7"), 50);

  Library copy = lib;
  copy.define("s7", 60);
  EXPECT_EQ(frames(copy, "s7"), 60);
  EXPECT_EQ(frames(lib, "s7"), 50);
  lib = Library();
  lib.define("s7", 70);
  EXPECT_EQ(frames(lib, "s7"), 70);
  EXPECT_EQ(frames(lib, "s8"), 0);
  Library moved = std::move(copy);
  EXPECT_EQ(frames(moved, "s7"), 60);
  EXPECT_EQ(frames(copy, "s7"), 0);  // NOLINT: the moved-from library is empty
}

// A rule's mark goes from a picture, and from every marked picture above it, with each change
// below it the rule could have read: a child coming, leaving, restacking or renamed, a child
// clip going to another frame or starting or stopping. A playing clip stepping on, a clip sent
// to the frame it shows, a move, and a change below an unmarked child leave the marks.
TEST(SettledMarks, GoWithEveryChangeOfTheChildrenOrOfAChildClipsFrameOrPlay) {
  Library lib;
  lib.define("part", 5).starts_stopped = true;
  lib.define("walker", 5);
  struct Tree {
    std::shared_ptr<Stage> st = Stage::create();
    ObjectPtr top = DisplayObject::make(Name("top")), hand = DisplayObject::make(Name("hand"));
    std::shared_ptr<Clip> part, walker;
    ObjectPtr plain = DisplayObject::make(Name("plain"));
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    bool keeps;
  } cases[] = {
      {"part to another frame", [](Tree& t) { t.part->goto_and_stop(4); }, false},
      {"part played", [](Tree& t) { t.part->play(); }, false},
      {"part played from where it is", [](Tree& t) { t.part->goto_and_play(2); }, false},
      {"part one frame on", [](Tree& t) { t.part->next_frame(); }, false},
      {"part one frame back", [](Tree& t) { t.part->prev_frame(); }, false},
      {"walker stopped", [](Tree& t) { t.walker->stop(); }, false},
      {"walker sent to its own frame", [](Tree& t) { t.walker->goto_and_stop(1); }, false},
      {"child added", [](Tree& t) { t.hand->add_child(DisplayObject::make()); }, false},
      {"child removed", [](Tree& t) { t.hand->remove_child(t.plain.get()); }, false},
      {"child restacked", [](Tree& t) { t.hand->set_child_index(t.plain.get(), 0); }, false},
      {"child renamed", [](Tree& t) { t.plain->set_name(Name("other")); }, false},
      {"child taken by another parent", [](Tree& t) { t.st->add_child(t.plain); }, false},
      {"part sent to its own frame", [](Tree& t) { t.part->goto_and_stop(2); }, true},
      {"part stopped again", [](Tree& t) { t.part->stop(); }, true},
      {"walker steps on", [](Tree& t) { t.st->advance_frame(); }, true},
      {"part moved and faded", [](Tree& t) { t.part->set_position(3, 4), t.part->set_alpha(0.5); },
       true},
      {"below an unmarked child",
       [](Tree& t) {
         t.plain->add_child(DisplayObject::make());
         t.walker->add_child(DisplayObject::make());
       },
       true},
  };
  for (const Case& c : cases) {
    Tree t;
    t.st->add_child(t.top);
    t.top->add_child(t.hand);
    t.part = lib.make("part");
    t.walker = lib.make("walker");
    t.hand->add_child(t.part);
    t.hand->add_child(t.walker);
    t.hand->add_child(t.plain);
    t.part->goto_and_stop(2);
    ASSERT_TRUE(t.walker->playing());
    const uint32_t token = DisplayObject::new_settle_token();
    ASSERT_NE(token, 0u);
    ASSERT_NE(DisplayObject::new_settle_token(), token);
    t.top->mark_settled(token);
    t.hand->mark_settled(token);
    c.change(t);
    EXPECT_EQ(t.top->settled(), c.keeps ? token : 0u) << c.what;
    EXPECT_EQ(t.hand->settled(), c.keeps ? token : 0u) << c.what;
  }
}
