// The packages a Linux desktop expects: the AppStream entry validates and speaks of this
// version, and the Debian package CPack builds holds the game where Debian keeps games and
// passes lintian without an error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command.h"

namespace {

namespace fs = std::filesystem;

using apptest::Outcome;

Outcome sh(const std::string& cmd) {
  return apptest::run_command(cmd);
}

const fs::path kMetainfo =
    fs::path(HOLDOUT_SOURCE_DIR) / "share/metainfo/net.holdout.holdout.metainfo.xml";

// A file that cannot be opened gives an empty string rather than an error, so a missing entry
// shows up as failed searches in the caller.
std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Package, AppStreamEntryValidatesAndNamesThisRelease) {
  Outcome v = sh("appstreamcli validate --no-net --pedantic '" + kMetainfo.string() + "'");
  EXPECT_EQ(v.status, 0) << v.output;
  const std::string xml = read(kMetainfo);
  // The closing quote is part of the search text: for version 1.2 it looks for version="1.2",
  // which an entry for 1.2.1 does not satisfy.
  EXPECT_NE(xml.find("<release version=\"" HOLDOUT_VERSION "\""), std::string::npos)
      << "a new version needs its release entry";
  // It launches the menu entry that is installed.
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">holdout.desktop</launchable>"),
            std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(fs::path(HOLDOUT_SOURCE_DIR) / "assets/desktop/holdout.desktop"));
  EXPECT_NE(xml.find("<content_rating type=\"oars-1.1\">"), std::string::npos);
}

TEST(Package, DebianPackageHoldsTheGameAndPassesLintian) {
  const fs::path out = fs::path(::testing::TempDir()) / "holdout_deb";
  // Emptied first, so a package left by an earlier run cannot stand in for one that cpack did not
  // build this time.
  fs::remove_all(out);
  fs::create_directories(out);
  // cpack reads its configuration from the current folder, hence the cd; -B sends the package to
  // the emptied folder instead of the build tree.
  Outcome pack = sh("cd '" HOLDOUT_BUILD_DIR "' && cpack -G DEB -B '" + out.string() + "'");
  ASSERT_EQ(pack.status, 0) << pack.output;
  // The name carries both version and architecture, so a package built for anything but amd64
  // stops the test here.
  const fs::path deb = out / ("holdout_" HOLDOUT_VERSION "_amd64.deb");
  ASSERT_TRUE(fs::is_regular_file(deb)) << pack.output;
  // The listing gives paths relative to the package root, which is why each expected path starts
  // with "./".
  Outcome files = sh("dpkg-deb -c '" + deb.string() + "'");
  for (const char* f :
       {"./usr/games/holdout", "./usr/share/holdout/days/day40.txt",
        "./usr/share/applications/holdout.desktop",
        "./usr/share/metainfo/net.holdout.holdout.metainfo.xml",
        "./usr/share/icons/hicolor/256x256/apps/holdout.png", "./usr/share/man/man6/holdout.6.gz",
        "./usr/share/doc/holdout/copyright", "./usr/share/doc/holdout/changelog.gz"})
    EXPECT_NE(files.output.find(f), std::string::npos) << f << "\n" << files.output;
  EXPECT_EQ(files.output.find("./usr/bin/"), std::string::npos) << "a game lives in /usr/games";
  Outcome lint = sh("lintian '" + deb.string() + "'");
  // Only lines tagged as errors count; warnings, tagged "W: ", do not fail the test.
  EXPECT_EQ(lint.output.find("E: "), std::string::npos) << lint.output;
  // A failed ASSERT returns before this and leaves the folder in place until the next run clears
  // it.
  fs::remove_all(out);
}

}  // namespace
