// The holdout binary run as a user runs it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/art_sheet.h"
#include "app/command.h"
#include "art/library.h"

namespace {

using apptest::Outcome;

Outcome run(const std::string& env, const std::string& args) {
  // Saved data goes to a scratch folder, never the user's own.
  // One folder per test: tests run side by side, and one's saved day must not start another's.
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string cmd = "HOLDOUT_DATA_DIR='" + ::testing::TempDir() + "holdout_data_" + test + "' " +
                    env + " '" + HOLDOUT_BINARY "' " + args;
  return apptest::run_command(cmd);
}

std::string temp(const std::string& name) {
  return ::testing::TempDir() + "holdout_" + name;
}

// Distinct colours in the picture, and its size.
struct Look {
  int w = 0, h = 0;
  size_t colours = 0;
  std::string pixels;
};

Look look(const std::string& path) {
  Look l;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return l;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  l.w = s->w, l.h = s->h;
  std::set<uint32_t> seen;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) seen.insert(row[x]);
    l.pixels.append(reinterpret_cast<char*>(row), size_t(s->w) * 4);
  }
  l.colours = seen.size();
  SDL_FreeSurface(s);
  return l;
}

TEST(Binary, HeadlessScreenshotIsAPictureOfTheStage) {
  std::string out = temp("out.png");
  std::remove(out.c_str());
  Outcome r = run("", "--headless --seed 1 --frames 48 --screenshot '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  Look l = look(out);
  EXPECT_EQ(l.w, 800);
  EXPECT_EQ(l.h, 480);
  EXPECT_GT(l.colours, 200u) << "a blank or flat picture";

  // The same seed gives the same picture.
  std::string again = temp("again.png");
  ASSERT_EQ(run("", "--headless --seed 1 --frames 48 --screenshot '" + again + "'").status, 0);
  EXPECT_TRUE(look(again).pixels == l.pixels);
}

TEST(Binary, ScreenshotSizeFollowsSize) {
  std::string out = temp("big.png");
  Outcome r = run("", "--headless --frames 2 --size 1920x1152 --screenshot '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  Look l = look(out);
  EXPECT_EQ(l.w, 1920);
  EXPECT_EQ(l.h, 1152);
}

TEST(Binary, DayOneIsWonByTheBotAndLostWhenLeftAlone) {
  struct Case {
    const char* flags;
    const char* outcome;
    const char* levelka;
  } cases[] = {{"--autoplay", "\"outcome\":\"won\"", "\"levelka\":2"},
               {"", "\"outcome\":\"lost\"", "\"levelka\":1"}};
  for (const Case& c : cases) {
    Outcome r =
        run("", std::string("--headless --seed 2 --day 1 --frames 4000 --dump-state --data-dir '") +
                    temp("day_data") + "' " + c.flags);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(c.outcome), std::string::npos) << c.flags << ": " << r.output;
    EXPECT_NE(r.output.find(c.levelka), std::string::npos) << c.flags << ": " << r.output;
  }
}

TEST(Binary, ABrokenLayoutLineIsNamedAndTheGameGoesOn) {
  std::string dir = temp("assets");
  std::string days = dir + "/days";
  ASSERT_EQ(std::system(("mkdir -p '" + days + "'").c_str()), 0);
  FILE* f = std::fopen((days + "/day1.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("# a day with one bad line\ntractor 700 300 0 40 20\nvojak1 abc 300 0 10 10\n", f);
  std::fclose(f);
  Outcome r =
      run("HOLDOUT_ASSETS_DIR='" + dir + "'", "--headless --day 1 --frames 24 --dump-state");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("day1.txt:3: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"pocet_vojakov\":0"), std::string::npos) << r.output;
}

TEST(Binary, EveryLaunchPlaysItsOwnGameUnlessSeeded) {
  // The seed a launch chose is the second line of its recording.
  auto seed_of = [](const std::string& extra) {
    const std::string rec = temp("seed_rec.txt");
    run("", "--headless --day 1 --frames 2 --record '" + rec + "' " + extra);
    std::ifstream f(rec);
    std::string magic, seed;
    std::getline(f, magic);
    std::getline(f, seed);
    return seed;
  };
  const std::string a = seed_of(""), b = seed_of("");
  EXPECT_EQ(a.rfind("seed ", 0), 0u) << a;
  EXPECT_NE(a, b) << "two launches played the same game";
  EXPECT_EQ(seed_of("--seed 5"), "seed 5");
  const std::string args = "--headless --day 1 --frames 400 --dump-state --seed 5";
  EXPECT_EQ(run("", args).output, run("", args).output);
}

TEST(Binary, TheBotNeverWritesThePlayersProgress) {
  // No --data-dir and no HOLDOUT_DATA_DIR: the per-user folder under a scratch home.
  const std::string home = temp("bot_home");
  std::string env = "env -u HOLDOUT_DATA_DIR HOME='" + home + "' XDG_DATA_HOME='" + home + "'";
  auto r = run(env, "--headless --day 1 --autoplay --seed 3 --frames 3000 --dump-state");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("\"outcome\":\"won\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("in memory only"), std::string::npos) << r.output;
  std::error_code ec;
  for (auto& f : std::filesystem::recursive_directory_iterator(home, ec))
    EXPECT_EQ(f.path().filename().string().rfind("tank", 0), std::string::npos)
        << "the bot's win was saved: " << f.path();
}

TEST(Binary, BadFlagFailsWithAMessage) {
  Outcome r = run("", "--frames many");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("'many'"), std::string::npos) << r.output;
}

TEST(Binary, WithoutADisplayItPointsToHeadless) {
  // Asked for X11 by name, and left to SDL's own choice (which falls back to drawing nowhere).
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
    SCOPED_TRACE(env);
    Outcome r = run(env, "--frames 1");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  }
}

// A real window on a virtual X display: the run ends cleanly, which in the sanitizer build
// means the leak check at exit finds nothing that is not suppressed.
TEST(Binary, ARealWindowRunsAndEndsCleanly) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  std::string dpy = temp("xvfb_display"), pid = temp("xvfb_pid");
  std::remove(dpy.c_str());
  std::string start = "Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>'" + dpy +
                      "' >/dev/null 2>&1 & echo $! >'" + pid + "'";
  ASSERT_EQ(std::system(start.c_str()), 0);
  std::string display;
  for (int i = 0; i < 200 && display.empty(); ++i) {
    SDL_Delay(50);
    FILE* f = std::fopen(dpy.c_str(), "r");
    int n = -1;
    if (f && std::fscanf(f, "%d", &n) == 1) display = ":" + std::to_string(n);
    if (f) std::fclose(f);
  }
  if (!display.empty()) {
    Outcome r = run("env -u SDL_VIDEODRIVER DISPLAY=" + display, "--windowed --frames 30");
    EXPECT_EQ(r.status, 0) << r.output;
  }
  std::system(("kill $(cat '" + pid + "') 2>/dev/null").c_str());
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
}

TEST(ArtSheet, EverySymbolGetsACell) {
  // The demo's symbols: one still picture per cell, animated ones as a strip of frames.
  stage::Library lib;
  art::define_demo(lib);
  std::string out = temp("sheet.png"), err;
  ASSERT_TRUE(app::write_art_sheet(lib, out, &err)) << err;
  Look l = look(out);
  EXPECT_EQ(l.w, 1280);
  // In name order: backdrop (its row ends where the burst's strip starts), burst, button, the
  // four stills cloud to title in one row, walker, wind pump: six rows of 150 under the title.
  EXPECT_EQ(l.h, 44 + 6 * 150 + 8);
  EXPECT_GT(l.colours, 200u);
}

TEST(Binary, HelpAndVersion) {
  Outcome h = run("", "--help");
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.output.find("--headless"), std::string::npos);
  Outcome v = run("", "--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.output.rfind("holdout ", 0), 0u) << v.output;
}

}  // namespace
