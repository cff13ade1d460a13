#include "app/game_start.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/sounds.h"
#include "day/day_runner.h"
#include "meta/saved_progress.h"
#include "platform/interstitial.h"

namespace app {

namespace {
constexpr uint64_t kDefaultSeed = 20240601;

// A full economy is written on every victory; a defeat records only the day.
bool holds_economy(const platform::Store& store) { return store.has("ammo_pocet1"); }
bool is_dir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// The day asks for interstitials through two hooks; they go to the advertising service with
// the console lines the game has always written.
void wire_interstitials(base::game_state& gs, platform::Services& services) {
  platform::Interstitial* ads = services.interstitial.get();
  if (!ads) return;
  if (!ads->initialised()) ads->initialise(services.settings.ad_unit_id);
  std::string unit = services.settings.ad_unit_id;
  gs.nacitaj_reklamu = [ads, unit, &services] {
    services.log("Preoading interstitial..");
    if (!ads->load(unit, false))
      services.log("Can't load right now- did you wait for the old interstitial to finish?");
  };
  gs.ukaz_reklamu = [ads, &services] {
    if (ads->is_ready()) {
      services.log("Showing preloaded interstitial.");
      ads->show();
    } else {
      services.log("The interstitial is not yet preloaded!");
    }
  };
}
}  // namespace

std::string days_dir() {
  if (const char* env = std::getenv("HOLDOUT_ASSETS_DIR"); env && *env) return std::string(env) + "/days";
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    for (const char* rel : {"assets/days", "../assets/days", "../../assets/days"})
      if (is_dir(b + rel)) return b + rel;
  }
  return {};  // the day runner's own default: the source tree the game was built from
}

int first_day(const Options& o, const platform::Store* store) {
  if (o.day) return *o.day;
  if (store && store->has("levelik")) return int(std::clamp<int64_t>(store->whole("levelik"), 1, 40));
  return 1;
}

std::unique_ptr<base::game_state> start_game(const Options& o, const stage::Library& lib,
                                            platform::Services& services) {
  day::DayOptions opt;
  opt.day = first_day(o, services.tank.get());
  opt.seed = uint32_t(o.seed.value_or(kDefaultSeed));
  opt.days_dir = days_dir();
  opt.sound = std::make_shared<MixerSound>(*services.audio);
  // Bad data (a broken layout line) is worth a line on stderr even with the console off.
  opt.log = [&services](const std::string& text) {
    services.log(text);
    if (!services.console.on()) std::fprintf(stderr, "holdout: %s\n", text.c_str());
  };
  platform::Store* tank = services.tank.get();
  platform::Services* svc = &services;
  opt.prepare = [tank, svc](base::game_state& gs) {
    wire_interstitials(gs, *svc);
    if (!tank) return;
    // The services own the store; the game only borrows it.
    gs.so9 = std::shared_ptr<platform::Store>(std::shared_ptr<void>(), tank);
    if (holds_economy(*tank)) meta::load_nastavenie(gs);
  };
  return day::start_day(*services.stage, lib, opt);
}

}  // namespace app
