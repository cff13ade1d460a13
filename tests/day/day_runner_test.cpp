// Days started the way the app starts them: the real art, the shipped layouts.
#include "day/day_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "art/library.h"
#include "base/world_object.h"
#include "day/running_day.h"
#include "day_fixture.h"
#include "game_art.h"
#include "world/layout_file.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

// Counts the lines in which the pattern matches anywhere, so a caller that means the start of a
// line has to anchor it with ^. A file that cannot be opened counts as 0, the same as one without
// a match.
int count_lines(const std::string& path, const std::regex& re) {
  std::ifstream f(path);
  int n = 0;
  for (std::string line; std::getline(f, line);) n += std::regex_search(line, re);
  return n;
}

TEST(DayRunner, TheAnchorIsPinnedToTheGroundOnEveryShippedDay) {
  // With an empty list the loop below would pass without starting a single day.
  ASSERT_FALSE(world::shipped_days(kDays).empty());
  for (int d : world::shipped_days(kDays)) {
    SCOPED_TRACE("day " + std::to_string(d));
    auto st = stage::Stage::create();
    day::DayOptions opt;
    opt.day = d;
    opt.days_dir = kDays;
    opt.log = [](const std::string&) {};
    auto gs = day::start_day(*st, testart::library(), opt);
    ASSERT_TRUE(gs->cart);
    // The pin is a Box2D joint, so a null joint list means nothing holds the body.
    EXPECT_NE(gs->cart->GetJointList(), nullptr) << "the tractor has no ground pin";
    const double y0 = gs->cart->GetPosition().y;
    for (int f = 0; f < 48; ++f) st->advance_frame();
    EXPECT_NEAR(gs->cart->GetPosition().y, y0, 0.5) << "the tractor fell";
    day::leave_day(*gs);
  }
}

TEST(DayRunner, EveryShippedDayStandsAsItsLayoutSays) {
  ASSERT_FALSE(world::shipped_days(kDays).empty());
  for (int d : world::shipped_days(kDays)) {
    SCOPED_TRACE("day " + std::to_string(d));
    auto st = stage::Stage::create();
    // Declared ahead of gs because the logger in the options keeps a reference to it and the day
    // may write to it until it is left.
    std::vector<std::string> log;
    day::DayOptions opt;
    opt.day = d;
    opt.days_dir = kDays;
    opt.log = [&](const std::string& m) { log.push_back(m); };
    auto gs = day::start_day(*st, testart::library(), opt);
    const std::string file = kDays + "/day" + std::to_string(d) + ".txt";
    // The expected numbers come from the layout's text and not from the loader, so a line the
    // loader drops shows up as a difference. Soldiers and cars share one pattern because
    // pocet_vojakov counts both.
    const int enemies = count_lines(file, std::regex("^obj_(vojak|auto)"));
    const int trees = count_lines(file, std::regex("^obj_strom"));
    EXPECT_EQ(gs->pocet_vojakov, enemies);
    ASSERT_TRUE(gs->cart);
    ASSERT_TRUE(gs->klipko);
    EXPECT_EQ(gs->mierka, 10);  // loaded at the loading scale
    for (int f = 0; f < 48; ++f) st->advance_frame();
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(gs->mierka, 5.5);
    EXPECT_EQ(gs->cas, 48);
    EXPECT_EQ(day::outcome(*gs), "running");
    auto tags = base::count_tags(*gs);
    EXPECT_EQ(tags["strom"], trees);
    EXPECT_EQ(tags["tank_telo"], 1);
    // The trees stand on their pins, the anchor within its 3 degrees.
    for (b2Body* b = gs->the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
      if (base::meno(b) == "strom") {
        // GetAngle is in radians: 2.5 degrees is about 0.044.
        EXPECT_LT(std::abs(b->GetAngle()), 2.5 * M_PI / 180);
      }
      if (base::meno(b) == "tank_telo") {
        EXPECT_LT(std::abs(b->GetAngle()), 3.5 * M_PI / 180);
      }
    }
    // The scenery stands at its place; the first enemy comes from the left of the house.
    EXPECT_NEAR(gs->klip->x(), 720, 31);
    EXPECT_NEAR(gs->klip->y(), 276, 31);
    const std::string json = day::dump_state_json(*gs);
    // A plain substring search, so the key and its value must be written with no space between
    // them.
    EXPECT_NE(json.find("\"pocet_vojakov\":" + std::to_string(enemies)), std::string::npos) << json;
    EXPECT_NE(json.find("\"scene\":\"scene_game\""), std::string::npos);
    EXPECT_NE(json.find("\"outcome\":\"running\""), std::string::npos);
    day::leave_day(*gs);
    // The stage outlives the day here, so it can show that leaving took off both the frame handler
    // and the pictures.
    EXPECT_FALSE(st->has_enter_frame("on_enter_frame"));
    EXPECT_EQ(st->num_children(), 0);
  }
}

TEST(DayRunner, SetUpCutsHealthAndABrokenLayoutLeavesAnEmptyDay) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir =
      std::filesystem::temp_directory_path() / ("holdout_setup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // day_setup reads it. The first line has its six fields; the second stops after the rotation.
  std::ofstream(dir / "day2.txt") << "kopce1 420 161 0 10 10\nobj_tractor 400 200 0\n";
  struct Case {
    // Above the limit, on it and just below it: 1200 is cut to 1000, the other two stay.
    int32_t zdravie, after;
  } cases[] = {{1200, 1000}, {1000, 1000}, {999, 999}};
  for (auto c : cases) {
    daytest::DayWorld w;
    w.gs->days_dir = dir.string();
    w.gs->levelka = 2;
    w.gs->zdravie = c.zdravie;
    // A broken layout is still a started day: the result is true and the error goes to the log.
    ASSERT_TRUE(day::day_setup(*w.gs));
    EXPECT_EQ(w.gs->zdravie, c.after);
    // The backup takes the health after the cut, 1000 and not 1200 in the first case.
    EXPECT_EQ(w.gs->zdravie_zaloha, c.after);
    EXPECT_EQ(w.gs->mierka, 10);
    ASSERT_FALSE(w.log.empty());
    EXPECT_EQ(w.log[0],
              (dir / "day2.txt").string() +
                  ":2: a placed picture needs NAME X Y ROTATION WIDTH HEIGHT, got 4 fields");
    EXPECT_FALSE(w.gs->cart);  // nothing of the day was loaded
    w.stage->advance_frame();  // and the loop goes on without it
    EXPECT_EQ(w.gs->cas, 1);
    day::leave_day(*w.gs);
  }
  std::filesystem::remove_all(dir);
}

TEST(DayRunner, AfterTheLastDayNoDayStarts) {
  daytest::DayWorld w;
  // One past day 40. The refusal also changes state: levelka goes back to 30 and the scene becomes
  // the level menu.
  w.gs->levelka = 41;
  EXPECT_FALSE(day::day_setup(*w.gs));
  EXPECT_EQ(w.gs->levelka, 30);
  EXPECT_EQ(w.gs->menucko, 1);
  EXPECT_EQ(w.gs->scene_name, "scene_level");
}

}  // namespace
