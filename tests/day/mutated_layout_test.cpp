// A day's layout may be broken in any way a hand edit can break it: whatever loads, or does not,
// the day runs and leaves without a crash (the sanitizers watch every run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "art/library.h"
#include "day/day_runner.h"
#include "world/layout_file.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

std::vector<std::string> shipped_day(int n) {
  std::ifstream in(kDays + "/day" + std::to_string(n) + ".txt");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// One edit: drop a line, add a piece with wild or plausible numbers, or spoil a line's end.
void mutate(std::vector<std::string>& lines, std::mt19937& rng) {
  static const char* const names[] = {
      "obj_vojak07", "obj_auto04",  "obj_vrak02",  "obj_granat01", "k1_1",         "kopce13",
      "bod1_1",      "bodk_1",      "klb1_1",      "klb2_1",       "tycka1",       "zabrana1",
      "hviezda1",    "mina1",       "kruh3",       "spotrebic2",   "trojuholnik1", "ciel1",
      "obj_tractor", "obj_strom02", "obj_bedna01", "kolo3"};
  const int kinds = int(sizeof(names) / sizeof(names[0]));
  std::ostringstream o;
  switch (rng() % 5) {
    case 0:
      if (!lines.empty()) lines.erase(lines.begin() + rng() % lines.size());
      return;
    case 1: {
      const double wild[] = {0, -0.0, 1e-9, 0.5, 400, -400, 1e6, -1e6, 1e9};
      o << names[rng() % kinds];
      for (int i = 0; i < 5; ++i) o << ' ' << wild[rng() % 9];
      break;
    }
    case 4:
      if (!lines.empty()) lines[rng() % lines.size()] += " 12 junk";
      return;
    default:
      o << names[rng() % kinds] << ' ' << int(rng() % 800) - 200 << ' ' << rng() % 400 << ' '
        << rng() % 360 << ' ' << rng() % 60 << ' ' << rng() % 60;
  }
  lines.push_back(o.str());
}

TEST(MutatedLayouts, EveryRunStartsRunsAndLeavesTheDay) {
  stage::Library lib;
  art::build_library(lib);
  const std::string dir = ::testing::TempDir() + "holdout_mutated_days";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::vector<int> days = world::shipped_days(kDays);
  ASSERT_FALSE(days.empty());
  std::mt19937 rng(7);
  int loaded = 0, refused = 0;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::vector<std::string> lines = shipped_day(days[run % days.size()]);
    ASSERT_FALSE(lines.empty());
    for (int m = 1 + int(rng() % 6); m > 0; --m) mutate(lines, rng);
    {
      std::ofstream out(dir + "/day1.txt");
      for (auto& l : lines) out << l << '\n';
    }
    auto st = stage::Stage::create();
    day::DayOptions opt;
    opt.days_dir = dir;
    opt.seed = uint32_t(run);
    std::vector<std::string> log;
    opt.log = [&log](const std::string& m) { log.push_back(m); };
    auto gs = day::start_day(*st, lib, opt);
    ASSERT_TRUE(gs->scene);
    EXPECT_EQ(gs->scene->parent(), st.get());
    // A refused layout is reported by file and line and places nothing; one that loads has
    // its bodies.
    const bool has_bodies = gs->the_world && gs->the_world->box2d().GetBodyCount() > 1;
    bool named_a_line = false;
    for (const auto& m : log) named_a_line |= m.rfind(dir + "/day1.txt:", 0) == 0;
    if (named_a_line) {
      ++refused;
      EXPECT_FALSE(has_bodies);
    } else if (has_bodies) {
      ++loaded;
    }
    for (int f = 0; f < 60; ++f) st->advance_frame();
    if (named_a_line) {
      // The player is told which file failed; nothing of that day runs.
      EXPECT_TRUE(base::scene_child(*gs, "day_error"));
      EXPECT_EQ(gs->cas, 0);
    } else {
      EXPECT_EQ(gs->cas, 60) << "the loop stopped";
    }
    day::leave_day(*gs);
    EXPECT_EQ(st->num_children(), 0) << "the day left pictures on the stage";
    ASSERT_TRUE(gs->the_world);
    EXPECT_EQ(gs->the_world->box2d().GetBodyCount(), 1) << "only the ground is left";
    EXPECT_EQ(gs->the_world->box2d().GetJointCount(), 0);
  }
  // The edits reach both paths of the loader.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
