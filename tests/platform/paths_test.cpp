// What is at a path, making one folder, and finding the SoundFont: the file-system questions
// the game asks outside its data files.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/soundfont.h"
#include "temp_dir.h"

namespace {

// The size question answers -1 for whatever is not a regular file: a folder, a missing path and an
// empty one alike.
TEST(Paths, TellFoldersFilesAndNothingApart) {
  platform_test::TempDir dir;
  std::ofstream(dir.file("five")) << "12345";
  EXPECT_TRUE(platform::is_dir(dir.str()));
  EXPECT_FALSE(platform::is_dir(dir.file("five")));
  EXPECT_FALSE(platform::is_dir(dir.file("none")));
  EXPECT_EQ(platform::regular_file_size(dir.file("five")), 5);
  EXPECT_EQ(platform::regular_file_size(dir.str()), -1);
  EXPECT_EQ(platform::regular_file_size(dir.file("none")), -1);
  EXPECT_EQ(platform::regular_file_size(""), -1);
}

TEST(Paths, MakeDirMakesOneFolderAndAcceptsWhatIsThere) {
  platform_test::TempDir dir;
  std::string why;
  EXPECT_TRUE(platform::make_dir(dir.file("a"), &why));
  EXPECT_TRUE(platform::is_dir(dir.file("a")));
  EXPECT_TRUE(platform::make_dir(dir.file("a"), &why));  // already there
  // Both successful calls were given the same string, so this covers the folder just made and the
  // one found in place.
  EXPECT_TRUE(why.empty());
  // Not its parents: the reason is the system's.
  EXPECT_FALSE(platform::make_dir(dir.file("b/c"), &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(platform::is_dir(dir.file("b")));
}

TEST(SoundFont, TheEnvironmentNamesOneOnlyWhenItIsAFile) {
  platform_test::TempDir dir;
  std::ofstream(dir.file("mine.sf2")) << "x";
  // A null pointer tells an unset variable from an empty one. The value is copied because later
  // setenv calls may invalidate what getenv returned; after that the pointer is only tested for
  // null.
  const char* before = getenv("HOLDOUT_SOUNDFONT");
  std::string saved = before ? before : "";
  unsetenv("HOLDOUT_SOUNDFONT");
  // With the variable unset this is the machine's own answer, and a bad value must lead back to
  // it.
  const std::string system = platform::find_soundfont();
  setenv("HOLDOUT_SOUNDFONT", dir.file("mine.sf2").c_str(), 1);
  EXPECT_EQ(platform::find_soundfont(), dir.file("mine.sf2"));
  // A missing file and an existing folder: neither may be handed back as a SoundFont. These checks
  // carry on after a failure, so the variable is restored below either way.
  for (const std::string& bad : {dir.file("none.sf2"), dir.str()}) {
    setenv("HOLDOUT_SOUNDFONT", bad.c_str(), 1);
    EXPECT_EQ(platform::find_soundfont(), system) << bad;
  }
  if (before)
    setenv("HOLDOUT_SOUNDFONT", saved.c_str(), 1);
  else
    unsetenv("HOLDOUT_SOUNDFONT");
}

}  // namespace
