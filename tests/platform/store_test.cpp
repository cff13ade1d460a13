#include "platform/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;
using platform::Store;
using platform_test::TempDir;

namespace {

std::string read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

struct Lines {
  std::vector<std::string> lines;
  platform::Log log() {
    return [this](const std::string& s) { lines.push_back(s); };
  }
};

std::vector<std::string> corrupt_copies(const TempDir& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir.str())) {
    if (e.path().filename().string().rfind("tank.corrupt-", 0) == 0)
      out.push_back(e.path().string());
  }
  return out;
}

const std::string kTricky = std::string("a \"quoted\" \\ back\nnew line\r\t tab \x01\x7f end ") +
                            "\xC5\xBEivot" + "\" trailing";

}  // namespace

TEST(Store, EveryTypeSurvivesAFlushAndKeepsItsKind) {
  TempDir dir;
  {
    Store s(dir.str(), "tank");
    EXPECT_FALSE(s.has_data());
    s.set("levelik", 12);
    s.set("big", int64_t{9007199254740993});  // 2^53 + 1: not exact as a double
    s.set("negative", -7);
    s.set("whole_looking_real", 3.0);
    s.set("real", 0.1 + 0.2);
    s.set("w2_kupene", true);
    s.set("l1_kupene", false);
    s.set("kvalita", "low");
    s.set("tricky", kTricky);
    s.set("", "empty key");
    s.set("key with \"quote\"\nand line", std::string());
    ASSERT_TRUE(s.flush());
  }
  Store back(dir.str(), "tank");
  ASSERT_TRUE(back.has_data());
  EXPECT_EQ(back.values().size(), 11u);
  EXPECT_EQ(std::get<int64_t>(*back.raw("levelik")), 12);
  EXPECT_EQ(std::get<int64_t>(*back.raw("big")), 9007199254740993);
  EXPECT_EQ(back.whole("negative"), -7);
  // A real number that happens to be whole stays real; a whole number stays whole.
  EXPECT_TRUE(std::holds_alternative<double>(*back.raw("whole_looking_real")));
  EXPECT_EQ(std::get<double>(*back.raw("real")), 0.1 + 0.2);
  EXPECT_EQ(std::get<bool>(*back.raw("w2_kupene")), true);
  EXPECT_EQ(std::get<bool>(*back.raw("l1_kupene")), false);
  EXPECT_EQ(back.text("kvalita"), "low");
  EXPECT_EQ(back.text("tricky"), kTricky);
  EXPECT_EQ(back.text(""), "empty key");
  EXPECT_TRUE(back.has("key with \"quote\"\nand line"));
  // Reading across kinds.
  EXPECT_EQ(back.num("w2_kupene"), 1);
  EXPECT_EQ(back.whole("real"), 0);
  EXPECT_EQ(back.num("kvalita", -1), -1);
  EXPECT_EQ(back.whole("absent", 5), 5);
  EXPECT_TRUE(corrupt_copies(dir).empty());
}

TEST(Store, FirstRunIsEmptyAndWritesNothingUntilFlushed) {
  TempDir dir;
  Store s(dir.str(), "tank");
  EXPECT_FALSE(s.has_data());
  EXPECT_FALSE(fs::exists(dir.file("tank")));
  s.set("levelik", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(fs::exists(dir.file("tank")));
  EXPECT_FALSE(fs::exists(dir.file("tank.tmp")));
}

TEST(Store, KeepsThePreviousGoodCopy) {
  TempDir dir;
  Store s(dir.str(), "tank");
  s.set("levelik", 1);
  ASSERT_TRUE(s.flush());
  std::string first = read(dir.file("tank"));
  s.set("levelik", 2);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(read(dir.file("tank.bak")), first);
  EXPECT_EQ(Store(dir.str(), "tank").whole("levelik"), 2);
}

// Every way a file can be unusable: it is moved aside untouched, the store opens empty, and
// the log says why.
TEST(Store, AnUnusableFileIsMovedAsideAndTheStoreOpensEmpty) {
  TempDir good_dir;
  Store good(good_dir.str(), "tank");
  good.set("levelik", 7);
  good.set("kvalita", "high");
  ASSERT_TRUE(good.flush());
  std::string valid = read(good_dir.file("tank"));
  std::string flipped = valid;
  flipped[flipped.find("7")] = '8';

  struct Case {
    const char* name;
    std::string content;
    const char* why;
  } cases[] = {
      {"empty", "", "empty"},
      {"cut in half", valid.substr(0, valid.size() / 2), "cut short"},
      {"last byte lost", valid.substr(0, valid.size() - 1), "cut short"},
      {"one digit changed", flipped, "damaged"},
      {"not ours", "\x89PNG garbage \x00\x01\x02", "not a saved-data file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write(dir.file("tank"), c.content);
    Lines log;
    Store s(dir.str(), "tank", log.log());
    EXPECT_FALSE(s.has_data());
    EXPECT_FALSE(fs::exists(dir.file("tank")));
    auto aside = corrupt_copies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(s.moved_aside(), aside[0]);
    EXPECT_EQ(read(aside[0]), c.content);  // never silently lost
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(aside[0]), std::string::npos);
    // The game goes on as on a first run, and its next flush is a good file.
    s.set("levelik", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(Store(dir.str(), "tank").whole("levelik"), 1);
  }
}

TEST(Store, EveryTruncationOfAGoodFileIsRejected) {
  Store mem;
  mem.set("levelik", 12);
  mem.set("kvalita", "mid\"dle");
  mem.set("efekty", 1.5);
  mem.set("w2_kupene", true);
  std::string text = platform::encode_store(mem.values());
  for (size_t n = 0; n < text.size(); ++n) {
    std::string why;
    EXPECT_FALSE(platform::decode_store(text.substr(0, n), &why)) << "kept " << n << " bytes";
  }
  EXPECT_TRUE(platform::decode_store(text, nullptr));
}

TEST(Store, AFolderInPlaceOfTheFileIsMovedAside) {
  TempDir dir;
  fs::create_directory(dir.file("tank"));
  Lines log;
  Store s(dir.str(), "tank", log.log());
  EXPECT_FALSE(s.has_data());
  EXPECT_EQ(corrupt_copies(dir).size(), 1u);
  s.set("levelik", 3);
  EXPECT_TRUE(s.flush());
}

TEST(Store, AFlushStoppedBeforeTheRenameLeavesThePreviousContent) {
  using Step = Store::FlushStep;
  for (Step stop_at : {Step::wrote_temp, Step::kept_backup}) {
    TempDir dir;
    {
      Store s(dir.str(), "tank");
      s.set("levelik", 5);
      s.set("peniaze", 1200);
      ASSERT_TRUE(s.flush());
    }
    std::string before = read(dir.file("tank"));
    {
      Store s(dir.str(), "tank");
      s.set("levelik", 6);
      s.erase("peniaze");
      s.set_fault_hook([&](Step step) { return step != stop_at; });
      EXPECT_FALSE(s.flush());
      EXPECT_EQ(s.whole("levelik"), 6);  // memory keeps the new values
    }
    EXPECT_EQ(read(dir.file("tank")), before);
    Store reopened(dir.str(), "tank");
    EXPECT_EQ(reopened.whole("levelik"), 5);
    EXPECT_EQ(reopened.whole("peniaze"), 1200);
    EXPECT_TRUE(corrupt_copies(dir).empty());
    // The leftover temp file does not stop the next flush.
    reopened.set("levelik", 7);
    EXPECT_TRUE(reopened.flush());
    EXPECT_EQ(Store(dir.str(), "tank").whole("levelik"), 7);
  }
}

TEST(Store, AFolderThatCannotBeWrittenKeepsTheValuesInMemory) {
  TempDir dir;
  write(dir.file("plain_file"), "x");
  // A folder below a plain file can never be made, not even by root.
  std::string unwritable = dir.file("plain_file") + "/data";
  Lines log;
  Store s(unwritable, "tank", log.log());
  EXPECT_FALSE(s.has_data());
  s.set("levelik", 4);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.whole("levelik"), 4);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().find("not written"), std::string::npos) << log.lines.back();
}

TEST(Store, InMemoryStoreFlushesTrivially) {
  Store s;
  EXPECT_TRUE(s.in_memory());
  s.set("levelik", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(s.has_data());
}

namespace {

// A store in `dir` holding `day` as levelik, flushed twice so that tank.bak exists too.
std::string good_store(const TempDir& dir, int day) {
  Store s(dir.str(), "tank");
  s.set("levelik", day - 1);
  EXPECT_TRUE(s.flush());
  s.set("levelik", day);
  s.set("peniaze", 100 * day);
  EXPECT_TRUE(s.flush());
  return read(dir.file("tank"));
}

}  // namespace

TEST(Store, ADamagedFileGoesBackToTheLastGoodCopy) {
  TempDir dir;
  good_store(dir, 9);
  // The backup holds levelik 8.
  std::string bak = read(dir.file("tank.bak"));
  write(dir.file("tank"), "holdout-store 1\ni \"levelik\" 9\n");  // cut short
  Lines log, warn;
  Store s(dir.str(), "tank", log.log(), warn.log());
  EXPECT_EQ(s.whole("levelik"), 8);
  EXPECT_EQ(corrupt_copies(dir).size(), 1u);
  ASSERT_EQ(warn.lines.size(), 1u);
  EXPECT_EQ(log.lines, warn.lines);
  EXPECT_NE(warn.lines[0].find("tank.bak"), std::string::npos) << warn.lines[0];
  EXPECT_EQ(s.take_notice(), warn.lines[0]);
  EXPECT_EQ(s.take_notice(), "");
  // Playing on: the copy it came back to stays the backup until a new file is in place.
  s.set("levelik", 10);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(read(dir.file("tank.bak")), bak);
  EXPECT_EQ(Store(dir.str(), "tank").whole("levelik"), 10);
}

// However the store came to start empty, the first-run writes (two flushes) must not push a
// good backup out.
TEST(Store, AFreshStartNeverReplacesAGoodBackup) {
  struct Case {
    const char* name;
    std::string tank;  // "" for no file at all
    std::string bak;
  } cases[] = {
      {"tank and backup both damaged", "garbage", "more garbage"},
      {"tank gone, backup good", "", "good"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    good_store(dir, 5);
    std::string bak = c.bak == "good" ? read(dir.file("tank.bak")) : c.bak;
    write(dir.file("tank.bak"), bak);
    if (c.tank.empty())
      fs::remove(dir.file("tank"));
    else
      write(dir.file("tank"), c.tank);
    Lines warn;
    {
      Store s(dir.str(), "tank", platform::no_log(), warn.log());
      EXPECT_FALSE(s.has_data());
      s.set("levelik", 1);
      ASSERT_TRUE(s.flush());
      s.set("peniaze", 0);
      ASSERT_TRUE(s.flush());
      ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(read(dir.file("tank.bak")), bak);
    EXPECT_EQ(Store(dir.str(), "tank").whole("levelik"), 1);
    EXPECT_EQ(warn.lines.size(), c.tank.empty() ? 0u : 1u);
  }
}

TEST(Store, AFailedSaveIsToldOnceAndRetriedAtTheNextWrite) {
  TempDir dir;
  write(dir.file("blocked"), "x");
  std::string data = dir.file("blocked") + "/data";  // cannot be made while "blocked" is a file
  Lines warn;
  Store s(data, "tank", platform::no_log(), warn.log());
  s.set("levelik", 2);
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(s.unsaved());
  s.set("levelik", 3);
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(warn.lines.size(), 1u);
  EXPECT_EQ(warn.lines[0].rfind("Progress could not be saved: ", 0), 0u) << warn.lines[0];
  EXPECT_EQ(s.take_notice(), warn.lines[0]);
  EXPECT_EQ(s.take_notice(), "");

  // The folder can be made again: the next write moment saves everything held in memory.
  fs::remove(dir.file("blocked"));
  fs::create_directory(dir.file("blocked"));
  EXPECT_TRUE(s.flush());
  EXPECT_FALSE(s.unsaved());
  EXPECT_EQ(Store(data, "tank").whole("levelik"), 3);

  // A new failure after a success is a new story, told again.
  fs::remove_all(dir.file("blocked"));
  write(dir.file("blocked"), "x");
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(warn.lines.size(), 2u);
}

TEST(Store, WritesInABatchAreOneFileWrite) {
  TempDir dir;
  Store s(dir.str(), "tank");
  s.set("levelik", 1);
  s.set("peniaze", 0);
  ASSERT_TRUE(s.flush());
  int writes = 0;
  s.set_fault_hook([&](Store::FlushStep step) {
    writes += step == Store::FlushStep::wrote_temp;
    return true;
  });
  {
    Store::Batch won_day(s);
    s.set("peniaze", 640);
    s.flush();
    {
      Store::Batch inner(s);
      s.set("levelik", 2);
      s.flush();
    }
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Store(dir.str(), "tank").whole("peniaze"), 0);  // nothing half written
  }
  EXPECT_EQ(writes, 1);
  Store back(dir.str(), "tank");
  EXPECT_EQ(back.whole("peniaze"), 640);
  EXPECT_EQ(back.whole("levelik"), 2);
  // A batch with no flush asked for writes nothing.
  { Store::Batch idle(s); }
  EXPECT_EQ(writes, 1);
}

namespace {

// Switches LC_NUMERIC to a locale with a decimal comma for its lifetime, building one with
// localedef in a scratch folder when the system has none installed.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name)) return;
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + dir_.file("de_DE.UTF-8") + "' 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) {
      ::setenv("LOCPATH", dir_.str().c_str(), 1);
      std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
      ::unsetenv("LOCPATH");
    }
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  bool active() const { return std::localeconv()->decimal_point[0] == ','; }

 private:
  TempDir dir_;
};

}  // namespace

TEST(Store, TheFileIsTheSameUnderEveryLocale) {
  Store mem;
  mem.set("real", 0.1 + 0.2);
  mem.set("small", -1.5e-300);
  mem.set("levelik", int64_t{-9007199254740993});
  const std::string plain = platform::encode_store(mem.values());
  {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    EXPECT_EQ(platform::encode_store(mem.values()), plain);
    auto back = platform::decode_store(plain, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<double>(back->at("real")), 0.1 + 0.2);
    EXPECT_EQ(std::get<double>(back->at("small")), -1.5e-300);
  }
  EXPECT_NE(plain.find(" 0.30000000000000004\n"), std::string::npos) << plain;
}

// A won day writes the money and the new day as one file write: killed at any moment, the
// store on disk holds either the old pair or the new one, never the new money with the old day.
TEST(Store, AKillDuringBatchedWritesLeavesTheOldOrTheNewPair) {
  TempDir dir;
  std::mt19937 rng(17);
  int torn = 0, reopened = 0;
  for (int kill = 0; kill < 300; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store s(dir.str(), "tank", platform::no_log(), platform::no_log());
      for (int64_t day = s.whole("levelik", 0) + 1;; ++day) {
        Store::Batch won_day(s);
        s.set("peniaze", 640 * day);
        s.flush();
        s.set("levelik", day);
        s.flush();
      }
    }
    ::usleep(useconds_t(rng() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Store s(dir.str(), "tank", platform::no_log(), platform::no_log());
    if (!s.has_data()) continue;  // killed before its first write
    ++reopened;
    torn += s.whole("peniaze") != 640 * s.whole("levelik");
    EXPECT_TRUE(s.moved_aside().empty()) << "a damaged file after kill " << kill;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_GT(reopened, 0);
}
