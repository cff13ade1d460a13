// The debug console, the settings file, page opening, and the bundle the shell makes.
#include "platform/services.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/data_dir.h"
#include "stage/stage.h"
#include "stage/text_field.h"
#include "temp_dir.h"

using platform::Console;
using platform::Settings;
using platform_test::TempDir;

namespace {

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text
// can be read back straight away.
void write(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

}  // namespace

// Covers both kinds of console: one that is off keeps its messages for has_logged() but makes no
// field, while one that is on puts a text field on the stage.
TEST(Console, OffShowsNothingOnAppendsAndAClickEmptiesIt) {
  auto stage = stage::Stage::create();
  Console off;
  off.attach(stage);
  off.log("Preoading interstitial..");
  EXPECT_EQ(off.field(), nullptr);
  EXPECT_EQ(stage->num_children(), 0);
  EXPECT_TRUE(off.has_logged("Preoading"));  // kept for tests, not shown

  Console on(true);
  on.attach(stage);
  stage->add_child(stage::DisplayObject::make("scene"));
  on.log("toto je levelka:5");
  on.log("Screen   Presented.");
  auto field = on.field();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->name(), "log_txt");
  EXPECT_DOUBLE_EQ(field->alpha(), 0.8);
  // Runs of spaces shrink to one, and each message ends with a line break.
  EXPECT_EQ(on.text(), "toto je levelka:5\nScreen Presented.\n");
  auto* text = field->child("text")->as_text();
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(text->style().size, 14);
  EXPECT_EQ(text->style().color, 0xFFFFFFu);
  // At (0, 0), on top, and sized to its text from the top left.
  EXPECT_EQ(stage->child_index(field.get()), stage->num_children() - 1);
  auto b = field->stage_bounds();
  EXPECT_NEAR(b.x, 0, 1e-9);
  EXPECT_NEAR(b.y, 0, 1e-9);
  EXPECT_GT(b.w, 50);
  // Two lines at size 14 take up more than 28 in height.
  EXPECT_GT(b.h, 28);
  // Something added later goes under it at the next message.
  stage->add_child(stage::DisplayObject::make("panel"));
  on.log("Screen Dismissed.");
  EXPECT_EQ(stage->child_index(field.get()), stage->num_children() - 1);

  // (10, 10) lies inside the field, which starts at (0, 0) and is more than 50 wide and 28 high.
  // The click clears the text but leaves the field in use, so the next message starts afresh.
  stage->pointer_down(10, 10);
  stage->pointer_up(10, 10);
  EXPECT_EQ(on.text(), "");
  on.log("exitujem");
  EXPECT_EQ(on.text(), "exitujem\n");
}

TEST(Settings, ReadsTheFileOrFallsBackToTheDefaults) {
  TempDir dir;
  std::vector<std::string> log;
  auto sink = [&](const std::string& s) { log.push_back(s); };
  // No file: the defaults, written out to be edited.
  EXPECT_EQ(platform::load_settings(dir.str(), sink), Settings::defaults());
  EXPECT_TRUE(std::filesystem::exists(dir.file("settings.txt")));
  EXPECT_TRUE(log.empty());

  write(dir.file("settings.txt"),
        "# mine\nicon_url = file:///srv/icon.png\n\nad_unit_id=ca-app-pub-123/456\n");
  // Comment lines and blank lines are skipped, and spaces around the "=" make no difference.
  Settings s = platform::load_settings(dir.str(), sink);
  EXPECT_EQ(s.icon_url, "file:///srv/icon.png");
  EXPECT_EQ(s.ad_unit_id, "ca-app-pub-123/456");
  EXPECT_EQ(s.page_url, Settings::defaults().page_url);  // left out: its default
  EXPECT_TRUE(log.empty());

  // Each text breaks one rule and must give the defaults in full plus a single complaint. In the
  // doubled ad_unit_id case even the first value, a, is not kept.
  const char* bad[] = {
      "icon_url https://x/icon.png\n",    // no "="
      "colour = red\n",                   // unknown
      "page_url = file:///etc/passwd\n",  // not a web page
      "page_url = javascript:alert(1)\n",
      "icon_url = ftp://x/icon.png\n",
      "ad_unit_id = a\nad_unit_id = b\n",  // twice
      "ad_unit_id =\n",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    log.clear();
    write(dir.file("settings.txt"), text);
    EXPECT_EQ(platform::load_settings(dir.str(), sink), Settings::defaults());
    // Asserted, because the next line reads log[0]. The complaint has to say which line of the
    // file is at fault.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("line "), std::string::npos) << log[0];
  }
}

// The defaults are written as the saved data is: on a disk that fills up part-way through the
// write (a file size limit stands in for it), no half-written settings file is left behind.
TEST(Settings, AWriteCutShortLeavesNoTornFile) {
  TempDir dir;
  // The size limit applies to a whole process, so it is set in a forked child and the test runner
  // keeps its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
    // The soft and hard limits are both 16 bytes, so no write can take a file beyond that length.
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    platform::load_settings(dir.str());
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must have ended through _exit and not by a signal; otherwise the files it left would
  // say nothing about a failed write.
  ASSERT_TRUE(WIFEXITED(status));
  // Having no file at all is as good as having a whole one; only something in between fails.
  if (std::filesystem::exists(dir.file("settings.txt"))) {
    std::ifstream f(dir.file("settings.txt"));
    const std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(text, platform::format_settings(Settings::defaults()));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
}

TEST(PageOpener, OnlyWebAddressesReachTheSystem) {
  std::vector<std::string> opened, log;
  // The second function stands in for the system's opener: it records the address and reports
  // success, so no browser starts.
  platform::PageOpener pages([&](const std::string& s) { log.push_back(s); },
                             [&](const std::string& url, std::string*) {
                               opened.push_back(url);
                               return true;
                             });
  EXPECT_TRUE(pages.open("https://www.example.org/holdout/"));
  EXPECT_TRUE(pages.open("HTTP://example.org"));
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "https://",
                          "https://a b", "https://x\n--flag", "", "example.org"}) {
    EXPECT_FALSE(pages.open(url)) << url;
  }
  // Only the two good addresses reached the opener, and each of the eight refusals left one
  // message.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(log.size(), 8u);
}

TEST(Services, AStoreFolderThatCannotBeWrittenAndNoSoundStillRun) {
  TempDir dir;
  // A regular file where a parent folder is expected: no folder can be made beneath it, even by a
  // user with full rights.
  write(dir.file("blocker"), "x");
  platform::ServicesOptions opt;
  opt.data_dir = dir.file("blocker") + "/holdout";
  opt.mute = true;
  opt.console = true;
  auto s = platform::Services::create(std::move(opt));
  EXPECT_TRUE(s->audio->silent());
  EXPECT_FALSE(s->tank->has_data());
  s->tank->set("levelik", 1);
  // set() changes the value in memory and flush() writes it out, so a failed flush is reported but
  // the value can still be read.
  EXPECT_FALSE(s->tank->flush());
  EXPECT_EQ(s->tank->whole("levelik"), 1);
  EXPECT_TRUE(s->console.has_logged("cannot be made"));
  EXPECT_TRUE(s->console.has_logged("not written"));
  EXPECT_NE(s->console.field(), nullptr);  // and it shows, as --console asked
  EXPECT_EQ(s->settings, Settings::defaults());
  // Even when silent, play() returns a channel that can be asked about its state; it is simply not
  // playing.
  auto ch = s->audio->play("melodia1");
  EXPECT_FALSE(ch->playing());
  s->poll();
}

TEST(Services, TheStoreAndSettingsLiveInTheDataFolder) {
  TempDir dir;
  {
    // The block destroys the first Services before the second opens the same folder, so the 9 read
    // back has to come from the stored file.
    platform::ServicesOptions opt;
    opt.data_dir = dir.str();
    opt.mute = true;
    auto s = platform::Services::create(std::move(opt));
    EXPECT_EQ(s->tank->path(), dir.file("tank"));
    s->tank->set("levelik", 9);
    EXPECT_TRUE(s->tank->flush());
    EXPECT_TRUE(s->interstitial != nullptr);
  }
  platform::ServicesOptions opt;
  opt.data_dir = dir.str();
  opt.mute = true;
  auto again = platform::Services::create(std::move(opt));
  EXPECT_EQ(again->tank->whole("levelik"), 9);
  EXPECT_TRUE(std::filesystem::exists(dir.file("settings.txt")));
}

TEST(DataDir, TheCommandLineWinsOverTheEnvironment) {
  TempDir dir;
  std::string from_env = dir.file("env"), from_flag = dir.file("flag");
  ::setenv("HOLDOUT_DATA_DIR", from_env.c_str(), 1);
  // The variable is set during both calls: a folder given by flag wins over it, and an empty flag
  // falls back to it. The slash at the end of the flag is dropped from the result.
  EXPECT_EQ(platform::resolve_data_dir(from_flag + "/"), from_flag);
  EXPECT_EQ(platform::resolve_data_dir(""), from_env);
  ::unsetenv("HOLDOUT_DATA_DIR");
  EXPECT_TRUE(std::filesystem::is_directory(from_env));  // made when missing
  EXPECT_TRUE(std::filesystem::is_directory(from_flag));
}
