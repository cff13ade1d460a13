// The screens start a day by calling it, and follow what it raises on the way out.
#include "meta/scene_flow.h"

#include <gtest/gtest.h>

#include "base/game_state.h"
#include "day/day_scene.h"
#include "day/outcome.h"
#include "stage/stage.h"

namespace {

TEST(SceneFlow, ADayPastTheLastRaisesNoDayLeftAndTheFollowedFlowGoesBackToTheMenus) {
  auto st = stage::Stage::create();
  stage::Library lib;
  base::game_state gs;
  gs.stage = st.get();
  gs.library = &lib;
  gs.log = [](const std::string&) {};
  gs.days_dir = ::testing::TempDir();  // no layout there: a day starts empty

  // Unfollowed, the day only says so: no scene is left behind.
  int raised = 0;
  gs.flow.listen(base::FlowEvent::no_day_left, "count", [&raised] { ++raised; });
  gs.levelka = 41;
  day::enter_day_scene(gs);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(gs.scene);
  EXPECT_EQ(gs.levelka, 30);

  // Followed, the same end enters the menu scene.
  gs.levelka = 41;
  meta::follow_day(gs);
  day::enter_day_scene(gs);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(gs.scene_name, "scene_level");
  EXPECT_TRUE(meta::menu_scene(gs));

  // A day that exists is entered, with its loop on the stage.
  gs.levelka = 3;
  day::enter_day_scene(gs);
  EXPECT_EQ(gs.scene_name, "scene_game");
  ASSERT_TRUE(gs.scene);
  EXPECT_EQ(gs.scene->parent(), st.get());
  EXPECT_FALSE(meta::menu_scene(gs));
  day::leave_day(gs);
  EXPECT_FALSE(gs.scene);
  st->remove_all_children();
}

}  // namespace
