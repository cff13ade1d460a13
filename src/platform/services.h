#pragma once
// Every platform service of the game in one bundle, made by the shell in one call:
//
//   platform::ServicesOptions opt;
//   opt.data_dir = args.data_dir;  // --data-dir, may be empty
//   opt.mute = args.mute;          // also true for headless runs, which have no device
//   opt.console = args.console;    // --console
//   opt.stage = stage;
//   auto services = platform::Services::create(opt);
//   ...each pass of the loop:  services->poll();
//
// Time is read through the stage's clock, so the shell may install the wall clock on the
// stage before or after this. What fails at start-up (no data folder, no sound device, a bad
// settings file, a store that cannot be read) is logged to the console and the game goes on.
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/console.h"
#include "platform/fetch.h"
#include "platform/interstitial.h"
#include "platform/lifecycle.h"
#include "platform/music_cache.h"
#include "platform/open_page.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/timer.h"

namespace stage {
class Stage;
}

namespace platform {

struct ServicesOptions {
  std::string data_dir;  // "" = $HOLDOUT_DATA_DIR, else SDL's per-user folder
  bool mute = false;
  bool console = false;
  std::shared_ptr<stage::Stage> stage;
  // Sound files that replace built-in sounds ("" = <data dir>/sounds).
  std::string sound_dir;
  // A test double (or any other service) instead of the house interstitial.
  std::unique_ptr<Interstitial> interstitial;
  FetchOptions fetch;
};

struct Services {
  static std::unique_ptr<Services> create(ServicesOptions options);

  std::string data_dir;  // "" when there is none
  Console console;
  Settings settings;
  std::shared_ptr<stage::Stage> stage;
  std::unique_ptr<Timers> timers;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<MusicCache> music;    // set up by the app, which knows the tracks
  std::unique_ptr<MusicCache> effects;  // the sound effects being made, kept in no file
  std::unique_ptr<Store> tank;          // the store "tank"
  std::unique_ptr<Lifecycle> lifecycle;
  std::unique_ptr<PictureFetcher> fetcher;
  std::unique_ptr<PageOpener> pages;
  std::unique_ptr<Interstitial> interstitial;

  ClockFn clock() const;
  void log(const std::string& text) { console.log(text); }
  // Timers, sound ends and network transfers: once per pass of the shell's loop.
  void poll();
  // Opens the maker's page from the settings.
  bool open_maker_page() { return pages->open(settings.page_url); }
};

}  // namespace platform
