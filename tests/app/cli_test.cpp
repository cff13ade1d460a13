// The command line: what each flag sets and the errors for bad values.
#include "app/cli.h"

#include <gtest/gtest.h>

namespace {

using app::DisplayMode;
using app::parse_args;

// The empty vector stands for a launch with no flags. An option nobody gave tests false here,
// while a given zero is a value of its own, as `--frames 0` shows in the next test.
TEST(Cli, DefaultsWithoutArguments) {
  auto r = parse_args(std::vector<std::string>{});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, DisplayMode::window);
  EXPECT_FALSE(r.options.frames);
  EXPECT_FALSE(r.options.seed);
  EXPECT_FALSE(r.options.width);
  EXPECT_TRUE(r.options.screenshot.empty());
}

TEST(Cli, GoodArguments) {
  // Both spellings are mixed on purpose: `--seed=7` carries its value after the equals sign, the
  // other valued flags take the next argument. Flags without a value, such as `--console`, must
  // leave the argument after them alone.
  auto r =
      parse_args({"--headless",   "--frames",        "48",        "--screenshot", "out.png",
                  "--seed=7",     "--size",          "1920x1152", "--day",        "40",
                  "--data-dir",   "/tmp/h",          "--console", "--mute",       "--autoplay",
                  "--dump-state", "--render-sounds", "snd",       "--art-sheet",  "sheet.png"});
  ASSERT_TRUE(r.ok()) << r.error;
  const app::Options& o = r.options;
  EXPECT_EQ(o.mode, DisplayMode::headless);
  EXPECT_EQ(o.frames, 48);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1152);
  EXPECT_EQ(o.day, 40);
  EXPECT_EQ(o.data_dir, "/tmp/h");
  EXPECT_TRUE(o.console && o.mute && o.autoplay && o.dump_state);
  EXPECT_EQ(o.render_sounds, "snd");
  EXPECT_EQ(o.art_sheet, "sheet.png");

  EXPECT_EQ(parse_args({"--fullscreen"}).options.mode, DisplayMode::fullscreen);
  // Repeating one mode is accepted; two different modes are refused, as the `--headless
  // --fullscreen` row in the next test shows.
  EXPECT_EQ(parse_args({"--windowed", "--windowed"}).options.mode, DisplayMode::window);
  EXPECT_TRUE(parse_args({"--help"}).options.help);
  EXPECT_TRUE(parse_args({"--version"}).options.version);
  // Zero is the lowest frame count taken: -1 is refused in the table of bad arguments.
  EXPECT_EQ(parse_args({"--frames", "0"}).options.frames, 0);
  EXPECT_EQ(parse_args({"--autoplay=human"}).options.autoplay_pace, "human");
  EXPECT_EQ(parse_args({"--autoplay=casual"}).options.autoplay_pace, "casual");
  // A bare `--autoplay` leaves the pace empty instead of filling in one of the named paces.
  EXPECT_EQ(parse_args({"--autoplay"}).options.autoplay_pace, "");
  EXPECT_FALSE(parse_args({"--autoplay=lazy"}).error.empty());
  EXPECT_EQ(parse_args({"--shop-policy", "walls"}).options.shop_policy, "walls");
  EXPECT_EQ(parse_args({"--autoplay"}).options.shop_policy, "cheapest");
  EXPECT_FALSE(parse_args({"--shop-policy=guns"}).error.empty());
  // The largest 64-bit unsigned value, 2^64 - 1, must come through whole. The twenty nines in the
  // table below are past it and are refused.
  EXPECT_EQ(parse_args({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
}

TEST(Cli, BadArgumentsSayWhatIsWrong) {
  // "needs" marks a missing value and "wants" one that is present but unusable. So `--frames
  // --headless` counts as missing, since a flag is not swallowed as a value, while `--frames -1`
  // is read as a value and then refused.
  struct Case {
    std::vector<std::string> args;
    // Only this piece is looked for, so the rest of the message can be reworded without touching
    // the table.
    const char* says;  // a piece of the message
  } cases[] = {
      {{"--frames"}, "--frames needs"},
      {{"--frames", "--headless"}, "--frames needs"},
      {{"--frames", "ten"}, "'ten'"},
      {{"--frames", "-1"}, "--frames wants"},
      {{"--frames", "12abc"}, "'12abc'"},
      {{"--seed", "-3"}, "--seed wants"},
      {{"--seed", "99999999999999999999"}, "--seed wants"},
      {{"--day", "0"}, "1 to 40"},
      {{"--day", "41"}, "1 to 40"},
      {{"--size", "800"}, "WIDTHxHEIGHT"},
      {{"--size", "0x480"}, "WIDTHxHEIGHT"},
      {{"--size", "800x-2"}, "WIDTHxHEIGHT"},
      {{"--size", "x"}, "WIDTHxHEIGHT"},
      {{"--screenshot"}, "needs a file name"},
      {{"--screenshot="}, "needs a file name"},
      {{"--data-dir"}, "needs a folder"},
      {{"--headless", "--fullscreen"}, "choose one of"},
      {{"--mute=yes"}, "takes no value"},
      {{"--autoplay=fast"}, "=casual, =human or =skilled"},
      {{"--campaign-report", "r.jsonl"}, "goes with --autoplay"},
      {{"--autoplay", "--day", "3", "--campaign-report", "r.jsonl"}, "without --day"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"file.png"}, "unknown option 'file.png'"},
  };
  for (auto& c : cases) {
    auto r = parse_args(c.args);
    // The arguments put back into one line, so that a failure shows which row it came from.
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_FALSE(r.ok()) << joined;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << joined << "-> " << r.error;
  }
}

TEST(Cli, UsageListsEveryFlag) {
  std::string u = app::usage();
  // A list kept by hand: a new flag is checked only once it is added here. The name may stand
  // anywhere in the usage text.
  for (const char* f :
       {"--windowed", "--fullscreen", "--headless", "--frames", "--screenshot", "--seed", "--size",
        "--art-sheet", "--day", "--data-dir", "--console", "--mute", "--autoplay", "--dump-state",
        "--campaign-report", "--no-shopping", "--render-sounds", "--help", "--version"})
    EXPECT_NE(u.find(f), std::string::npos) << f;
}

}  // namespace
