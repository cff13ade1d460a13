/*
 * Starts a day from a set of options and reports on it as one word or as JSON. start_day fills a
 * new game_state, puts a scene on the stage and hands over to day_setup. outcome reads two marks
 * kept in that state, and dump_state_json adds its answer to the economy, progress and body
 * counts.
 */
#include "day/day_runner.h"

#include <cstdio>

#include "base/economy.h"
#include "base/world_object.h"
#include "day/running_day.h"
#include "stage/clip.h"

#ifndef HOLDOUT_ASSETS_DIR
#define HOLDOUT_ASSETS_DIR "assets"
#endif

namespace day {

using base::game_state;
using base::meno;
using base::PhysicsWorld;

std::unique_ptr<game_state> start_day(stage::Stage& stage, const stage::Library& library,
                                      const DayOptions& opt) {
  auto gs = std::make_unique<game_state>();
  gs->stage = &stage;
  gs->library = &library;
  gs->random.seed(opt.seed);
  gs->days_dir = opt.days_dir.empty() ? std::string(HOLDOUT_ASSETS_DIR) + "/days" : opt.days_dir;
  if (opt.sound) gs->sound = opt.sound;
  gs->log = opt.log;
  gs->levelka = opt.day;
  // The hook runs after the options are copied in, so what it writes, levelka included, replaces
  // them.
  if (opt.prepare) opt.prepare(*gs);
  gs->scene = library.has("scene_game")
                  ? std::static_pointer_cast<stage::DisplayObject>(library.make("scene_game"))
                  : stage::DisplayObject::make("scene_game");
  gs->scene->set_name("scene_game");
  stage.add_child(gs->scene);
  // When the set-up fails the state is still returned, with a null scene that the caller can test
  // for.
  if (!day_setup(*gs)) {
    gs->scene->remove_from_parent();
    gs->scene = nullptr;
  }
  return gs;
}

std::string outcome(const game_state& gs) {
  // Tested first, so a loss outranks the "xxx" tag, which is the one day_won sets.
  if (gs.poskodenie_retaze) return "lost";
  if (gs.cart && meno(gs.cart) == "xxx") return "won";
  return "running";
}

namespace {

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string dump_state_json(const game_state& gs) {
  std::string out = "{";
  out += "\"levelka\":" + std::to_string(gs.levelka);
  out += "," + economy_kit_json(gs);
  out += ",\"pocet_vojakov\":" + std::to_string(gs.pocet_vojakov);
  out += ",\"cas\":" + std::to_string(gs.cas);
  out += ",\"scene\":" + json_string(gs.scene_name);
  out += ",\"menucko\":" + std::to_string(gs.menucko);
  out += ",\"levelik\":" + std::to_string(gs.so9 ? gs.so9->whole("levelik", 1) : 1);
  out += ",\"outcome\":" + json_string(outcome(gs));
  out += ",\"bodies\":{";
  bool first = true;
  for (const auto& [tag, n] : base::count_tags(gs)) {
    if (!first) out += ",";
    first = false;
    out += json_string(tag) + ":" + std::to_string(n);
  }
  out += "}}";
  return out;
}

}  // namespace day
