#include "world/layout_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "day/day_fixture.h"

namespace {

TEST(LayoutFile, ReadsPlaceholdersDecorationsAndComments) {
  daytest::DayWorld w;
  auto l = world::parse_layout(
      "# day 1\n"
      "\n"
      "k1_1 100 200.5 -15 300 20   # the floor\n"
      "deco blank 10 20 30 0.5 2 flag\n"
      "deco blank 1 2 0 1 1\r\n",
      "day1.txt", &w.lib);
  ASSERT_TRUE(l.ok()) << l.errors[0];
  ASSERT_EQ(l.entries.size(), 3u);
  EXPECT_EQ(l.entries[0].name, "k1_1");
  EXPECT_EQ(l.entries[0].line, 3);
  EXPECT_EQ(l.entries[0].y, 200.5);
  EXPECT_EQ(l.entries[0].rotation, -15);
  EXPECT_EQ(l.entries[0].width, 300);
  EXPECT_TRUE(l.entries[1].deco);
  EXPECT_EQ(l.entries[1].name, "flag");
  EXPECT_EQ(l.entries[1].scale_y, 2);
  world::place_layout(*w.gs, l);
  auto floor = w.gs->scene->child("k1_1");
  ASSERT_TRUE(floor);
  // 300 by 20 is the size of the unrotated picture, so the -15 degrees are undone before
  // measuring.
  floor->set_rotation(0);
  EXPECT_NEAR(floor->width(), 300, 1e-9);
  EXPECT_NEAR(floor->height(), 20, 1e-9);
  EXPECT_TRUE(w.gs->scene->child("flag")->as_clip());
}

TEST(LayoutFile, ABadLineNamesFileAndLineAndNothingOfTheDayLoads) {
  daytest::DayWorld w;
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"k1_1 1 2 3 4",
       "test.txt:2: a placed picture needs NAME X Y ROTATION WIDTH HEIGHT, got 5 fields"},
      {"k1_1 1 2 3 4 five", "test.txt:2: 'five' is not a number"},
      {"k1_1 1 2 3 nan 5", "test.txt:2: 'nan' is not a number"},
      {"k1_1 1 2 3 1e300 5", "test.txt:2: '1e300' is not a number"},
      {"k1_1 1 2 3 -4 5", "test.txt:2: width and height must not be negative"},
      {"deco nothing_like_it 1 2 3 1 1", "test.txt:2: unknown picture 'nothing_like_it'"},
      {"deco blank 1 2 3 1",
       "test.txt:2: a decoration needs SYMBOL X Y ROTATION SCALE_X SCALE_Y [NAME], got 5 fields"},
  };
  for (auto c : cases) {
    auto l =
        world::parse_layout(std::string("k1_1 0 0 0 10 10\n") + c.line + "\n", "test.txt", &w.lib);
    ASSERT_EQ(l.errors.size(), 1u) << c.line;
    EXPECT_EQ(l.errors[0], c.reason);
    EXPECT_TRUE(l.entries.empty());
  }
}

TEST(LayoutFile, ABrokenDayFileIsReportedAndTheDayStaysEmpty) {
  daytest::DayWorld w;
  auto dir =
      std::filesystem::temp_directory_path() / ("holdout_days_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir / "day3.txt") << "kopce1 420 161 0 10 10\nobj_tractor 400 200 0 x 20\n";
  w.gs->days_dir = dir.string();
  w.gs->levelka = 3;
  const int before = w.gs->scene->num_children();
  EXPECT_FALSE(world::load_day_layout(*w.gs));
  EXPECT_EQ(w.gs->scene->num_children(), before);
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0], (dir / "day3.txt").string() + ":2: 'x' is not a number");
  w.gs->levelka = 4;  // no such file
  EXPECT_FALSE(world::load_day_layout(*w.gs));
  EXPECT_EQ(w.log.back(), (dir / "day4.txt").string() + ":0: cannot be read");
  std::filesystem::remove_all(dir);
}

// Files whose every line is good but which hold no day: nothing to end it, or far more than a
// day can play. Each is refused with its reason, as a bad line is.
TEST(LayoutFile, ALayoutThatIsNoDayIsRefused) {
  daytest::DayWorld w;
  auto dir =
      std::filesystem::temp_directory_path() / ("holdout_nodays_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string day = "kopce1 420 161 0 10 10\nobj_tractor 400 200 0 20 20\n";
  auto times = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
  };
  struct Case {
    // The last two cases sit one past a cap: the two lines of `day` plus 1999 make 2001 pictures,
    // while 401 soldiers are reported as 401, so the tractor is not counted with them.
    std::string text, reason;
  } cases[] = {
      {"", "the layout is empty"},
      {"# nothing yet\n\n   # still nothing\n", "the layout is empty"},
      {"kopce1 420 161 0 10 10\nobj_vojak01 500 200 0 10 10\n", "no anchor"},
      {"obj_tractor 400 200 0 20 20\nk1_1 0 300 0 10 10\n", "no scenery"},
      {day + times(1999, "k1_1 0 300 0 10 10\n"), "2001 pictures: a day holds at most 2000"},
      {day + times(401, "obj_vojak01 500 200 0 10 10\n"),
       "401 soldiers and vehicles: a day holds at most 400"},
  };
  w.gs->days_dir = dir.string();
  w.gs->levelka = 5;
  const int before = w.gs->scene->num_children();
  for (const Case& c : cases) {
    std::ofstream(dir / "day5.txt") << c.text;
    w.log.clear();
    EXPECT_FALSE(world::load_day_layout(*w.gs)) << c.reason;
    EXPECT_EQ(w.gs->scene->num_children(), before);
    ASSERT_FALSE(w.log.empty()) << c.reason;
    // rfind with position 0 can match at the very start alone, which makes this a starts-with
    // test.
    EXPECT_EQ(w.log[0].rfind((dir / "day5.txt").string() + ":0: ", 0), 0u) << w.log[0];
    EXPECT_NE(w.log[0].find(c.reason), std::string::npos) << w.log[0];
  }
  // At the caps, a day loads.
  std::ofstream(dir / "day5.txt") << day + times(400, "obj_vojak01 500 200 0 10 10\n");
  // 400 soldiers and the two lines of `day` make 402 pictures, far below 2000, so it is the
  // soldier cap that is shown to be inclusive.
  EXPECT_TRUE(world::load_day_layout(*w.gs)) << (w.log.empty() ? "" : w.log.back());
  std::filesystem::remove_all(dir);
}

}  // namespace

TEST(LayoutFile, AByteOrderMarkAtTheStartIsSkipped) {
  daytest::DayWorld w;
  // Before a decoration (it would be a bad field count) and before a placeholder (it would
  // be part of the name).
  auto l = world::parse_layout(
      "\xEF\xBB\xBF"
      "deco blank 1 2 0 1 1\n",
      "bom.txt", &w.lib);
  ASSERT_TRUE(l.ok()) << l.errors[0];
  EXPECT_TRUE(l.entries.at(0).deco);
  // One literal is enough here because 'k' is not a hex digit; in the text above, the 'd' and 'e'
  // of "deco" would be read into the \xBF escape, so that literal is split.
  l = world::parse_layout("\xEF\xBB\xBFk1_1 1 2 0 10 10\n", "bom.txt", &w.lib);
  ASSERT_TRUE(l.ok()) << l.errors[0];
  EXPECT_EQ(l.entries.at(0).name, "k1_1");
}

TEST(ShippedDayList, AreTheDayFilesOfTheFolderInOrder) {
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("holdout_shipped_days_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "day4.txt");  // a folder, not a day
  for (const char* name : {"day10.txt", "day2.txt", "day1.txt", "day02.txt", "dayx.txt",
                           "day3.txt.bak", "day.txt", "notes.txt", "day-5.txt"})
    std::ofstream(dir / name) << "# nothing\n";
  // Days sort as numbers, so 10 follows 2, and day2.txt and day02.txt give a single 2. A folder, a
  // missing or signed number and a further suffix all keep a name out of the list.
  EXPECT_EQ(world::shipped_days(dir.string()), (std::vector<int>{1, 2, 10}));
  EXPECT_TRUE(world::shipped_days((dir / "missing").string()).empty());
  std::filesystem::remove_all(dir);
}
