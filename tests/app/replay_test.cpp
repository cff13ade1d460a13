// A recorded run plays back exactly: the bot's day recorded, replayed and verified; a changed
// input is caught at the first fingerprint after it; a damaged file is named.
#include "app/replay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A recording starts where the run started: a launch (the start-up scene, the menu, the shop,
// then days, all by the bot's inputs), the shop, or a day with --set fields on top of the
// store. Each plays back and verifies.
TEST(Replay, EveryWayARunStartsPlaysBack) {
  const std::string dir = ::testing::TempDir() + "holdout_replay_starts";
  struct Case {
    const char* args;
    const char* start;
  } cases[] = {
      {"--seed 4 --frames 300", "start launch"},              // a normal launch: the intro
      {"--seed 4 --autoplay --frames 1500", "start launch"},  // the whole game, into day 2
      {"--seed 6 --shop --frames 200 --set peniaze=5000", "start shop"},
      {"--seed 7 --day 2 --autoplay --frames 400 --set peniaze=5000 --set w3_kupene=1",
       "start day"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string rec = dir + std::to_string(++n) + ".rec";
    Result made = holdout(std::string("--headless ") + c.args + " --data-dir '" + dir +
                          std::to_string(n) + "' --record '" + rec + "'");
    ASSERT_EQ(made.status, 0) << c.args << made.out;
    const std::string text = slurp(rec);
    EXPECT_NE(text.find(c.start), std::string::npos) << text.substr(0, 200);
    Result back = holdout("--replay '" + rec + "' --verify");
    EXPECT_EQ(back.status, 0) << c.args << "\n" << back.out;
    EXPECT_NE(back.out.find("replay verified"), std::string::npos) << c.args << back.out;
  }
  EXPECT_NE(slurp(dir + "4.rec").find("\nset peniaze 5000\nset w3_kupene 1\n"), std::string::npos);
}

// The key that ends a run (Alt+F4 closing the window) comes in the last frame, after it ran:
// the replay gives it there and ends on that frame, not one later.
TEST(Replay, AnInputInTheLastFrameEndsThere) {
  const std::string rec = ::testing::TempDir() + "holdout_replay_last.rec";
  Result made = holdout("--headless --seed 3 --day 1 --autoplay --frames 250 --data-dir '" + rec +
                        ".d' --record '" + rec + "'");
  ASSERT_EQ(made.status, 0) << made.out;
  std::string text = slurp(rec);
  const auto end = text.rfind("end 250 ");
  ASSERT_NE(end, std::string::npos) << text;
  text.insert(end, "i 250 k 82 1\n");
  std::ofstream(rec) << text;
  Result back = holdout("--replay '" + rec + "'");
  EXPECT_EQ(back.status, 0) << back.out;
  const auto at = back.out.rfind("end ");
  ASSERT_NE(at, std::string::npos) << back.out;
  EXPECT_EQ(back.out.substr(at, 8), "end 250 ") << back.out;
  // With the fingerprint the replay reached, the recording verifies.
  text.replace(text.rfind("end "), std::string::npos, back.out.substr(at));
  std::ofstream(rec) << text;
  Result verified = holdout("--replay '" + rec + "' --verify");
  EXPECT_EQ(verified.status, 0) << verified.out;
}

// What a killed or hostile recording holds: a torn last line is left out; frames beyond what
// the fingerprints bear out, a pipe, a folder and an endless device are refused by name.
TEST(Replay, ATornTailIsLeftOutAndInputIsBounded) {
  const std::string path = ::testing::TempDir() + "holdout_replay_bounds.txt";
  const std::string head = "holdout-replay 1\nseed 3\nday 2\nstore\ni 5 d 10 20\n";
  std::ofstream(path) << head << "h 100 00000000000000aa\nh 200 310625cba";
  std::string why;
  auto torn = app::read_recording(path, &why);
  ASSERT_TRUE(torn) << why;
  EXPECT_FALSE(torn->complete);
  ASSERT_EQ(torn->hashes.size(), 1u);
  EXPECT_EQ(torn->end_frame, 100u);

  struct Case {
    std::string tail;
    const char* why;
  } cases[] = {
      {"end 18446744073709551615 0\n", ":6: the end at frame 18446744073709551615"},
      {"h 100 1\nend 250 0\n", ":7: the end at frame 250"},
      {"h 100 1\nh 300 1\n", ":7: the fingerprint of frame 300 where that of frame 200"},
      {"i 100 d 1 1\n", ":6: an input at frame 100 before the fingerprint of frame 100"},
      {"i 7 m nan 1\n", ":6: bad input"},
      {"set peniaze 2147483647\n", ":6: bad set"},
      {"start attic\n", ":6: bad start"},
  };
  for (const Case& c : cases) {
    std::ofstream(path) << head << c.tail;
    EXPECT_FALSE(app::read_recording(path, &why)) << c.tail;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }

  const std::string fifo = ::testing::TempDir() + "holdout_replay_fifo";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& odd : {fifo, ::testing::TempDir(), std::string("/dev/zero")}) {
    Result r = holdout("--replay '" + odd + "' --verify");
    EXPECT_EQ(r.status, 2) << odd << r.out;
    EXPECT_NE(r.out.find("not a regular file") == std::string::npos ? r.out.find("is a folder")
                                                                    : std::string::size_type(0),
              std::string::npos)
        << odd << r.out;
  }
  ::unlink(fifo.c_str());
}

TEST(Replay, AnUnwritableRecordingStopsTheRun) {
  Result r = holdout("--headless --frames 5 --record /nonexistent-folder/run.rec");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot write the recording /nonexistent-folder/run.rec"), std::string::npos)
      << r.out;
}

}  // namespace
