#include "base/scene_names.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using stage::DisplayObject;
using stage::ObjectPtr;

// After each change of the scene's children, every name (kept or not) answers what the
// scene's own lookup gives.
TEST(SceneNames, AnswersAsTheSceneDoesAfterEveryChangeOfItsChildren) {
  ObjectPtr scene = DisplayObject::make("scene");
  for (const char* n : {"soldier", "kurzor", "soldier", "puska"})
    scene->add_child(DisplayObject::make(n));
  base::SceneNames names;
  const stage::Name asked[] = {"kurzor", "puska", "blood", "soldier"};
  struct Change {
    const char* what;
    void (*apply)(DisplayObject&);
  };
  const Change changes[] = {
      {"nothing", [](DisplayObject&) {}},
      {"a second cursor below the first",
       [](DisplayObject& s) { s.add_child_at(DisplayObject::make("kurzor"), 0); }},
      {"the first cursor taken away", [](DisplayObject& s) { s.remove_child_at(0); }},
      {"the cursor on top", [](DisplayObject& s) { s.set_child_index(s.child_ptr("kurzor"), 3); }},
      {"the overlay comes", [](DisplayObject& s) { s.add_child(DisplayObject::make("blood")); }},
      {"the gun renamed", [](DisplayObject& s) { s.child_ptr("puska")->set_name("stara"); }},
      {"a soldier leaves", [](DisplayObject& s) { s.remove_child(s.child_ptr("soldier")); }},
      {"everything leaves", [](DisplayObject& s) { s.remove_all_children(); }},
  };
  for (const Change& c : changes) {
    c.apply(*scene);
    for (int twice = 0; twice < 2; ++twice)
      for (const stage::Name& n : asked)
        EXPECT_EQ(names.child(*scene, n), scene->child(n)) << n.text() << " after " << c.what;
  }
  // Another scene with the same names.
  ObjectPtr other = DisplayObject::make("scene");
  other->add_child(DisplayObject::make("kurzor"));
  EXPECT_EQ(names.child(*other, "kurzor"), other->child("kurzor"));
}

// A name not asked for while the children change is let go and found afresh when asked again;
// the names asked for in the meantime are found again, each after every change.
TEST(SceneNames, ANameLeftAloneThroughChangesIsFoundAfreshWhenAskedAgain) {
  ObjectPtr scene = DisplayObject::make("scene");
  for (const char* n : {"kurzor", "puska", "tien"}) scene->add_child(DisplayObject::make(n));
  base::SceneNames names;
  EXPECT_EQ(names.child(*scene, "tien"), scene->child("tien"));  // asked once, at the start
  const std::function<void(DisplayObject&)> changes[] = {
      [](DisplayObject& s) { s.add_child_at(DisplayObject::make("soldier"), 0); },
      [](DisplayObject& s) { s.set_child_index(s.child_ptr("tien"), 0); },
      [](DisplayObject& s) { s.add_child_at(DisplayObject::make("tien"), 0); },
      [](DisplayObject& s) { s.remove_child_at(0); },
      [](DisplayObject& s) { s.child_ptr("kurzor")->set_name("tien"); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i](*scene);
    // The cursor and the gun are asked for after every change, the shade only now and then.
    EXPECT_EQ(names.child(*scene, "kurzor"), scene->child("kurzor")) << i;
    EXPECT_EQ(names.child(*scene, "puska"), scene->child("puska")) << i;
    if (i % 2 == 1) {
      EXPECT_EQ(names.child(*scene, "tien"), scene->child("tien")) << i;
    }
  }
  EXPECT_EQ(names.child(*scene, "tien"), scene->child("tien"));
}

// More names than the memo keeps: the oldest make room, every answer stays right.
TEST(SceneNames, ManyNamesStillAnswerRight) {
  ObjectPtr scene = DisplayObject::make("scene");
  for (int i = 0; i < 40; ++i) scene->add_child(DisplayObject::make("n" + std::to_string(i)));
  base::SceneNames names;
  for (int round = 0; round < 2; ++round)
    for (int i = 39; i >= 0; --i) {
      const stage::Name n("n" + std::to_string(i));
      EXPECT_EQ(names.child(*scene, n), scene->child(n)) << i;
    }
}

}  // namespace
