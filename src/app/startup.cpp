#include "app/startup.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/back_key.h"
#include "app/background.h"
#include "art/startup.h"
#include "meta/menu_scene.h"
#include "meta/scene_flow.h"
#include "stage/clip.h"

namespace app {

namespace {

constexpr const char* kIconName = "nacitana_ikona";
constexpr const char* kMenuScene = "scene_level";
constexpr int kStartFrames = 6;
// The menu's icon holder is 72 pixels across; a fetched picture is shown no larger.
constexpr double kIconSide = 68;

// Frame 1: the console flag, the screen held in landscape, low quality, the device awake.
void startup_frame1(base::game_state& gs, platform::Services& services) {
  // The console flag is the developer's --console (services.console); nothing in the game
  // switches it on.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  gs.stage->set_quality(stage::Stage::Quality::low);
  platform::Lifecycle::keep_awake();
  // The console's field `log_txt` is made with its first line (platform::Console).
}

// Frame 2: the handlers of the app's lifecycle and keys, and on a phone the exit timer. A
// phone sends its background and foreground, a desktop the window's focus and minimising;
// SDL gives both as the same kind of event, so the handlers go in on every platform, but
// only a phone ends a game left away for five minutes.
void startup_frame2(base::game_state& gs, platform::Services& services) {
  register_lifecycle(gs, services);  // original_framerate 24; casovac_vypnutia 300 x 1000 ms
  register_back_key(gs);
}

}  // namespace

void init_ad_service(platform::Services& services) {
  platform::Interstitial* ads = services.interstitial.get();
  if (!ads || ads->initialised()) return;
  ads->initialise(services.settings.ad_unit_id);
  platform::Services* sv = &services;
  platform::InterstitialEvents ev;
  // onFailedReceiveAd, onReceiveAd, onScreenPresented, onScreenDismissed: logged only.
  ev.failed_to_receive = [sv](const std::string& reason) {
    sv->log("ERROR receiving ad, reason: '" + reason + "'");
  };
  ev.received = [sv](bool is_interstitial, int w, int h) {
    sv->log(std::string("Received ad:") + (is_interstitial ? "true" : "false") + ":" +
            std::to_string(w) + "x" + std::to_string(h));
  };
  ev.screen_presented = [sv] { sv->log("Screen Presented."); };
  ev.screen_dismissed = [sv] { sv->log("Screen Dismissed."); };
  ads->set_events(std::move(ev));
}

namespace {

// The launch, one stage frame at a time, from the start-up scene into the menu.
struct Launch {
  base::game_state& gs;
  platform::Services& services;
  std::array<bool, kStartFrames + 1> done{};  // start-up frames whose work has run
  bool in_menu = false, defaults_done = false;
  int bare_frame = 1;
  int intro_heard = 0;  // the intro's frame up to which its sounds have played

  // The intro's shots and blast, each once as the clip reaches its frame, at the effects
  // volume the player saved (the options are read later, in the menu).
  void intro_sound_step(const stage::ObjectPtr& scene) {
    auto* intro = scene ? scene->clip("intro") : nullptr;
    if (!intro) return;
    const int f = intro->current_frame();
    const double volume =
        gs.so9 && gs.so9->has("efekty") ? gs.so9->num("efekty", 1) : gs.transform2;
    for (const art::IntroSound& s : art::intro_sounds())
      if (s.frame > intro_heard && s.frame <= f) gs.sound->play(s.sound, volume);
    intro_heard = std::max(intro_heard, f);
  }

  void start_frame(int f) {
    if (f < 1 || f > kStartFrames || done[f]) return;
    done[f] = true;
    if (f == 1) startup_frame1(gs, services);
    if (f == 2) startup_frame2(gs, services);
    if (f == 3) loadTulvLogo(gs, services);
    if (f == 4) init_ad_service(services);
  }

  // Menu scene frame 1 passes on to frame 5 (the clip's own script): the launch defaults.
  void enter_menu_scene() {
    in_menu = true;
    gs.scene_name = kMenuScene;
    if (auto s = gs.stage->child(kStartScene)) s->remove_from_parent();
    stage::ObjectPtr menu;
    if (gs.library && gs.library->has(kMenuScene)) menu = gs.library->make(kMenuScene);
    if (!menu) menu = stage::DisplayObject::make();
    menu->set_name(kMenuScene);
    gs.stage->add_child(menu);
    auto* clip = menu->as_clip();
    if (!clip || clip->current_frame() >= 5) menu_frame(clip ? clip->current_frame() : 6);
  }

  // Returns true once the launch is over.
  bool menu_frame(int f) {
    if (f >= 5 && !defaults_done) {
      defaults_done = true;
      meta::menu_launch_defaults(gs);
    }
    if (f < 6) return false;
    // Frame 6: the menu scene's own set-up, which on this first pass loads the saved progress.
    meta::menu_scene_enter(gs);
    return true;
  }

  // Once a stage frame, after the clips moved on. Returns true once the launch is over.
  bool frame() {
    if (in_menu) {
      auto m = gs.stage->child(kMenuScene);
      auto* clip = m ? m->as_clip() : nullptr;
      return menu_frame(clip ? clip->current_frame() : 6);
    }
    auto scene = gs.stage->child(kStartScene);
    auto* clip = scene ? scene->as_clip() : nullptr;
    intro_sound_step(scene);
    // Without the scene's art its six frames pass one a stage frame, and no intro waits.
    const int f = clip ? clip->current_frame() : ++bare_frame > kStartFrames ? 1 : bare_frame;
    // Back on frame 1 after frame 6: the intro resumed the scene and it wrapped round.
    if (done[kStartFrames] && f < kStartFrames) {
      enter_menu_scene();
      return false;
    }
    start_frame(f);
    return false;
  }
};

}  // namespace

void startup_scene_enter(base::game_state& gs, platform::Services& services) {
  stage::Stage* st = gs.stage;
  if (!st) return;
  gs.scene_name = kStartScene;
  st->set_frame_rate(24);
  stage::ObjectPtr scene;
  if (gs.library && gs.library->has(kStartScene)) scene = gs.library->make(kStartScene);
  if (!scene) scene = stage::DisplayObject::make();
  scene->set_name(kStartScene);
  // The start-up takes no taps: nothing skips the intro.
  scene->pointer_off();
  st->add_child(scene);
  auto launch = std::make_shared<Launch>(Launch{gs, services});
  launch->start_frame(1);
  st->on_enter_frame("startup_frames", [launch, st] {
    if (launch->frame()) st->off_enter_frame("startup_frames");
  });
}

void loadTulvLogo(base::game_state& gs, platform::Services& services) {
  gs.nacitana_ikona = stage::DisplayObject::make(kIconName);
  gs.nacitana_ikona->pointer_off();
  if (gs.stage) gs.stage->props().set_ptr(kIconName, gs.nacitana_ikona);
  base::game_state* g = &gs;
  platform::Services* sv = &services;
  services.fetcher->fetch(
      services.settings.icon_url, [g](platform::Picture pic) { onCompleteHandler(*g, pic); },
      // onError: the empty picture stays; the console has the reason, the player sees nothing.
      [sv](const std::string& why) { sv->log("icon: " + why); });
}

void onCompleteHandler(base::game_state& gs, const platform::Picture& picture) {
  if (picture.empty()) return;
  // Only the picture: nothing in it runs and nothing is attached to it.
  auto icon = stage::DisplayObject::make(kIconName, platform::picture_drawing(picture, kIconName));
  icon->pointer_off();
  const double k = std::min(1.0, kIconSide / std::max(picture.width, picture.height));
  icon->set_scale(k, k);
  icon->set_position(-picture.width * k / 2, -picture.height * k / 2);
  gs.nacitana_ikona = icon;
  if (gs.stage) gs.stage->props().set_ptr(kIconName, icon);
}

void wire_interstitials(base::game_state& gs, platform::Services& services) {
  platform::Services* sv = &services;
  // The menu's set-up writes its day here.
  gs.log_console = [sv](const std::string& text) { sv->log(text); };
  platform::Interstitial* ads = services.interstitial.get();
  if (!ads) return;
  gs.nacitaj_reklamu = [ads, sv] {
    sv->log("Preoading interstitial..");
    if (!ads->load(sv->settings.ad_unit_id, false))
      sv->log("Can't load right now- did you wait for the old interstitial to finish?");
  };
  gs.nacitaj_a_ukaz = [ads, sv] {
    if (!ads->load(sv->settings.ad_unit_id, true))
      sv->log("Can't load right now- did you wait for the old interstitial to finish?");
  };
  // showPendingInterstitial
  gs.ukaz_reklamu = [ads, sv] {
    if (!ads->is_ready()) {
      sv->log("The interstitial is not yet preloaded!");
      return;
    }
    sv->log("Showing preloaded interstitial.");
    ads->show();
  };
}

void register_page_button(base::game_state& gs, platform::Services& services) {
  if (!gs.stage) return;
  platform::Services* sv = &services;
  // Clicks bubble up to the stage; the page button is any picture named `stranka`, or inside one.
  gs.stage->on(stage::EventType::click, "stranka_click", [sv](stage::Event& e) {
    for (stage::DisplayObject* p = e.target; p; p = p->parent())
      if (p->name() == "stranka") {
        sv->open_maker_page();
        return;
      }
  });
}

}  // namespace app
