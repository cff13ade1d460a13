// A recorded run plays back exactly: the bot's day recorded, replayed and verified; a changed
// input is caught at the first fingerprint after it; a damaged file is named.
#include "app/replay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Result {
  int status = -1;
  std::string out;
};

Result holdout(const std::string& args) {
  std::string cmd = "'" HOLDOUT_BINARY "' " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Replay, ABotDayRecordedPlaysBackExactlyAndAChangedInputIsCaught) {
  const std::string dir = ::testing::TempDir() + "holdout_replay";
  const std::string rec = dir + "_rec.txt", bad = dir + "_bad.txt";
  Result made = holdout("--headless --day 1 --seed 11 --autoplay --frames 1200 --data-dir '" + dir +
                        "' --record '" + rec + "'");
  ASSERT_EQ(made.status, 0) << made.out;

  Result back = holdout("--replay '" + rec + "' --verify");
  EXPECT_EQ(back.status, 0) << back.out;
  EXPECT_NE(back.out.find("frame 1200 "), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("replay verified"), std::string::npos) << back.out;

  // The first press lands somewhere else.
  std::string text = slurp(rec);
  auto at = text.find("\ni ");
  at = text.find(" d ", at);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 3, " d 1");
  std::ofstream(bad) << text;
  Result wrong = holdout("--replay '" + bad + "' --verify");
  EXPECT_EQ(wrong.status, 1) << wrong.out;
  EXPECT_NE(wrong.out.find("differs from the recording at frame 100 "), std::string::npos)
      << wrong.out;
}

TEST(Replay, ADamagedRecordingIsNamedByLine) {
  const std::string path = ::testing::TempDir() + "holdout_replay_damaged.txt";
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"holdout-replay 1\nseed 3\nday 2\ni 5 d 10 20\nend 5 0\ni 6 u 1 1\n", ":6: text after"},
      {"holdout-replay 1\nseed 3\nday 2\ni 5 q 1 2\nend 5 0\n", ":4: bad input"},
      {"holdout-replay 1\nseed x\nend 5 0\n", ":2: bad seed"},
      {"a tank file\n", ":1: not a recording"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.text;
    std::string why;
    EXPECT_FALSE(app::read_recording(path, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // A run that was killed keeps what led up to it, and plays back that far.
  std::ofstream(path) << "holdout-replay 1\nseed 3\nday 2\nstore\ni 5 d 10 20\n";
  std::string why;
  auto cut = app::read_recording(path, &why);
  ASSERT_TRUE(cut) << why;
  EXPECT_FALSE(cut->complete);
  EXPECT_EQ(cut->end_frame, 5u);

  std::ofstream(path) << "a tank file\n";
  Result r = holdout("--replay '" + path + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find(path + ":1:"), std::string::npos) << r.out;
}

}  // namespace
