/*
 * Builds the bundle in dependency order and then drives it. The stage comes first, since the clock
 * and the console are tied to it; the log sink follows, and then the data folder, which decides
 * where settings, sound overrides and the store live.
 */
#include "platform/services.h"

#include "platform/data_dir.h"
#include "platform/house_interstitial.h"
#include "stage/stage.h"

namespace platform {

// The returned function holds the stage weakly, so keeping a clock does not keep the stage alive;
// once the stage is gone it reads 0.0.
ClockFn Services::clock() const {
  std::weak_ptr<stage::Stage> weak = stage;
  return [weak] {
    auto s = weak.lock();
    return s ? s->clock().now() : 0.0;
  };
}

std::unique_ptr<Services> Services::create(ServicesOptions options) {
  auto s = std::make_unique<Services>();
  s->stage = options.stage ? options.stage : stage::Stage::create();
  s->console.set_on(options.console);
  s->console.attach(s->stage);
  Log log = s->console.sink();

  s->data_dir = resolve_data_dir(options.data_dir, log);
  s->settings = load_settings(s->data_dir, log);
  s->timers = std::make_unique<Timers>(s->clock());

  AudioOptions audio;
  audio.mute = options.mute;
  audio.override_dir = !options.sound_dir.empty() ? options.sound_dir
                       : s->data_dir.empty()      ? std::string()
                                                  : s->data_dir + "/sounds";
  s->audio = std::make_unique<Audio>(audio, s->clock(), log);

  s->tank = s->data_dir.empty() ? std::make_unique<Store>()
                                : std::make_unique<Store>(s->data_dir, "tank", log);
  s->lifecycle = std::make_unique<Lifecycle>(s->stage);
  s->fetcher = std::make_unique<PictureFetcher>(options.fetch);
  s->pages = std::make_unique<PageOpener>(log);
  // The house interstitial is handed *timers, so the timers must exist by now.
  s->interstitial = options.interstitial
                        ? std::move(options.interstitial)
                        : std::make_unique<HouseInterstitial>(s->stage, *s->timers);
  return s;
}

void Services::poll() {
  timers->poll();
  // Both caches stay null until the app sets them up.
  if (music) music->poll();
  if (effects) effects->poll();
  audio->poll();
  fetcher->poll();
}

}  // namespace platform
