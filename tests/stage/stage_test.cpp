#include "stage/stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"

using namespace stage;

namespace {
DrawingPtr box(double w, double h) {
  return make_drawing("box", {-w / 2, -h / 2, w, h}, nullptr);
}
}  // namespace

TEST(StageFrame, FrameRateZeroHaltsClipsTweensAndEnterFrameButInputArrives) {
  auto st = Stage::create();
  Library lib;
  lib.define("anim", 5);
  auto c = lib.make("anim");
  st->add_child(c);
  auto o = DisplayObject::make("o", box(10, 10));
  o->set_position(100, 100);
  st->add_child(o);
  int frames = 0, clicks = 0;
  st->on_enter_frame("loop", [&] { ++frames; });
  st->tweens().to(o, TweenProperty::alpha, 0, 1);
  o->on(EventType::click, "count", [&](Event&) { ++clicks; });

  st->set_frame_rate(0);
  for (int i = 0; i < 10; ++i) st->advance_frame();
  EXPECT_EQ(c->current_frame(), 1);
  EXPECT_EQ(frames, 0);
  EXPECT_DOUBLE_EQ(o->alpha(), 1);
  st->pointer_down(100, 100);
  st->pointer_up(100, 100);
  EXPECT_EQ(clicks, 1);

  st->set_frame_rate(24);
  st->advance_frame();
  EXPECT_EQ(c->current_frame(), 2);
  EXPECT_EQ(frames, 1);
  EXPECT_LT(o->alpha(), 1);
}

TEST(StageFrame, OrderIsClipsThenEnterFrameThenTweens) {
  auto st = Stage::create();
  Library lib;
  std::vector<std::string> log;
  Symbol& s = lib.define("anim", 3);
  s.script(2, [&](Clip&) { log.push_back("script"); });
  auto c = lib.make("anim");
  st->add_child(c);
  st->on_enter_frame("loop", [&] { log.push_back("loop"); });
  st->tweens().delayed_call(0, [&] { log.push_back("tween"); });
  st->advance_frame();
  EXPECT_EQ(log, (std::vector<std::string>{"script", "loop", "tween"}));
}

TEST(StageEvents, HandlerRegisteredTwiceRunsOnce) {
  auto st = Stage::create();
  int n = 0;
  st->on(EventType::key_down, "k", [&](Event&) { ++n; });
  st->on(EventType::key_down, "k", [&](Event&) { n += 100; });
  st->on_enter_frame("f", [&] { ++n; });
  st->on_enter_frame("f", [&] { n += 100; });
  st->key_down(key::r);
  st->advance_frame();
  EXPECT_EQ(n, 2);
  st->off(EventType::key_down, "k");
  st->key_down(key::r);
  EXPECT_EQ(n, 2);
}

TEST(StageEvents, TopmostTargetBubblesAndPointerOffIsSeeThrough) {
  auto st = Stage::create();
  auto button = DisplayObject::make("button");
  button->set_position(200, 200);
  auto art = DisplayObject::make("", box(40, 20));  // plain graphic inside the button
  art->set_interactive(false);
  button->add_child(art);
  st->add_child(button);
  auto cursor = DisplayObject::make("cursor", box(60, 60));
  cursor->set_position(200, 200);
  cursor->pointer_off();
  st->add_child(cursor);  // on top, but must not catch the pointer

  std::vector<std::string> log;
  auto rec = [&](const std::string& who) {
    return [&, who](Event& e) { log.push_back(who + ":" + (e.target ? e.target->name() : "?")); };
  };
  button->on(EventType::pointer_down, "b", rec("button"));
  st->on(EventType::pointer_down, "s", rec("stage"));
  st->pointer_down(205, 205);
  EXPECT_EQ(log, (std::vector<std::string>{"button:button", "stage:button"}));

  log.clear();
  st->pointer_down(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"stage:stage"}));

  log.clear();
  button->on(EventType::pointer_down, "stop", [](Event& e) { e.stop_propagation(); });
  st->pointer_down(205, 205);
  EXPECT_EQ(log, (std::vector<std::string>{"button:button"}));

  // A container whose children don't take hits is hit as a whole.
  button->set_mouse_children(false);
  EXPECT_EQ(st->hit_target(205, 205), button.get());
  button->set_visible(false);
  EXPECT_EQ(st->hit_target(205, 205), st.get());
}

// An event bubbles from the target to the stage however deep the target lies, and every object
// on the way lives until its handlers have run, though a handler takes the chain off the stage.
TEST(StageEvents, DeepChainsBubbleInOrderAndStayAliveWhileHandlersRun) {
  for (int depth : {1, 15, 16, 17, 40}) {
    auto st = Stage::create();
    std::vector<std::weak_ptr<DisplayObject>> chain;
    std::vector<int> ran;
    DisplayObject* parent = st.get();
    for (int i = 0; i < depth; ++i) {
      auto o = DisplayObject::make("o" + std::to_string(i), i + 1 == depth ? box(10, 10) : nullptr);
      parent->add_child(o);
      chain.push_back(o);
      parent = o.get();
    }
    for (int i = 0; i < depth; ++i) {
      auto o = chain[size_t(i)].lock();
      o->on(EventType::pointer_down, "log", [&ran, i](Event&) { ran.push_back(i); });
      // Half-way up, the whole chain is dropped: the rest must still run on live objects.
      if (i == depth / 2)
        o->on(EventType::pointer_down, "drop", [&st](Event&) { st->remove_all_children(); });
    }
    st->on(EventType::pointer_down, "log", [&ran](Event&) { ran.push_back(-1); });
    st->pointer_down(0, 0);
    std::vector<int> want;
    for (int i = depth - 1; i >= 0; --i) want.push_back(i);
    want.push_back(-1);
    EXPECT_EQ(ran, want) << depth;
    for (auto& w : chain) EXPECT_TRUE(w.expired()) << depth;  // and let go afterwards
  }
}

// The search for the pointer's target skips subtrees whose drawings lie away from the point:
// a point on a nested drawing's very edge, a hit shape reaching past its drawing's bounds and
// a subtree that moved since it was last searched are all still found.
TEST(StageEvents, TargetsAreFoundOnEdgesInHitShapesAndAfterMoves) {
  auto st = Stage::create();
  auto holder = DisplayObject::make("holder");
  holder->set_position(100, 100);
  holder->set_rotation(90);
  holder->set_scale(2, 0.5);
  auto inner = DisplayObject::make("inner");
  inner->set_position(10, 0);
  auto dot = DisplayObject::make("dot", box(10, 10));
  inner->add_child(dot);
  holder->add_child(inner);
  st->add_child(holder);
  auto wide = std::make_shared<Drawing>();
  wide->bounds = {0, 0, 4, 4};
  wide->hit = [](Point p) { return p.x >= 0 && p.x <= 400 && p.y >= 0 && p.y <= 4; };
  auto shaped_holder = DisplayObject::make("shaped_holder");
  shaped_holder->add_child(DisplayObject::make("shaped", wide));
  shaped_holder->set_position(300, 300);
  st->add_child(shaped_holder);

  Point corner = dot->local_to_global({5, 5});  // the drawing's own corner, in stage pixels
  EXPECT_EQ(st->hit_target(corner.x, corner.y), dot.get());
  EXPECT_EQ(st->hit_target(corner.x + 1, corner.y + 1), st.get());
  EXPECT_EQ(st->hit_target(650, 302), shaped_holder->child("shaped").get());
  EXPECT_EQ(st->hit_target(650, 310), st.get());
  inner->set_x(200);
  Point moved = dot->local_to_global({0, 0});
  EXPECT_EQ(st->hit_target(moved.x, moved.y), dot.get());
  EXPECT_EQ(st->hit_target(corner.x, corner.y), st.get());
  holder->set_mouse_children(false);
  EXPECT_EQ(st->hit_target(moved.x, moved.y), holder.get());
}

// Once a subtree has been searched, its bounds go stale with every move of its parts; the search
// then still takes what they said as a first guess. After each change below, which comes after a
// search that counted the soldier's bounds, a search must find what lies under the point now.
TEST(StageEvents, SearchAfterASubtreeChangedFindsWhatLiesThereNow) {
  struct Case {
    const char* what;
    Point before;  // searched first: the soldier's bounds are counted then
    std::function<void(DisplayObject& soldier, DisplayObject& body)> change;
    Point after;
    const char* found;  // the name of the target, "" for the stage
  };
  const Case cases[] = {
      {"moved away",
       {100, 100},
       [](DisplayObject& s, DisplayObject&) { s.set_x(400); },
       {100, 100},
       "ground"},
      {"moved onto the point",
       {400, 100},
       [](DisplayObject& s, DisplayObject&) { s.set_x(400); },
       {400, 100},
       "body"},
      {"a part moved away",
       {100, 100},
       [](DisplayObject&, DisplayObject& b) { b.set_y(200); },
       {100, 100},
       "ground"},
      {"a part grew",
       {100, 125},
       [](DisplayObject&, DisplayObject& b) { b.set_scale(1, 2); },
       {100, 125},
       "body"},
      {"a part turned",
       {115, 100},
       [](DisplayObject&, DisplayObject& b) { b.set_rotation(90); },
       {115, 100},
       "body"},
      {"gained a child",
       {160, 100},
       [](DisplayObject& s, DisplayObject&) {
         auto arm = DisplayObject::make("arm", box(10, 10));
         arm->set_x(60);
         s.add_child(arm);
       },
       {160, 100},
       "arm"},
      {"a part turned invisible",
       {100, 100},
       [](DisplayObject&, DisplayObject& b) { b.set_visible(false); },
       {100, 100},
       "ground"},
      {"the ground left too",
       {100, 100},
       [](DisplayObject& s, DisplayObject&) {
         s.set_x(400);
         s.stage()->child("ground")->remove_from_parent();
       },
       {100, 100},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto st = Stage::create();
    auto ground = DisplayObject::make("ground", make_drawing("g", {0, 0, 800, 480}, nullptr));
    st->add_child(ground);
    auto soldier = DisplayObject::make("soldier");
    soldier->set_position(100, 100);
    auto body = DisplayObject::make("body", box(20, 40));  // 90..110 x 80..120 on the stage
    soldier->add_child(body);
    st->add_child(soldier);
    st->hit_target(c.before.x, c.before.y);
    c.change(*soldier, *body);
    DisplayObject* t = st->hit_target(c.after.x, c.after.y);
    EXPECT_EQ(t == st.get() ? std::string() : t->name(), c.found);
  }
}

TEST(StageEvents, OverOutAndClickAreSynthesised) {
  auto st = Stage::create();
  auto a = DisplayObject::make("a", box(20, 20));
  a->set_position(50, 50);
  a->set_button_mode(true);
  st->add_child(a);
  std::vector<std::string> log;
  a->on(EventType::pointer_over, "o", [&](Event&) { log.push_back("over"); });
  a->on(EventType::pointer_out, "o", [&](Event&) { log.push_back("out"); });
  a->on(EventType::click, "c", [&](Event&) { log.push_back("click"); });
  st->pointer_move(50, 50);
  EXPECT_TRUE(st->hand_pointer());
  st->pointer_down(50, 50);
  st->pointer_up(52, 52);
  st->pointer_down(50, 50);
  st->pointer_up(300, 300);  // released elsewhere: no click
  EXPECT_FALSE(st->hand_pointer());
  EXPECT_EQ(log, (std::vector<std::string>{"over", "click", "out"}));
}

TEST(StageGeometry, LocalToGlobalThroughRotatedScaledParents) {
  auto st = Stage::create();
  auto outer = DisplayObject::make("outer");
  outer->set_position(100, 50);
  outer->set_rotation(90);  // clockwise: +x points down the screen
  outer->set_scale(2, 3);
  auto inner = DisplayObject::make("inner");
  inner->set_position(10, 0);
  outer->add_child(inner);
  auto marker = DisplayObject::make("marker");
  marker->set_position(0, 5);
  inner->add_child(marker);
  st->add_child(outer);
  // inner at (10,0) in outer: scaled (20,0), rotated 90 -> (0,20), moved -> (100,70)
  EXPECT_NEAR(global_x(*inner), 100, 1e-9);
  EXPECT_NEAR(global_y(*inner), 70, 1e-9);
  // marker (0,5) in inner -> (10,5) in outer -> scaled (20,15) -> rotated (-15,20) -> (85,70)
  EXPECT_NEAR(global_x(*marker), 85, 1e-9);
  EXPECT_NEAR(global_y(*marker), 70, 1e-9);
  Point back = marker->parent()->global_to_local({85, 70});
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 5, 1e-9);
}

TEST(StageGeometry, BoundsAndOverlapOfRotatedScaledChildren) {
  auto st = Stage::create();
  auto holder = DisplayObject::make("holder");
  holder->set_position(100, 100);
  auto bar = DisplayObject::make("bar", box(40, 10));
  bar->set_rotation(90);
  bar->set_scale(1, 2);  // 40 x 20 turned upright: 20 wide, 40 tall
  holder->add_child(bar);
  st->add_child(holder);
  EXPECT_NEAR(bar->width(), 20, 1e-9);
  EXPECT_NEAR(bar->height(), 40, 1e-9);
  holder->set_scale_x(2);
  EXPECT_NEAR(holder->width(), 40, 1e-9);
  Rect b = bar->stage_bounds();
  EXPECT_NEAR(b.x, 80, 1e-9);
  EXPECT_NEAR(b.y, 80, 1e-9);
  EXPECT_NEAR(b.w, 40, 1e-9);
  EXPECT_NEAR(b.h, 40, 1e-9);

  auto probe = DisplayObject::make("probe", box(10, 10));
  st->add_child(probe);
  struct Case {
    double x, y;
    bool overlap;
  } cases[] = {{125, 100, true}, {126, 100, false}, {100, 74, false}, {100, 75, true}};
  for (auto& c : cases) {
    probe->set_position(c.x, c.y);
    EXPECT_EQ(probe->hit_test_object(*bar), c.overlap) << c.x << "," << c.y;
  }
  holder->set_width(10);
  EXPECT_NEAR(holder->width(), 10, 1e-9);
}

TEST(StageGeometry, BoundsInAnAncestorComeFromTheTransformsInBetween) {
  auto st = Stage::create();
  auto layer = DisplayObject::make("layer"), pic = DisplayObject::make("pic");
  auto man = DisplayObject::make("man"), arm = DisplayObject::make("arm", box(40, 10));
  auto beside = DisplayObject::make("beside");
  st->add_child(layer), layer->add_child(pic), pic->add_child(man), man->add_child(arm);
  st->add_child(beside);
  layer->set_position(3.5, -2), pic->set_position(211.3, 377.9), pic->set_rotation(13);
  man->set_position(5, 1), man->set_scale(0.5, 0.5), arm->set_rotation(90);
  beside->set_position(-20, 4), beside->set_rotation(-31);

  // The arm, 40 x 10 turned upright and halved, 5 px wide and 20 tall around (5, 1) in the
  // picture.
  Rect in_pic = arm->bounds_in(pic.get());
  EXPECT_NEAR(in_pic.x, 2.5, 1e-12);
  EXPECT_NEAR(in_pic.y, -9, 1e-12);
  EXPECT_NEAR(in_pic.w, 5, 1e-12);
  EXPECT_NEAR(in_pic.h, 20, 1e-12);
  Rect own = arm->bounds_in(arm.get()), local = arm->local_bounds();
  EXPECT_EQ(std::memcmp(&own, &local, sizeof own), 0);

  // The picture and what holds it may go anywhere: the bounds in it stay bit for bit.
  pic->set_position(-80, 12), pic->set_rotation(250), layer->set_scale(3, 0.25);
  Rect again = arm->bounds_in(pic.get());
  EXPECT_EQ(std::memcmp(&again, &in_pic, sizeof again), 0);
  man->set_x(6);
  EXPECT_NEAR(arm->bounds_in(pic.get()).x, 3.5, 1e-12);

  // In a space that is not above the arm, through stage pixels: the arm's stage box, seen from
  // `beside`, is still 5 x 20 after the picture's quarter turn back upright.
  pic->set_rotation(0), layer->set_scale(1, 1);
  beside->set_rotation(0);
  Rect b = arm->bounds_in(beside.get()), s = arm->stage_bounds();
  EXPECT_NEAR(b.x, s.x + 20, 1e-9);
  EXPECT_NEAR(b.y, s.y - 4, 1e-9);
  EXPECT_NEAR(b.w, 5, 1e-9);
  EXPECT_NEAR(b.h, 20, 1e-9);
}

TEST(StageGeometry, AnEmptyPictureOverlapsNothing) {
  auto st = Stage::create();
  auto area = DisplayObject::make("area", box(40, 40));
  auto nothing = DisplayObject::make("nothing");
  area->set_position(100, 100);
  nothing->set_position(110, 110);  // well inside the area
  st->add_child(area);
  st->add_child(nothing);
  EXPECT_FALSE(nothing->hit_test_object(*area));
  EXPECT_FALSE(area->hit_test_object(*nothing));
  EXPECT_FALSE(nothing->hit_test_object(*nothing));
  // Boxes with extent still meet, a flat one included.
  struct Case {
    Rect a, b;
    bool meet;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 10, 5, 5}, true},  // corners touching
      {{0, 0, 10, 10}, {5, 0, 0, 10}, true},   // a vertical line across
      {{0, 0, 10, 10}, {5, 5, 0, 0}, false},   // a point: an empty box
      {{0, 0, 0, 0}, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.intersects(c.b), c.meet) << c.b.x << "," << c.b.y << " " << c.b.w;
    EXPECT_EQ(c.b.intersects(c.a), c.meet) << c.b.x << "," << c.b.y << " " << c.b.w;
  }
}

TEST(StageProps, AbsentUntilSetAndWholeNumbersStayWhole) {
  auto o = DisplayObject::make("o");
  EXPECT_FALSE(o->props().has("meno"));
  EXPECT_EQ(o->props().text("meno", "none"), "none");
  o->props().set("meno", "znicit_zab");
  o->props().set("zivot", 100);
  o->props().set("vydrz", 1.5);
  EXPECT_EQ(o->props().text("meno"), "znicit_zab");
  EXPECT_TRUE(std::holds_alternative<int64_t>(*o->props().raw("zivot")));
  EXPECT_DOUBLE_EQ(o->props().num("vydrz"), 1.5);
  o->props().erase("meno");
  EXPECT_FALSE(o->props().has("meno"));
  // The keys and their values stay paired after an erase in the middle.
  EXPECT_EQ(o->props().num("zivot"), 100);
  EXPECT_DOUBLE_EQ(o->props().num("vydrz"), 1.5);
  o->props().set("meno", "vojak");
  EXPECT_EQ(o->props().text("meno"), "vojak");
}

// Rules that keep what they read from a set re-read it when this count has moved.
TEST(StageProps, WritesMoveOnEverySetEraseAndClearAndOnlyThen) {
  stage::PropertySet p;
  struct Step {
    const char* what;
    void (*apply)(stage::PropertySet&);
    bool moves;
  };
  const Step steps[] = {
      {"new key", [](stage::PropertySet& s) { s.set("meno", "vojak"); }, true},
      {"same value again", [](stage::PropertySet& s) { s.set("meno", "vojak"); }, true},
      {"other key", [](stage::PropertySet& s) { s.set("zivot", 3); }, true},
      {"reads", [](stage::PropertySet& s) { (void)s.has("x"), (void)s.text_ref("meno"); }, false},
      {"erase absent", [](stage::PropertySet& s) { s.erase("x"); }, false},
      {"erase", [](stage::PropertySet& s) { s.erase("meno"); }, true},
      {"room that is there", [](stage::PropertySet& s) { s.reserve(1); }, false},
      {"more room (the values may move)", [](stage::PropertySet& s) { s.reserve(64); }, true},
      {"clear", [](stage::PropertySet& s) { s.clear(); }, true},
  };
  for (const Step& st : steps) {
    const uint32_t before = p.writes();
    st.apply(p);
    EXPECT_EQ(p.writes() != before, st.moves) << st.what;
  }
}

// The index of a child by name is that of the first child so named, as child() finds it.
TEST(StageTree, ChildIndexByNameIsThatOfTheFirstChildSoNamed) {
  auto parent = DisplayObject::make("p");
  for (const char* n : {"a", "b", "a", "c"}) parent->add_child(DisplayObject::make(n));
  const struct {
    const char* name;
    int index;
  } cases[] = {{"a", 0}, {"b", 1}, {"c", 3}, {"d", -1}, {"", -1}};
  for (auto c : cases) {
    EXPECT_EQ(parent->child_index(Name(c.name)), c.index) << c.name;
    if (c.index >= 0) {
      EXPECT_EQ(parent->child_at(c.index), parent->child(Name(c.name))) << c.name;
    }
  }
  parent->remove_child_at(0);
  EXPECT_EQ(parent->child_index(Name("a")), 1);
  EXPECT_EQ(DisplayObject::make("empty")->child_index(Name("a")), -1);
}

TEST(StageTree, ChildrenVersionMovesOnEveryChangeToTheChildrenAndOnlyThen) {
  auto parent = DisplayObject::make("p");
  auto a = DisplayObject::make("a"), b = DisplayObject::make("b");
  auto other = DisplayObject::make("other");
  uint32_t seen = parent->children_version();
  auto moved = [&] {
    const bool m = parent->children_version() != seen;
    seen = parent->children_version();
    return m;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool moves;
  };
  const Step steps[] = {
      {"add", [&] { parent->add_child(a); }, true},
      {"add at", [&] { parent->add_child_at(b, 0); }, true},
      {"restack", [&] { parent->set_child_index(b.get(), 1); }, true},
      {"rename", [&] { a->set_name(Name("a2")); }, true},
      {"move a child", [&] { a->set_position(5, 5); }, false},
      {"a grandchild comes", [&] { a->add_child(DisplayObject::make("g")); }, false},
      {"taken by another parent", [&] { other->add_child(b); }, true},
      {"remove", [&] { parent->remove_child(a.get()); }, true},
      {"remove what is not a child", [&] { parent->remove_child(b.get()); }, false},
  };
  std::vector<uint32_t> counts = {seen};
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(moved(), s.moves) << s.what;
    if (s.moves) counts.push_back(seen);
  }
  // No other object, however it is built, ever shows a count this one has shown: a picture
  // made where an old one lay is never taken for it.
  for (int i = 0; i < 2; ++i) {
    auto twin = DisplayObject::make("p");
    twin->add_child(DisplayObject::make("a"));
    twin->add_child_at(DisplayObject::make("b"), 0);
    for (uint32_t c : counts) EXPECT_NE(twin->children_version(), c);
    EXPECT_NE(twin->children_version(), other->children_version());
  }
}
