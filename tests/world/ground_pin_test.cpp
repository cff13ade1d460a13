// Ground pins next to the layout's own ground: edge chains belong to the ground body itself.
#include <gtest/gtest.h>

#include "day/day_fixture.h"

namespace {

using daytest::DayWorld;

TEST(GroundPins, AnEdgeChainOnTheGroundLineIsNotPinnedToItself) {
  DayWorld w;
  // A closed chain whose bottom edge runs along the ground line through the pin's x, and
  // whose slanted edge starts there too.
  w.load(
      "kopce1 420 161 0 10 10\n"
      "obj_tractor 400 200 0 30 20\n"
      "bod1 380 200 0 2 2\n"
      "bod1 400 200 0 2 2\n"
      "bod1 420 200 0 2 2\n"
      "bodk 400 150 0 2 2\n"
      "klb1_limit003 400 190 0 4 4\n");
  ASSERT_EQ(w.joint_count(), 1);
  b2Joint* j = w.gs->the_world->box2d().GetJointList();
  EXPECT_EQ(j->GetBodyA(), w.gs->the_world->ground());
  EXPECT_EQ(j->GetBodyB(), w.gs->cart);
}

}  // namespace
