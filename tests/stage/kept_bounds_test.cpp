// Kept bounds must be bit for bit what measuring gives, after any change to what they are made
// from: each case changes one thing the last measuring read, so a kept value that missed the
// change differs from a fresh measuring.
#include "stage/kept_bounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "stage/stage.h"

using namespace stage;

namespace {

DrawingPtr box(double x, double y, double w, double h) {
  return make_drawing("box", {x, y, w, h}, nullptr);
}

NameList list(std::initializer_list<const char*> names) {
  auto l = std::make_shared<std::vector<Name>>();
  for (const char* n : names) l->push_back(Name(n));
  return l;
}

// stage > layer > pic > man > (leg, body > buckle), and a picture `other` beside the layer, in
// a holder of its own, whose space the parts can be measured in too.
struct Figure {
  std::shared_ptr<Stage> st = Stage::create();
  ObjectPtr layer = DisplayObject::make("layer"), pic = DisplayObject::make("pic"),
            man = DisplayObject::make("man"), leg = DisplayObject::make("leg", box(-1, 0, 2, 9)),
            body = DisplayObject::make("body", box(-3, -12, 6, 12)),
            buckle = DisplayObject::make("buckle", box(-1, -1, 2, 2)),
            frame = DisplayObject::make("frame"), other = DisplayObject::make("other");
  NameList names = list({"body", "leg", "arm"});
  const DisplayObject* space = nullptr;
  DisplayObject* holder = nullptr;  // the parts' holder
  KeptBounds kept;

  Figure() {
    st->add_child(layer);
    layer->add_child(pic);
    pic->add_child(man);
    man->add_child(leg);
    man->add_child(body);
    body->add_child(buckle);
    st->add_child(frame);
    frame->add_child(other);
    layer->set_position(13.25, 7.5);
    pic->set_position(201.3, 388.7);
    pic->set_rotation(3.7);
    man->set_scale(0.37, 0.41);
    leg->set_position(2.1, 0.3);
    leg->set_rotation(-11);
    body->set_position(0.2, -9.1);
    buckle->set_position(0.5, -14);  // sticking out of the body
    frame->set_position(-4.5, 2.25);
    other->set_position(9.5, -3.25);
    other->set_rotation(17);
    space = pic.get();
    holder = man.get();
  }
  // What measuring part by part gives: the first child of each name, in the space, united.
  bool fresh(const DisplayObject& holder, Rect& out) const {
    bool any = false;
    for (const Name& n : *names) {
      DisplayObject* part = holder.child_ptr(n);
      if (!part) continue;
      Rect b = part->bounds_in(space);
      out = any ? out.united(b) : b;
      any = true;
    }
    return any;
  }
};

bool same_bits(const Rect& a, const Rect& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Where the parts are measured: in the picture that holds the man (an ancestor), in the layer
// above it, or in `other`'s space beside them.
enum class In { pic, layer, other };

struct KeptCase {
  const char* what;
  std::function<void(Figure&)> change;
  In in = In::pic;
  bool moves_bounds = true;  // false: the bounds in the space stay as they were
};

}  // namespace

TEST(KeptBounds, FollowEveryChangeToWhatTheBoundsAreMadeOf) {
  const std::vector<KeptCase> cases = {
      {"nothing changes", [](Figure&) {}},
      {"a part moves", [](Figure& f) { f.leg->set_x(2.6); }},
      {"a part turns", [](Figure& f) { f.body->set_rotation(21); }},
      {"the holder scales", [](Figure& f) { f.man->set_scale(0.5, 0.41); }},
      {"a part's child moves", [](Figure& f) { f.buckle->set_position(7, -6); }},
      {"a part's child is new",
       [](Figure& f) { f.body->add_child(DisplayObject::make("strap", box(-9, -2, 18, 1))); }},
      {"a part's child leaves", [](Figure& f) { f.buckle->remove_from_parent(); }},
      {"a part's drawing changes", [](Figure& f) { f.leg->set_drawing(box(-1, 0, 2, 15)); }},
      {"a part leaves", [](Figure& f) { f.leg->remove_from_parent(); }},
      {"a part is renamed", [](Figure& f) { f.body->set_name("torso"); }},
      {"a child takes a part's name",
       [](Figure& f) {
         auto strap = DisplayObject::make("strap", box(0, 0, 1, 40));
         f.man->add_child(strap);
         Rect r;
         f.kept.measure(*f.man, f.names, f.space, r);
         strap->set_name("arm");
       }},
      {"a new part of the same name comes first",
       [](Figure& f) { f.man->add_child_at(DisplayObject::make("leg", box(0, 0, 30, 1)), 0); }},
      {"two parts of one name swap",
       [](Figure& f) {
         f.man->add_child(DisplayObject::make("leg", box(0, 0, 30, 1)));
         f.kept = {};
         Rect r;
         f.kept.measure(*f.man, f.names, f.space, r);
         f.man->set_child_index(f.leg.get(), 2);
       }},
      {"the holder moves to another parent", [](Figure& f) { f.layer->add_child(f.man); }},
      {"the space's holder moves", [](Figure& f) { f.frame->set_y(40); }, In::other},
      {"the space turns", [](Figure& f) { f.other->set_rotation(18); }, In::other},
      {"the holder's holder moves", [](Figure& f) { f.layer->set_x(-60); }, In::other},
      {"the picture measured in turns", [](Figure& f) { f.pic->set_rotation(40); }, In::other},
      {"a picture between the holder and the space turns",
       [](Figure& f) { f.pic->set_rotation(40); }, In::layer},
      {"a picture between the holder and the space is made anew",
       [](Figure& f) {
         auto pic2 = DisplayObject::make("pic");
         f.layer->add_child(pic2);
         pic2->add_child(f.man);
       },
       In::layer},
      {"the space moves: the bounds in it stand",
       [](Figure& f) { f.pic->set_position(-70, 12), f.pic->set_rotation(90); }, In::pic, false},
      {"the space's holder turns: the bounds in it stand",
       [](Figure& f) { f.layer->set_rotation(33); }, In::pic, false},
      {"the space changes", [](Figure& f) { f.space = f.other.get(); }},
      {"the names change", [](Figure& f) { f.names = list({"leg"}); }},
      {"the same names in another list",
       [](Figure& f) {
         f.names = list({"body", "leg", "arm"});
       },
       In::pic, false},
      {"another holder",
       [](Figure& f) {
         auto twin = DisplayObject::make("twin");
         twin->add_child(DisplayObject::make("body", box(0, 0, 4, 4)));
         f.pic->add_child(twin);
         f.holder = twin.get();
       }},
  };
  // Measured once before the change, the parts are read to see that they stand; measured
  // twice, the holder's own bounds vouch for them.
  for (int times : {1, 2})
    for (const auto& tc : cases) {
      Figure f;
      if (tc.in == In::other) f.space = f.other.get();
      if (tc.in == In::layer) f.space = f.layer.get();
      Rect before, kept, want;
      for (int i = 0; i < times; ++i)
        ASSERT_TRUE(f.kept.measure(*f.man, f.names, f.space, before)) << tc.what;
      tc.change(f);
      const DisplayObject& holder = *f.holder;
      bool any = f.fresh(holder, want);
      ASSERT_EQ(f.kept.measure(holder, f.names, f.space, kept), any) << tc.what << times;
      if (!any) continue;
      EXPECT_TRUE(same_bits(kept, want)) << tc.what << times;
      if (std::string(tc.what) != "nothing changes") {
        EXPECT_EQ(same_bits(before, want), !tc.moves_bounds) << tc.what << times;
      }
      // Measured again with nothing changed since, the kept bounds stand.
      Rect again;
      f.kept.measure(holder, f.names, f.space, again);
      EXPECT_TRUE(same_bits(again, want)) << tc.what << times;
    }
}

TEST(KeptBounds, NoPartFoundLeavesTheOutputAloneUntilOneComes) {
  Figure f;
  f.names = list({"wing"});
  Rect r{1, 2, 3, 4};
  EXPECT_FALSE(f.kept.measure(*f.man, f.names, f.space, r));
  EXPECT_FALSE(f.kept.measure(*f.man, f.names, f.space, r));
  EXPECT_EQ(r.w, 3);
  f.man->add_child(DisplayObject::make("wing", box(0, 0, 5, 5)));
  Rect want;
  ASSERT_TRUE(f.fresh(*f.man, want));
  EXPECT_TRUE(f.kept.measure(*f.man, f.names, f.space, r));
  EXPECT_TRUE(same_bits(r, want));
}

// More parts than are kept in place, and parts that draw nothing, measure as part by part: in
// the space that holds the holder, in one above it and in one beside it, after each part moves
// in turn and after the holder's children change.
TEST(KeptBounds, ManyPartsAndEmptyPartsMeasureAsPartByPart) {
  for (In in : {In::pic, In::layer, In::other}) {
    Figure f;
    f.space = in == In::pic ? f.pic.get() : in == In::layer ? f.layer.get() : f.other.get();
    std::vector<std::string> names;
    std::vector<DisplayObject*> parts;
    for (int i = 0; i < 9; ++i) {
      names.push_back("p" + std::to_string(i));
      auto p = DisplayObject::make(names.back(), i == 4 ? nullptr : box(-i, 0.5 * i, 1 + i, 2));
      p->set_position(3.1 * i, -1.7 * i);
      p->set_rotation(7.3 * i);
      f.man->add_child(p);
      parts.push_back(p.get());
    }
    auto l = std::make_shared<std::vector<Name>>();
    for (const std::string& n : names) l->push_back(Name(n));
    f.names = l;
    Rect kept, want;
    for (size_t moved = 0; moved <= parts.size(); ++moved) {
      if (moved < parts.size()) parts[moved]->set_x(200.37 + 10 * moved);  // the rightmost now
      ASSERT_TRUE(f.kept.measure(*f.man, f.names, f.space, kept));
      ASSERT_TRUE(f.kept.measure(*f.man, f.names, f.space, kept));  // vouched for by the man
      ASSERT_TRUE(f.fresh(*f.man, want));
      EXPECT_TRUE(same_bits(kept, want)) << int(in) << " after part " << moved << " moved";
    }
    f.man->remove_child(parts[0]);
    f.man->add_child(DisplayObject::make("p8", box(0, 0, 50, 50)));  // a second p8 comes after
    ASSERT_TRUE(f.kept.measure(*f.man, f.names, f.space, kept));
    ASSERT_TRUE(f.fresh(*f.man, want));
    EXPECT_TRUE(same_bits(kept, want)) << int(in) << " after the children changed";
  }
}
