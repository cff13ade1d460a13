// The economy by its field names: --set on the command line, and the state dump of a shop run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "app/cli.h"
#include "base/economy.h"
#include "platform/temp_dir.h"

namespace {

// A setting passes through two steps: parse_args checks it and keeps it as a pair of strings, then
// set_economy_field writes it into a game state.
TEST(EconomyFields, SetByNameOnTheCommandLine) {
  // In `--set=e4_kupene=3` the first equals sign ends the flag and the second parts the field from
  // its value.
  auto r = app::parse_args(
      {"--shop", "--set", "peniaze=5000", "--set", "w5_kupene=1", "--set=e4_kupene=3"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.shop);
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(r.options.sets,
            (std::vector<P>{{"peniaze", "5000"}, {"w5_kupene", "1"}, {"e4_kupene", "3"}}));
  base::game_state gs;
  // An empty string back means the value was taken; anything else is the error message.
  for (auto& [field, value] : r.options.sets)
    EXPECT_EQ(base::set_economy_field(gs, field, value), "");
  EXPECT_EQ(gs.peniaze, 5000);
  EXPECT_TRUE(gs.w5_kupene);
  EXPECT_EQ(gs.e4_kupene, 3);

  struct Bad {
    const char* arg;
    const char* names;  // the message must name it
  };
  for (const Bad& b :
       {Bad{"money=5", "money"}, Bad{"peniaze=12x", "peniaze"}, Bad{"peniaze=", "peniaze"},
        Bad{"peniaze=99999999999", "peniaze"}, Bad{"w2_kupene=2", "w2_kupene"},
        Bad{"peniaze", "FIELD=VALUE"}, Bad{"=5", "FIELD=VALUE"},
        // Outside the field's range.
        Bad{"peniaze=2147483647", "0 to 2000000000"}, Bad{"peniaze=-1", "0 to 2000000000"},
        Bad{"e4_kupene=-3", "e4_kupene"}, Bad{"zdravie=1201", "0 to 1200"},
        Bad{"weapon_akt=6", "1 to 5"}, Bad{"ammo_pocet1=131", "0 to 130"}}) {
    // The refusal comes from parse_args itself, before there is a game state to write to.
    // 2147483647 fits a 32-bit int yet fails, because the field's own limit is 2000000000.
    auto bad = app::parse_args({"--set", b.arg});
    EXPECT_FALSE(bad.ok()) << b.arg;
    EXPECT_NE(bad.error.find(b.names), std::string::npos) << bad.error;
  }
  // A refused value leaves the field as it was.
  EXPECT_NE(base::set_economy_field(gs, "peniaze", "1.5"), "");
  EXPECT_EQ(gs.peniaze, 5000);
  // The upper limit itself is still allowed.
  EXPECT_EQ(base::set_economy_field(gs, "peniaze", "2000000000"), "");
  EXPECT_EQ(gs.peniaze, 2000000000);
}

// Gives the exit status and all output, stderr included. The status is -1 when the pipe could not
// be opened or the program did not exit normally. The arguments go through the shell, so a path in
// them needs its own quotes.
std::pair<int, std::string> run(const std::string& args) {
  std::string out;
  FILE* p = popen(("'" HOLDOUT_BINARY "' " + args + " 2>&1").c_str(), "r");
  if (!p) return {-1, out};
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  // pclose waits for the program and returns a wait status, which holds an exit code only if
  // WIFEXITED says so.
  int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

TEST(EconomyFields, AShopRunDumpsTheKitByName) {
  platform_test::TempDir dir;
  auto [status, out] = run("--headless --shop --frames 3 --dump-state --data-dir '" + dir.str() +
                           "' --set peniaze=5000 --set l8_kupene2=1 --set e3_kupene=2");
  ASSERT_EQ(status, 0) << out;
  // Three of these values come from the `--set` flags above; the others were not set and show the
  // kit a fresh start gives. Setting l8_kupene2 must leave l8_kupene1 false.
  for (const char* want :
       {"\"scene\":\"scene_level\"", "\"peniaze\":5000", "\"zdravie\":1000", "\"l8_kupene2\":true",
        "\"l8_kupene1\":false", "\"e3_kupene\":2", "\"weapon_akt\":1", "\"wall_akt\":0",
        "\"extra_akt\":0", "\"w5_kupene\":false"})
    EXPECT_NE(out.find(want), std::string::npos) << want << " in " << out;
  // A misspelt field name ends the run with status 2, so no frame limit is needed here.
  auto [bad, why] = run("--headless --shop --set peniaz=5 --data-dir '" + dir.str() + "'");
  EXPECT_EQ(bad, 2);
  EXPECT_NE(why.find("peniaz"), std::string::npos) << why;
}

}  // namespace
