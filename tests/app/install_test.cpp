// The game installed as a desktop game: `cmake --install` into a fresh prefix, then the
// installed binary run from elsewhere, with nothing in its environment pointing at the source.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command.h"

namespace {

namespace fs = std::filesystem;

using apptest::Outcome;

Outcome sh(const std::string& cmd) {
  return apptest::run_command(cmd);
}

std::string q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Each test installs into a prefix of its own (tests may run side by side).
struct Installed {
  fs::path root;
  fs::path prefix = root / "prefix";
  fs::path elsewhere = root / "elsewhere";
  Outcome install;
  explicit Installed(const std::string& name)
      : root(fs::path(::testing::TempDir()) / ("holdout_install_" + name)) {
    fs::remove_all(root);
    fs::create_directories(elsewhere);
    install =
        sh(q(HOLDOUT_CMAKE) + " --install " + q(HOLDOUT_BUILD_DIR) + " --prefix " + q(prefix));
  }
  // The installed binary, started from another folder, without the variables that point the
  // game at layouts or saves elsewhere (saves go to a scratch folder).
  Outcome run(const std::string& args) const {
    return sh("cd " + q(elsewhere) + " && env -u HOLDOUT_ASSETS_DIR HOLDOUT_DATA_DIR=" +
              q(root / "data") + " " + q(prefix / "bin/holdout") + " " + args);
  }
};

TEST(Install, PutsTheGameItsLayoutsEntryAndIconInTheUsualPlaces) {
  Installed in("places");
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  EXPECT_TRUE(fs::is_regular_file(in.prefix / "bin/holdout"));
  for (int day : {1, 40})
    EXPECT_TRUE(
        fs::is_regular_file(in.prefix / ("share/holdout/days/day" + std::to_string(day) + ".txt")));
  const fs::path entry = in.prefix / "share/applications/holdout.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  Outcome valid = sh("desktop-file-validate " + q(entry));
  EXPECT_EQ(valid.status, 0) << valid.output;
  EXPECT_EQ(valid.output, "") << "no warnings either";

  const fs::path icon = in.prefix / "share/icons/hicolor/256x256/apps/holdout.png";
  SDL_Surface* s = IMG_Load(icon.c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 256);
  EXPECT_EQ(s->h, 256);
  SDL_FreeSurface(s);
}

TEST(Install, InstalledGamePlaysDayOneFromItsOwnLayouts) {
  Installed in("plays");
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  Outcome day = in.run("--headless --day 1 --seed 3 --frames 30 --dump-state");
  ASSERT_EQ(day.status, 0) << day.output;
  EXPECT_NE(day.output.find("\"levelka\":1"), std::string::npos) << day.output;
  EXPECT_EQ(day.output.find("\"pocet_vojakov\":0"), std::string::npos) << "day 1 has enemies";

  // The layouts it read are the installed ones: a fault put into the installed copy is told
  // with that file's place.
  std::ofstream(in.prefix / "share/holdout/days/day1.txt", std::ios::app) << "not a piece\n";
  Outcome broken = in.run("--headless --day 1 --frames 5");
  EXPECT_NE(broken.output.find((in.prefix / "share/holdout/days/day1.txt").string()),
            std::string::npos)
      << broken.output;

  Outcome version = in.run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "holdout " HOLDOUT_VERSION "\n") << "the project's one version";
}

}  // namespace
