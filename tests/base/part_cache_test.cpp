#include "base/part_cache.h"

#include <gtest/gtest.h>

#include "stage/clip.h"
#include "stage/display_object.h"
#include "stage/symbol.h"

namespace {

using stage::DisplayObject;
using stage::ObjectPtr;

// A picture with a man holding a hand that holds a gun, plus a sign: the table names them.
enum { kMan, kHand, kGun, kSign };
const base::PartRow kTable[] = {{-1, "man"}, {kMan, "hand"}, {kHand, "gun"}, {-1, "sign"}};

ObjectPtr man_with_gun(const char* gun_name = "gun") {
  ObjectPtr man = DisplayObject::make("man");
  ObjectPtr hand = DisplayObject::make("hand");
  hand->add_child(DisplayObject::make(gun_name));
  man->add_child(DisplayObject::make("leg"));
  man->add_child(hand);
  return man;
}

struct Picture {
  ObjectPtr root = DisplayObject::make("soldier");
  base::PartCache parts{kTable};
  Picture() {
    root->add_child(DisplayObject::make("sign"));
    root->add_child(man_with_gun());
  }
  DisplayObject* by_name(int i) {
    if (i == kSign) return root->child_ptr("sign");
    DisplayObject* man = root->child_ptr("man");
    if (i == kMan || !man) return man;
    DisplayObject* hand = man->child_ptr("hand");
    if (i == kHand || !hand) return hand;
    return hand->child_ptr("gun");
  }
  // Asked from the deepest part up, or (parents_first) each part after the one it hangs under.
  void expect_as_by_name(const char* when, bool parents_first = false) {
    const int deepest_first[] = {kGun, kHand, kMan, kSign}, parents[] = {kMan, kHand, kGun, kSign};
    for (int i : parents_first ? parents : deepest_first)
      EXPECT_EQ(parts.get(i, *root), by_name(i)) << "part " << i << " " << when;
  }
};

// Each change of the tree the cache must see, on each level: after it, every part is what a
// lookup by name gives.
TEST(PartCache, FollowsEveryChangeOfTheChildrenOnTheWayUp) {
  struct Change {
    const char* what;
    void (*apply)(Picture&);
  };
  const Change changes[] = {
      {"gun taken", [](Picture& p) { p.by_name(kHand)->remove_child(p.by_name(kGun)); }},
      {"gun given back",
       [](Picture& p) { p.by_name(kHand)->add_child(DisplayObject::make("gun")); }},
      {"gun renamed", [](Picture& p) { p.by_name(kGun)->set_name("rifle"); }},
      {"second gun below the first",
       [](Picture& p) {
         p.by_name(kHand)->add_child(DisplayObject::make("gun"));
         p.by_name(kHand)->add_child_at(DisplayObject::make("gun"), 0);
       }},
      {"guns restacked",
       [](Picture& p) {
         DisplayObject* hand = p.by_name(kHand);
         hand->set_child_index(hand->child_at(0).get(), hand->num_children() - 1);
       }},
      // A new man built like the old one: his hand's children count is the one the kept gun
      // was found at, yet the gun is another.
      {"man replaced by his double",
       [](Picture& p) {
         p.root->remove_child(p.by_name(kMan));
         p.root->add_child(man_with_gun());
       }},
      {"man's hand replaced",
       [](Picture& p) {
         DisplayObject* man = p.by_name(kMan);
         man->remove_child(p.by_name(kHand));
         ObjectPtr hand = DisplayObject::make("hand");
         hand->add_child(DisplayObject::make("gun"));
         man->add_child(hand);
       }},
      {"man gone", [](Picture& p) { p.root->remove_child(p.by_name(kMan)); }},
      {"man back", [](Picture& p) { p.root->add_child(man_with_gun()); }},
      {"sign gone", [](Picture& p) { p.root->remove_child(p.by_name(kSign)); }},
  };
  for (bool parents_first : {false, true}) {
    Picture p;
    p.expect_as_by_name("at first", parents_first);
    std::vector<ObjectPtr> keep;  // nothing that went may hand its place in memory to another
    for (const Change& c : changes) {
      for (int i : {kMan, kHand, kGun, kSign})
        if (DisplayObject* o = p.by_name(i)) keep.push_back(o->shared_from_this());
      c.apply(p);
      p.expect_as_by_name(c.what, parents_first);
      p.expect_as_by_name(c.what, parents_first);  // and again, from what was kept
    }
  }
}

// Asked under another picture than the part's parent in the table: found by name there.
TEST(PartCache, UnderAnotherParentLooksUpByName) {
  Picture p;
  ObjectPtr other = man_with_gun();
  DisplayObject* other_hand = other->child_ptr("hand");
  EXPECT_EQ(p.parts.under(kGun, *p.root, p.by_name(kHand)), p.by_name(kGun));
  EXPECT_EQ(p.parts.under(kGun, *p.root, other_hand), other_hand->child_ptr("gun"));
  EXPECT_EQ(p.parts.under(kGun, *p.root, p.by_name(kHand)), p.by_name(kGun));
  EXPECT_EQ(p.parts.under(kGun, *p.root, nullptr), nullptr);
  EXPECT_EQ(p.parts.clip_under(kGun, *p.root, other_hand), nullptr);  // not a clip
}

// The label kept for a clip part is the clip's current label whenever asked: across frames of
// one label, into the next label, back before the first one, and for another clip (another
// symbol) put in the part's place.
TEST(PartCache, LabelFollowsTheFrameAndTheClip) {
  stage::Library lib;
  stage::Symbol& walker = lib.define("walker", 12);
  walker.label(3, "walk");
  walker.label(6, "walk_end");
  walker.label(9, "stand");
  stage::Symbol& other = lib.define("other", 12);
  other.label(1, "duck");
  const base::PartRow table[] = {{-1, "man"}};
  ObjectPtr root = DisplayObject::make("soldier");
  auto add_man = [&](const char* symbol) {
    ObjectPtr man = lib.make(symbol);
    man->set_name("man");
    root->add_child(man);
    return man;
  };
  const ObjectPtr first = add_man("walker");
  base::PartCache parts(table);
  int asked = 0;  // how often the label's text was looked at
  static int* counter = nullptr;
  counter = &asked;
  auto traits = [](const std::string& l) -> uint32_t {
    ++*counter;
    return uint32_t(l.size());
  };
  auto expect_label = [&](const char* when) {
    stage::Clip* c = parts.clip(0, *root);
    ASSERT_TRUE(c) << when;
    const base::PartCache::Label l = parts.label(0, 0, *root, *c, traits);
    EXPECT_EQ(*l.text, c->current_label()) << when;
    EXPECT_EQ(l.traits, c->current_label().size()) << when;
  };
  stage::Clip* man = parts.clip(0, *root);
  for (int f : {1, 2, 3, 4, 5, 6, 8, 9, 12, 4, 1}) {
    man->goto_and_stop(f);
    expect_label(("frame " + std::to_string(f)).c_str());
  }
  EXPECT_EQ(asked, 6);  // once per stretch of frames under one label
  man->goto_and_stop(4);
  expect_label("back in the walk");
  root->remove_child(man);
  add_man("other")->as_clip()->goto_and_stop(4);
  expect_label("another man on the same frame");
  root->remove_child(root->child_ptr("man"));
  add_man("walker")->as_clip()->goto_and_stop(4);
  expect_label("a new walker on that frame");
}

// A kept clip's frame count and the frame of a label asked of it are the clip's own: for
// another label, for a clip of another symbol put in the part's place, and for a clip that is
// not the part.
TEST(PartCache, FramesAndLabelFramesFollowTheClip) {
  stage::Library lib;
  stage::Symbol& walker = lib.define("walker", 12);
  walker.label(3, "riffle");
  walker.label(7, "pistol");
  lib.define("short", 5).label(2, "riffle");
  lib.define("bare", 4);
  const base::PartRow table[] = {{-1, "man"}};
  ObjectPtr root = DisplayObject::make("soldier");
  base::PartCache parts(table);
  auto put_man = [&](const char* symbol) {
    if (DisplayObject* old = root->child_ptr("man")) root->remove_child(old);
    ObjectPtr man = lib.make(symbol);
    man->set_name("man");
    root->add_child(man);
    return man;
  };
  std::vector<ObjectPtr> keep;  // no clip hands its place in memory to the next
  auto expect_own = [&](const char* when) {
    const base::PartCache::KeptClip k = parts.kept_clip(0, *root);
    ASSERT_TRUE(k.clip) << when;
    EXPECT_EQ(k.frames, k.clip->total_frames()) << when;
    for (const char* label : {"riffle", "pistol", "walk", "riffle", "riffle"})
      EXPECT_EQ(parts.label_frame(0, 0, *root, *k.clip, label), k.clip->symbol().frame_of(label))
          << when << ", " << label;
  };
  keep.push_back(put_man("walker"));
  expect_own("a walker");
  keep.push_back(put_man("short"));
  expect_own("a shorter man with the label elsewhere");
  keep.push_back(put_man("bare"));
  expect_own("a man without labels");
  keep.push_back(put_man("walker"));
  expect_own("a walker again");
  const ObjectPtr stranger = lib.make("short");
  EXPECT_EQ(parts.label_frame(0, 0, *root, *stranger->as_clip(), "riffle"), 2);
  EXPECT_EQ(parts.label_frame(0, 0, *root, *parts.clip(0, *root), "riffle"), 3);
}

}  // namespace
