// The screens start a day through the loop the state was given.
#include "meta/scene_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "day/running_day.h"
#include "stage/stage.h"

namespace {

TEST(SceneFlow, AStateWithoutTheDayLoopStartsNoDayAndSaysSo) {
  auto st = stage::Stage::create();
  stage::Library lib;
  base::game_state gs;
  std::vector<std::string> log;
  gs.stage = st.get();
  gs.library = &lib;
  gs.log = [&log](const std::string& m) { log.push_back(m); };
  meta::enter_day_scene(gs);
  EXPECT_EQ(gs.scene_name, "scene_level");
  EXPECT_FALSE(gs.scene);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no day loop"), std::string::npos) << log[0];

  // Given the loop, the same state enters the day scene.
  day::attach_loop(gs);
  gs.days_dir = ::testing::TempDir();  // no layout there: the day starts empty
  meta::enter_day_scene(gs);
  EXPECT_EQ(gs.scene_name, "scene_game");
  ASSERT_TRUE(gs.scene);
  EXPECT_EQ(gs.scene->parent(), st.get());
  gs.stage->off_enter_frame("on_enter_frame");
  gs.the_world.reset();
  st->remove_all_children();
}

}  // namespace
