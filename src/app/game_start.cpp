#include "app/game_start.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/sounds.h"
#include "app/startup.h"
#include "base/economy.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "meta/menu_scene.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "meta/shop_scene.h"
#include "platform/paths.h"

namespace app {

namespace {

// A full economy is written on every victory; a defeat records only the day.
bool holds_economy(const platform::Store& store) {
  return store.has("ammo_pocet1");
}
}  // namespace

std::string days_dir() {
  if (const char* env = std::getenv("HOLDOUT_ASSETS_DIR"); env && *env)
    return std::string(env) + "/days";
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    // An installed game keeps them under <prefix>/share beside <prefix>/bin; a build tree
    // has them a folder or two up.
    for (const char* rel :
         {HOLDOUT_DAYS_FROM_BIN, "assets/days", "../assets/days", "../../assets/days"})
      if (platform::is_dir(b + rel))
        return std::filesystem::path(b + rel).lexically_normal().string();
  }
  return {};  // the day runner's own default: the source tree the game was built from
}

int first_day(const Options& o, const platform::Store* store) {
  if (o.day) return *o.day;
  if (store && store->has("levelik"))
    return int(std::clamp<int64_t>(store->whole("levelik"), 1, 40));
  return 1;
}

namespace {

// What the day runner and the shop both need: the seed, the layouts, the sounds, the log, the
// store and the saved economy, then the --set fields.
day::DayOptions game_options(const Options& o, platform::Services& services) {
  day::DayOptions opt;
  opt.day = first_day(o, services.tank.get());
  opt.seed = uint32_t(o.seed.value_or(0));  // the shell has chosen one
  opt.days_dir = days_dir();
  opt.sound = std::make_shared<MixerSound>(*services.audio);
  // Bad data (a broken layout line) is worth a line on stderr even with the console off.
  opt.log = [&services](const std::string& text) {
    services.log(text);
    if (!services.console.on()) std::fprintf(stderr, "holdout: %s\n", text.c_str());
  };
  platform::Store* tank = services.tank.get();
  platform::Services* svc = &services;
  auto sets = o.sets;
  opt.prepare = [tank, svc, sets](base::game_state& gs) {
    meta::follow_day(gs);  // the day's end leads on to the shop and the menus
    init_ad_service(*svc);
    wire_interstitials(gs, *svc);
    gs.timers = svc->timers.get();
    if (tank) {
      // The services own the store; the game only borrows it.
      gs.so9 = std::shared_ptr<platform::Store>(std::shared_ptr<void>(), tank);
      if (holds_economy(*tank)) meta::load_nastavenie(gs);
      meta::tell_store_notice(gs);
    }
    // The day and the economy are taken from the store here, as the menu's first entry would
    // take them: that entry must not take them again over the day being played.
    gs.prve_spustenie = false;
    apply_sets(gs, sets);
  };
  return opt;
}

}  // namespace

void apply_sets(base::game_state& gs,
                const std::vector<std::pair<std::string, std::string>>& sets) {
  // The command line was checked when it was read; a field that fails here is skipped.
  for (const auto& [field, value] : sets) base::set_economy_field(gs, field, value);
}

std::unique_ptr<base::game_state> start_game(const Options& o, const stage::Library& lib,
                                             platform::Services& services) {
  return day::start_day(*services.stage, lib, game_options(o, services));
}

namespace {

// A state on the menu scene's side of the game: the seed, layouts, sounds, store, timers and the
// advertising hooks.
std::unique_ptr<base::game_state> menu_state(const Options& o, const stage::Library& lib,
                                             platform::Services& services) {
  day::DayOptions opt = game_options(o, services);
  auto gs = std::make_unique<base::game_state>();
  gs->stage = services.stage.get();
  gs->library = &lib;
  gs->random.seed(opt.seed);
  gs->days_dir = opt.days_dir.empty() ? std::string(HOLDOUT_ASSETS_DIR) + "/days" : opt.days_dir;
  gs->sound = opt.sound;
  gs->log = opt.log;
  gs->timers = services.timers.get();
  // The menu scene's first entry takes the stored day and economy.
  if (services.tank)
    gs->so9 = std::shared_ptr<platform::Store>(std::shared_ptr<void>(), services.tank.get());
  wire_interstitials(*gs, services);
  return gs;
}

}  // namespace

std::unique_ptr<base::game_state> start_shop(const Options& o, const stage::Library& lib,
                                             platform::Services& services) {
  auto gs = menu_state(o, lib, services);
  init_ad_service(services);
  gs->menucko = 2;
  meta::menu_scene_enter(*gs);
  // The --set fields come after the first entry, and the shop is refreshed with them.
  if (auto scene = meta::menu_scene(*gs); scene && !o.sets.empty()) {
    // A fresh screen for the new kit, with the fee it would be entered with.
    apply_sets(*gs, o.sets);
    meta::vypocitaj_poplatok(*gs);
    meta::levelky_prid(*gs, *scene);
  }
  return gs;
}

std::unique_ptr<base::game_state> start_menu(const Options& o, const stage::Library& lib,
                                             platform::Services& services) {
  auto gs = menu_state(o, lib, services);
  meta::menu_launch_defaults(*gs);
  meta::menu_scene_enter(*gs);
  if (!o.sets.empty()) {
    apply_sets(*gs, o.sets);
    meta::vypocitaj_poplatok(*gs);
    meta::nastav_vyber(*gs, gs->peniaze);
  }
  return gs;
}

std::unique_ptr<base::game_state> start_launch(const Options& o, const stage::Library& lib,
                                               platform::Services& services) {
  auto gs = menu_state(o, lib, services);
  startup_scene_enter(*gs, services);
  register_page_button(*gs, services);
  return gs;
}

}  // namespace app
