#pragma once
// Entry points for the app: start a day directly on a stage, leave it, and report its state.
#include <memory>
#include <string>

#include "base/game_state.h"
#include "day/outcome.h"

namespace day {

struct DayOptions {
  int day = 1;
  uint32_t seed = 1;
  std::string days_dir;                         // default: the assets' days folder
  std::shared_ptr<base::SoundSink> sound;       // default: silent
  std::function<void(const std::string&)> log;  // default: stderr
  // Runs on the fresh state before the day set-up (the app hands over the store and the saved
  // economy here).
  std::function<void(base::game_state&)> prepare;
};

// Builds the day scene ("scene_game" from the library, or an empty scene when the library
// lacks it) on the stage and runs the day set-up for day `opt.day`. The frame loop is then
// registered on the stage: each stage.advance_frame() runs one loop frame. The returned state
// must outlive its use by the stage; call leave_day (day/outcome.h) before dropping it.
std::unique_ptr<base::game_state> start_day(stage::Stage& stage, const stage::Library& library,
                                            const DayOptions& opt);

// "running", "won" or "lost".
std::string outcome(const base::game_state& gs);

// One JSON object: levelka, the kit of the economy (zdravie, peniaze, the bought flags, the
// extras counts, weapon_akt, wall_akt, extra_akt), pocet_vojakov, cas, scene, outcome, bodies.
std::string dump_state_json(const base::game_state& gs);

}  // namespace day
