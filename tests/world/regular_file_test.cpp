// Data files that are not regular files: a FIFO must be refused at once (opening one for
// reading waits for a writer), a folder must be an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/hang_guard.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/temp_dir.h"
#include "world/layout_file.h"

namespace fs = std::filesystem;
using platform_test::TempDir;

namespace {

// Runs `fn` with a FIFO at `path`; false (and the reader freed) when it blocked on it.
template <class Fn>
bool returns_with_fifo(const std::string& path, Fn fn) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return platform_test::returns(fn, [path] {
    // A writer that opens and closes at once gives a blocked reader its end of file.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    return true;
  });
}

}  // namespace

TEST(RegularFiles, AFifoAsTheStoreIsMovedAsideAndTheBackupUsed) {
  TempDir dir;
  {
    platform::Store s(dir.str(), "tank");
    s.set("levelik", 6);
    ASSERT_TRUE(s.flush());
  }
  fs::rename(dir.file("tank"), dir.file("tank.bak"));
  std::shared_ptr<platform::Store> opened;
  ASSERT_TRUE(returns_with_fifo(dir.file("tank"), [&] {
    opened = std::make_shared<platform::Store>(dir.str(), "tank", platform::no_log(),
                                               platform::no_log());
  }));
  EXPECT_EQ(opened->whole("levelik"), 6);
  EXPECT_NE(opened->notice().find("not a regular file"), std::string::npos) << opened->notice();
  EXPECT_FALSE(fs::exists(dir.file("tank")));
}

TEST(RegularFiles, AFifoAsTheSettingsGivesTheDefaults) {
  TempDir dir;
  std::vector<std::string> log;
  platform::Settings got;
  ASSERT_TRUE(returns_with_fifo(dir.file("settings.txt"), [&] {
    got = platform::load_settings(dir.str(), [&](const std::string& s) { log.push_back(s); });
  }));
  EXPECT_EQ(got, platform::Settings::defaults());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("not a regular file"), std::string::npos) << log[0];
  EXPECT_EQ(fs::status(dir.file("settings.txt")).type(), fs::file_type::fifo);  // left alone
}

TEST(RegularFiles, ADayFileThatIsAFifoOrAFolderIsAnError) {
  TempDir dir;
  world::Layout l;
  ASSERT_TRUE(returns_with_fifo(dir.file("day1.txt"),
                                [&] { l = world::read_layout(dir.file("day1.txt")); }));
  ASSERT_EQ(l.errors.size(), 1u);
  EXPECT_EQ(l.errors[0], dir.file("day1.txt") + ":0: cannot be read: it is not a regular file");

  fs::create_directory(dir.file("day2.txt"));
  l = world::read_layout(dir.file("day2.txt"));
  ASSERT_EQ(l.errors.size(), 1u);
  EXPECT_EQ(l.errors[0], dir.file("day2.txt") + ":0: cannot be read: it is a folder, not a file");
}
