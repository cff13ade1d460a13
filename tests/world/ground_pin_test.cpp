// Ground pins next to the layout's own ground (edge chains belong to the ground body itself),
// and placed pictures turned on the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "day/day_fixture.h"

namespace {

using daytest::DayWorld;
using daytest::kBasicDay;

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

TEST(PlacedPictures, ATurnedPictureGivesItsAngleAndItsUnturnedSize) {
  DayWorld w;
  w.load(std::string(kBasicDay) +
         "k1_4 100 100 30 40 20\n"
         "obj_vojak01 150 150 30 10 10\n");
  b2Body* box = nullptr;
  for (b2Body* b : w.bodies("kocka"))
    if (b->GetType() == b2_dynamicBody) box = b;
  ASSERT_TRUE(box);
  b2Body* man = w.body("vojak1");
  ASSERT_TRUE(man);
  for (b2Body* b : {box, man}) EXPECT_NEAR(b->GetAngle(), M_PI / 6, 1e-6);
  // The box keeps its drawn half sizes 6.25 x 3.125 in its own frame.
  auto* poly = static_cast<b2PolygonShape*>(box->GetFixtureList()->GetShape());
  float hx = 0, hy = 0;
  for (int i = 0; i < poly->m_count; ++i) {
    hx = std::max(hx, std::abs(poly->m_vertices[i].x));
    hy = std::max(hy, std::abs(poly->m_vertices[i].y));
  }
  EXPECT_NEAR(hx, 6.25, 1e-4);
  EXPECT_NEAR(hy, 3.125, 1e-4);
  // The placeholder keeps its turn once measured.
  EXPECT_EQ(w.gs->scene->child("obj_vojak01")->rotation(), 30);
}

}  // namespace
