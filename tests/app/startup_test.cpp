// A launch as a player sees it: the start-up scene, the intro, the main menu; the back key, the
// promotional icon and the interstitials on the way.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/game_start.h"
#include "art/library.h"
#include "art/startup.h"
#include "base/economy.h"
#include "day/day_fixture.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "platform/loopback_server.h"
#include "platform/scripted_interstitial.h"
#include "stage/clip.h"
#include "stage/clock.h"

namespace {

namespace fs = std::filesystem;

std::string scratch(const std::string& name) {
  fs::path p = fs::path(::testing::TempDir()) / ("holdout_startup_" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

struct Launch {
  std::shared_ptr<stage::Stage> st = stage::Stage::create();
  std::shared_ptr<stage::VirtualClock> clock = std::make_shared<stage::VirtualClock>();
  stage::Library lib;
  std::unique_ptr<platform::Services> sv;
  platform::ScriptedInterstitial* ads = nullptr;
  std::shared_ptr<daytest::RecordingSound> sound = std::make_shared<daytest::RecordingSound>();
  std::unique_ptr<base::game_state> gs;
  std::string dir;

  // `icon_url`: where the icon is fetched from; `saved_day`: the day the store holds (0: none).
  explicit Launch(const std::string& name, std::string icon_url = "ftp://refused/icon.png",
                  int saved_day = 0)
      : dir(scratch(name)) {
    st->set_clock(clock);
    art::build_library(lib);
    platform::ServicesOptions so;
    so.stage = st;
    so.mute = true;
    so.data_dir = dir;
    auto scripted = std::make_unique<platform::ScriptedInterstitial>();
    ads = scripted.get();
    so.interstitial = std::move(scripted);
    sv = platform::Services::create(std::move(so));
    sv->settings.icon_url = std::move(icon_url);
    if (saved_day) {
      // A game saved on winning the day before: the starting kit and the day reached.
      base::game_state saved;
      base::povodne_nastavenie(saved);
      saved.so9 = std::shared_ptr<platform::Store>(std::shared_ptr<void>(), sv->tank.get());
      meta::save_won_day(saved, saved_day);
    }
    app::Options o;
    o.seed = 7;
    gs = app::start_launch(o, lib, *sv);
    gs->sound = sound;
  }
  ~Launch() { st->remove_all_children(); }

  void frame() {
    sv->poll();
    st->advance_frame();
    const double fps = st->frame_rate();
    clock->advance(1.0 / (fps > 0 ? fps : 30));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  stage::ObjectPtr menu() const { return meta::menu_scene(*gs); }
  // Frames until the main menu has been set up; the count.
  int to_menu() {
    int n = 0;
    while (gs->scene_name != "scene_level" || !gs->options_menu) {
      frame();
      if (++n > 400) break;
    }
    return n;
  }
  // The fetch goes over a real socket: wait for it on the wall clock, polling as the shell does.
  void settle_fetch() {
    for (int i = 0; i < 500 && sv->fetcher->pending() > 0; ++i) {
      sv->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sv->poll();
  }
  std::vector<std::string> console() const {
    return {sv->console.history().begin(), sv->console.history().end()};
  }
};

// The intro is heard: the defender's shots and the car's blast, each once, at the effects
// volume the player saved.
TEST(Startup, TheIntroPlaysItsShotsAndBlastAtTheSavedEffectsVolume) {
  for (double effects : {1.0, 0.0}) {
    Launch l(effects > 0 ? "intro_heard" : "intro_quiet");
    if (effects == 0) l.gs->so9->set("efekty", 0);
    l.to_menu();
    int shots = 0, blasts = 0;
    for (size_t i = 0; i < l.sound->played.size(); ++i) {
      const std::string& n = l.sound->played[i];
      if (n != "vystrel04_zvuk" && n != "mina_vybuch") continue;
      shots += n == "vystrel04_zvuk";
      blasts += n == "mina_vybuch";
      EXPECT_EQ(l.sound->volumes[i], effects) << n;
    }
    EXPECT_EQ(shots, int(art::intro_sounds().size()) - 1);
    EXPECT_EQ(shots, 15);
    EXPECT_EQ(blasts, 1);
  }
}

TEST(Startup, FramesInOrderThenTheIntroThenTheMainMenu) {
  Launch l("order");
  // Frame 1 ran as the scene was made.
  ASSERT_TRUE(l.st->child(app::kStartScene));
  EXPECT_EQ(l.gs->scene_name, app::kStartScene);
  EXPECT_EQ(l.st->quality(), stage::Stage::Quality::low);
  EXPECT_FALSE(l.gs->casovac_vypnutia);
  l.frame();  // frame 2
  EXPECT_EQ(l.gs->original_framerate, 24);
  // Only a phone ends a game left in the background (Background tests the timer itself).
  EXPECT_EQ(bool(l.gs->casovac_vypnutia), platform::Lifecycle::on_phone());
  EXPECT_FALSE(l.gs->nacitana_ikona);
  l.frame();  // frame 3
  ASSERT_TRUE(l.gs->nacitana_ikona);
  EXPECT_EQ(l.gs->nacitana_ikona->name(), "nacitana_ikona");
  EXPECT_FALSE(l.ads->initialised());
  l.frame();  // frame 4
  EXPECT_TRUE(l.ads->initialised());
  EXPECT_EQ(l.ads->unit_id(), l.sv->settings.ad_unit_id);

  // The intro plays its 99 frames on frame 6, then the menu scene's frames 5 and 6.
  l.frames(10);
  auto scene = l.st->child(app::kStartScene);
  ASSERT_TRUE(scene && scene->child("intro"));
  const int n = 3 + 10 + l.to_menu();
  EXPECT_GE(n, 5 + 99);
  EXPECT_LE(n, 5 + 99 + 3);
  EXPECT_FALSE(l.st->child(app::kStartScene));
  EXPECT_EQ(l.st->frame_rate(), 30);
  EXPECT_EQ(l.gs->menucko, 1);
  EXPECT_FALSE(l.gs->prve_spustenie) << "the first entry took the store";
  EXPECT_EQ(l.console().back(), "toto je levelka:1");
  EXPECT_TRUE(l.ads->calls.empty()) << "day 1 asks for no interstitial";

  // The lifecycle handlers are in: away, then back at 24 frames/s, also in the menu.
  l.sv->lifecycle->deactivate();
  EXPECT_EQ(l.st->frame_rate(), 0);
  l.sv->lifecycle->activate();
  EXPECT_EQ(l.st->frame_rate(), 24);
}

TEST(Startup, BackKeyDoesNothingDuringTheIntroAndOpensThePanelInTheMenu) {
  Launch l("back");
  l.frames(40);
  ASSERT_EQ(l.gs->scene_name, app::kStartScene);
  const size_t intro_sounds = l.sound->played.size();  // the intro's own shots
  EXPECT_TRUE(l.st->key_down(stage::key::back)) << "the default (leaving) is prevented";
  EXPECT_EQ(l.sound->played.size(), intro_sounds) << "no click";
  EXPECT_FALSE(l.sv->lifecycle->exit_requested());
  EXPECT_EQ(l.st->frame_rate(), 24) << "the intro goes on";
  // Nor does a tap skip it.
  l.st->pointer_down(400, 240);
  l.st->pointer_up(400, 240);
  EXPECT_TRUE(l.st->child(app::kStartScene));

  l.to_menu();
  ASSERT_TRUE(l.gs->options_menu);
  EXPECT_EQ(l.gs->options_menu->parent(), nullptr);
  l.sound->played.clear();
  EXPECT_TRUE(l.st->key_down(stage::key::back));
  EXPECT_EQ(l.sound->played, std::vector<std::string>{"zvuk_click"});
  EXPECT_NE(l.gs->options_menu->parent(), nullptr);
  EXPECT_FALSE(l.sv->lifecycle->exit_requested());
}

std::string icon_png(const std::string& dir, int side) {
  std::string path = dir + "/icon.png";
  EXPECT_TRUE(art::write_icon_png(path, side));
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The menu's icon holder, three frames after the menu was built (its frame 3 takes the icon).
stage::ObjectPtr holder(Launch& l) {
  l.frames(3);
  auto m = l.menu();
  return m ? m->child("ikona") : nullptr;
}

TEST(Startup, FailedIconFetchLeavesTheHolderEmpty) {
  platform_test::LoopbackServer server;
  server.route("/icon.png", {"HTTP/1.1 404 Not Found", "gone"});
  Launch l("icon_fail", server.url("/icon.png"));
  l.frames(3);
  l.settle_fetch();
  l.to_menu();
  auto h = holder(l);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->child("podklad")->visible());
  auto icon = h->child("nacitana_ikona");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->drawing(), nullptr);
  EXPECT_EQ(icon->num_children(), 0u);
  EXPECT_EQ(icon, l.gs->nacitana_ikona) << "the empty picture stays";
  EXPECT_TRUE(l.sv->console.has_logged("icon:")) << "only the console hears of it";
}

TEST(Startup, FetchedIconIsCentredAndShowsFromTheNextHolderWhenLate) {
  struct Case {
    const char* name;
    int stall_ms;  // the server waits this long: the fetch ends after the menu was built
  };
  for (const Case c : {Case{"icon_early", 0}, Case{"icon_late", 300}}) {
    SCOPED_TRACE(c.name);
    platform_test::LoopbackServer server;
    auto route =
        platform_test::LoopbackServer::ok(icon_png(scratch(std::string(c.name) + "_png"), 40));
    route.stall_ms = c.stall_ms;
    server.route("/icon.png", route);
    Launch l(c.name, server.url("/icon.png"));
    l.frames(3);
    if (!c.stall_ms) l.settle_fetch();
    l.to_menu();
    auto first = holder(l)->child("nacitana_ikona");
    ASSERT_TRUE(first);
    l.settle_fetch();
    ASSERT_TRUE(l.gs->nacitana_ikona->drawing());
    EXPECT_EQ(l.gs->nacitana_ikona->x(), -20);
    EXPECT_EQ(l.gs->nacitana_ikona->y(), -20);
    EXPECT_EQ(first->drawing() != nullptr, c.stall_ms == 0);
    EXPECT_FALSE(l.gs->nacitana_ikona->mouse_enabled());
    meta::menu_scene_enter(*l.gs);
    EXPECT_TRUE(holder(l)->child("nacitana_ikona")->drawing()) << "the next holder has it";
  }
}

TEST(Startup, SavedDayFiveAsksForALoadAndShowAtTheFirstMenuOnly) {
  Launch l("day5", "ftp://refused/icon.png", 5);
  l.to_menu();
  EXPECT_EQ(l.gs->levelka, 5);
  EXPECT_EQ(l.ads->calls, std::vector<std::string>{"load"});
  l.ads->finish_load();
  EXPECT_EQ(l.ads->calls, (std::vector<std::string>{"load", "present"})) << "shown when loaded";
  l.ads->close();
  l.gs->menucko = 2;
  meta::menu_scene_enter(*l.gs);
  l.gs->menucko = 1;
  meta::menu_scene_enter(*l.gs);
  EXPECT_EQ(l.ads->calls.size(), 2u) << "once per launch";

  // The console of that launch, from the first menu on.
  auto lines = l.console();
  auto first = std::find(lines.begin(), lines.end(), "toto je levelka:5");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(std::vector<std::string>(first, lines.end()),
            (std::vector<std::string>{"toto je levelka:5", "Received ad:true:320x480",
                                      "Screen Presented.", "Screen Dismissed.", "toto je levelka:5",
                                      "toto je levelka:5"}));
}

TEST(Startup, WinningDayTwoShowsThePreloadedOneAndTheShopAsksAgain) {
  Launch l("day2", "ftp://refused/icon.png", 2);
  l.to_menu();
  EXPECT_TRUE(l.ads->calls.empty()) << "day 2 is not above 2";
  // Day 2 with nobody to fight: won in its first frame.
  std::string days = scratch("day2_layouts");
  std::ofstream(days + "/day2.txt") << daytest::kBasicDay;
  l.gs->days_dir = days;
  meta::hraj(*l.gs);
  ASSERT_TRUE(l.gs->scene);
  l.frames(240);  // past the preload 9.5 s after the set-up
  ASSERT_EQ(l.ads->calls, std::vector<std::string>{"load"});
  l.ads->finish_load();
  ASSERT_TRUE(l.gs->well_done);
  auto button = l.gs->well_done->child("well_done_nevid");
  ASSERT_TRUE(button);
  stage::Rect r = button->stage_bounds();
  l.st->pointer_move(r.x + r.w / 2, r.y + r.h / 2);
  l.st->pointer_down(r.x + r.w / 2, r.y + r.h / 2);
  l.st->pointer_up(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(l.ads->calls, (std::vector<std::string>{"load", "present"}));
  EXPECT_TRUE(l.sv->console.has_logged("Showing preloaded interstitial."));
  l.ads->close();
  l.frames(40);  // the shade, then the shop
  EXPECT_EQ(l.gs->menucko, 2);
  EXPECT_EQ(l.gs->levelka, 3);
  EXPECT_EQ(l.ads->calls, (std::vector<std::string>{"load", "present", "load"}));
}

TEST(Startup, RefusedAndMissingInterstitialsAreOnlyLogged) {
  Launch l("refused");
  l.to_menu();
  l.gs->ukaz_reklamu();
  EXPECT_EQ(l.console().back(), "The interstitial is not yet preloaded!");
  l.gs->nacitaj_reklamu();
  EXPECT_EQ(l.console().back(), "Preoading interstitial..");
  l.gs->nacitaj_a_ukaz();  // one is still loading
  EXPECT_EQ(l.console().back(),
            "Can't load right now- did you wait for the old interstitial to finish?");
  l.ads->fail_load("no fill");
  EXPECT_EQ(l.console().back(), "ERROR receiving ad, reason: 'no fill'");
  EXPECT_EQ(l.ads->calls, std::vector<std::string>{"load"});
}

TEST(Startup, PageButtonOpensTheMakersPageAndOnlyAWebPage) {
  Launch l("page");
  std::vector<std::string> opened;
  l.sv->pages = std::make_unique<platform::PageOpener>(
      l.sv->console.sink(), [&opened](const std::string& url, std::string*) {
        opened.push_back(url);
        return true;
      });
  l.to_menu();
  l.frames(2);
  auto tap = [&l] {
    auto page = l.menu()->child("stranka");
    ASSERT_TRUE(page && page->button_mode());
    stage::Rect r = page->stage_bounds();
    l.st->pointer_move(r.x + r.w / 2, r.y + r.h / 2);
    l.st->pointer_down(r.x + r.w / 2, r.y + r.h / 2);
    l.st->pointer_up(r.x + r.w / 2, r.y + r.h / 2);
  };
  l.sv->settings.page_url = "https://www.example.org/holdout/";
  tap();
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.org/holdout/"});
  l.sv->settings.page_url = "file:///etc/passwd";
  tap();
  EXPECT_EQ(opened.size(), 1u) << "never handed to the system";
  EXPECT_TRUE(l.sv->console.has_logged("page not opened"));
}

}  // namespace
