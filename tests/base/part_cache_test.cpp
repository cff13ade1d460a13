#include "base/part_cache.h"

#include <gtest/gtest.h>

#include "stage/display_object.h"

namespace {

using stage::DisplayObject;
using stage::ObjectPtr;

// A picture with a man holding a hand that holds a gun, plus a sign: the table names them.
enum { kMan, kHand, kGun, kSign };
const base::PartSpec kTable[] = {{-1, "man"}, {kMan, "hand"}, {kHand, "gun"}, {-1, "sign"}};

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
  void expect_as_by_name(const char* when) {
    for (int i : {kGun, kHand, kMan, kSign})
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
  Picture p;
  p.expect_as_by_name("at first");
  std::vector<ObjectPtr> keep;  // nothing that went may hand its place in memory to another
  for (const Change& c : changes) {
    for (int i : {kMan, kHand, kGun, kSign})
      if (DisplayObject* o = p.by_name(i)) keep.push_back(o->shared_from_this());
    c.apply(p);
    p.expect_as_by_name(c.what);
    p.expect_as_by_name(c.what);  // and again, from what was kept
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

}  // namespace
