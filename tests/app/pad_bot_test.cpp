// The bot on a virtual gamepad, with nothing else in its hands: from the intro through the main
// menu and the shop into day 1, which it wins, then through the shop (buying an upgrade) into
// day 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command.h"

namespace {

using apptest::Outcome;

Outcome run(const std::string& args) {
  // A folder of this process's own: the tests of this file, and other builds' runs of them, go
  // on side by side.
  const std::string data = ::testing::TempDir() + "holdout_pad_bot_" + std::to_string(::getpid());
  std::filesystem::remove_all(data);
  const std::string cmd = "HOLDOUT_DATA_DIR='" + data +
                          "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" HOLDOUT_BINARY "' " +
                          args;
  return apptest::run_command(cmd);
}

// Where `what` first shows in `text` (npos: nowhere).
size_t at(const std::string& text, const std::string& what) {
  return text.find(what);
}

TEST(PadBot, PlaysFromTheMainMenuThroughTheShopIntoDayTwo) {
  Outcome r =
      run("--headless --autoplay=human --autoplay-input=gamepad --seed 4 --frames 1400 "
          "--dump-state");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string& o = r.output;
  const size_t menu = at(o, "A on play_nev"), shop1 = at(o, "A on playko"),
               day1 = at(o, "day 1 begins"), won = at(o, "day 1 won"),
               next = at(o, "A on well_done_nevid"), day2 = at(o, "day 2 begins");
  for (size_t p : {menu, shop1, day1, won, next, day2}) ASSERT_NE(p, std::string::npos) << o;
  EXPECT_LT(menu, shop1);
  EXPECT_LT(shop1, day1);
  EXPECT_LT(day1, won);
  EXPECT_LT(won, next);
  // With day 1's pay it buys an upgrade on the way: the focus walks across the shop.
  const size_t upgrade = o.find("A on ammo_btn", next), shop2 = o.find("A on playko", next);
  EXPECT_LT(next, upgrade);
  EXPECT_LT(upgrade, shop2);
  EXPECT_LT(shop2, day2);
  EXPECT_EQ(at(o, "day 1 lost"), std::string::npos) << o;
  EXPECT_NE(at(o, "\"levelka\":2"), std::string::npos) << o;
}

TEST(PadBot, InputRouteIsCheckedOnTheCommandLine) {
  EXPECT_EQ(run("--headless --autoplay-input=gamepad").status, 2);
  EXPECT_EQ(run("--headless --autoplay --autoplay-input=joystick").status, 2);
}

}  // namespace
