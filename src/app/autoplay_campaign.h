#pragma once
// The bot that plays the whole game as a player would, through the stage's input only: it
// waits through the intro, presses play on the main menu, shops by its policy, picks the day
// on the shop's day chooser, presses play, plays the day, and after it presses continue (a
// victory) or restart (a defeat), and goes on. A day lost twice in a row sends it back through
// the shop to play the day before once, for its pay, before it tries again. Each day played is
// noted as an attempt.
//
// Shopping policies (every one repairs the house as a person would: when it is badly hurt):
//   cheapest   the cheapest useful item first: walls and posts, then a stronger gun, then
//              upgrades of the gun in use, then a couple of each extra;
//   weapons    saves for the next gun, buying nothing else until it has them all;
//   defenders  saves for the posts first (every post's defender, then their better levels);
//   walls      saves for the next sandbag level, buying a couple of each extra meanwhile;
// and once its own aim is reached, each shops as `cheapest` does.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "base/game_state.h"
#include "stage/stage.h"

namespace app {

// One day played to its end.
struct Attempt {
  int day = 0;
  std::string outcome;    // "won" or "lost"
  long frames = 0;        // day frames from its set-up to the outcome
  int zdravie = 0;        // the house's health left
  int zdravie_start = 0;  // the house's health when the day began
  std::string policy;     // the shopping policy
  bool replay = false;    // an earlier day played again (a stuck player's)
  // Money on entering and on leaving the shop visit before this attempt (both the money at the
  // start when no visit came before it), and what was bought there ("medic" for a repair).
  int peniaze_before = 0, peniaze_after = 0;
  std::vector<std::string> bought;
  std::map<std::string, int> enemies;  // enemy tag -> count as the day starts
};

// One attempt as one line of JSON (no line break).
std::string attempt_json(const Attempt& a);

// The shopping policies' names, and whether `name` is one.
constexpr const char* kShopPolicies[] = {"cheapest", "weapons", "defenders", "walls"};
bool shop_policy_known(const std::string& name);

struct CampaignOptions {
  std::string pace;  // the day bot's pace: "" (the bot's own), "casual", "human", "skilled"
  std::string policy = "cheapest";
  bool buys = true;   // false: passes through the shop without buying anything
  uint64_t seed = 0;  // the bot's own aiming errors and pauses
  int last_day = 40;  // the campaign ends when this day is won
  int give_up = 10;   // ... or when one day is lost this many times in a row
};

class CampaignBot {
 public:
  // `watch` is only read, for the attempts' figures (health, money, enemies).
  CampaignBot(const CampaignOptions& options, const base::game_state* watch);

  // One look at the screen and at most a few input events; call once per frame, before the
  // stage advances.
  void step(stage::Stage& stage);

  // The last day won, or a day lost too often in a row: nothing more to do.
  bool finished() const { return finished_; }
  const std::string& why_finished() const { return why_; }
  const std::vector<Attempt>& attempts() const { return attempts_; }
  int days_won() const { return days_won_; }
  // Told every attempt as it ends.
  std::function<void(const Attempt&)> on_attempt;

 private:
  void day_step(stage::Stage& stage, const stage::ObjectPtr& scene);
  void menu_step(stage::Stage& stage, const stage::ObjectPtr& scene);
  void shop_step(stage::Stage& stage, stage::DisplayObject& shop);
  bool shop_buy(stage::Stage& stage, stage::DisplayObject& shop);
  bool press(stage::Stage& stage, const stage::ObjectPtr& button);
  bool choose_day(stage::Stage& stage, stage::DisplayObject& shop);
  void end_attempt(bool won);
  int wait_frames() const { return options_.pace.empty() ? 4 : 12; }

  CampaignOptions options_;
  const base::game_state* gs_;
  std::unique_ptr<Autoplay> player_;
  std::weak_ptr<stage::DisplayObject> day_scene_;
  bool in_day_ = false, attempt_done_ = false, enemies_taken_ = false;
  Attempt current_;
  long day_frames_ = 0;
  int health_ = 0;
  int cooldown_ = 0;
  // The shop visit in progress.
  bool in_shop_ = false;
  int played_ = 0;  // frames since the shop's play button was pressed (0: not pressed)
  std::optional<int> visit_before_, visit_after_;
  std::vector<std::string> visit_bought_;
  std::string last_action_;
  std::string money_text_;  // the money shown before the last press
  std::vector<std::string> refused_;
  int lost_in_a_row_ = 0;     // of the day being climbed, replays between them aside
  int stuck_day_ = 0;         // the day those losses are of
  int frontier_ = 0;          // the day being climbed: the day after the highest won
  bool replaying_ = false;    // the attempt in progress is a replay
  bool want_replay_ = false;  // the next attempt is a replay of the day before
  bool to_shop_ = false;      // leave the defeat panel through the shop
  int days_won_ = 0;
  bool finished_ = false;
  std::string why_;
  std::vector<Attempt> attempts_;
};

}  // namespace app
