#pragma once
// The whole game from the menu scene on, on a headless stage with the game's own art: the
// menu's timers on a clock the test moves, sounds whose channels can be looked at, a store in
// memory, and days that are won at their first frame (no enemies). Presses go through the
// stage like a player's finger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/game_state.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "game_art.h"
#include "meta/menu_scene.h"
#include "meta/saved_progress.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "stage/clip.h"
#include "stage/stage.h"
#include "stage/text_field.h"

namespace menutest {

inline const stage::Library& art_library() {
  return testart::library();
}

// A channel whose position the test sets, as the mixer would count it.
struct TestChannel : base::SoundChannel {
  std::string name;
  int start_ms = 0, loops = 0;
  double at_ms = 0;
  double position_ms() const override { return at_ms; }
};

struct ChannelSound : base::SoundSink {
  struct Played {
    std::string name;
    double volume;
  };
  std::vector<Played> played;
  std::vector<std::shared_ptr<TestChannel>> tracks;  // every music start, in order

  void play(const std::string& name, double volume) override {
    played.push_back({name, volume});
    auto c = std::make_shared<TestChannel>();
    c->name = name;
    c->set_volume(volume);
    keep_effect(name, volume, c);
  }
  base::SoundChannelPtr start(const std::string& name, double volume, int start_ms,
                              int loops) override {
    auto c = std::make_shared<TestChannel>();
    c->name = name;
    c->start_ms = start_ms;
    c->loops = loops;
    c->set_volume(volume);
    tracks.push_back(c);
    return c;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& p : played) n += p.name == name;
    return n;
  }
  // The last start of a track, or null.
  std::shared_ptr<TestChannel> last(const std::string& name) const {
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
      if ((*it)->name == name) return *it;
    return nullptr;
  }
  bool playing(const std::string& name) const {
    auto c = last(name);
    return c && !c->stopped();
  }
};

// A day with the scenery, the anchor and the floor only: won at its first frame.
inline const char* kQuietDay =
    "kopce1 420 161 0 10 10\n"
    "obj_tractor 430.5 214.5 0 30 20\n"
    "klb1_limit003 430.5 -40 0 4 4\n"
    "k1_1 200 236.9 0 1200 9.6\n";

struct Game {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  std::shared_ptr<stage::VirtualClock> clock = std::make_shared<stage::VirtualClock>();
  platform::Timers timers{[c = clock] { return c->now(); }};
  std::unique_ptr<base::game_state> gs = std::make_unique<base::game_state>();
  std::shared_ptr<ChannelSound> sound = std::make_shared<ChannelSound>();
  std::filesystem::path dir;

  Game() {
    static int n = 0;
    dir = std::filesystem::path(::testing::TempDir()) /
          ("holdout_menu_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir);
    for (int d = 1; d <= 40; ++d)
      std::ofstream(dir / ("day" + std::to_string(d) + ".txt")) << kQuietDay;
    stage->set_clock(clock);
    gs->stage = stage.get();
    gs->library = &art_library();
    gs->sound = sound;
    gs->timers = &timers;
    gs->days_dir = dir.string();
    gs->so9 = std::make_shared<platform::Store>();
  }
  ~Game() {
    day::leave_day(*gs);
    stage->remove_all_children();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A launch: the defaults, then the first entry on the main menu.
  Game& launch() {
    meta::menu_launch_defaults(*gs);
    meta::menu_scene_enter(*gs);
    return *this;
  }
  platform::Store& store() { return meta::store(*gs); }
  // Day n as shipped, with its enemies, instead of the quiet one.
  void real_day(int n) {
    const std::string name = "day" + std::to_string(n) + ".txt";
    std::filesystem::copy_file(std::filesystem::path(HOLDOUT_ASSETS_DIR) / "days" / name,
                               dir / name, std::filesystem::copy_options::overwrite_existing);
  }
  // A store that has reached `day` with the starting kit (and `money`).
  Game& reached(int day, int money = 0) {
    gs->peniaze = money;
    meta::save_nastavenie(*gs);
    store().set("levelik", day);
    return *this;
  }

  // Frames at the stage's frame rate; the clock and the timers follow.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const double fps = stage->frame_rate();
      stage->advance_frame();
      clock->advance(fps > 0 ? 1 / fps : 1.0 / 30);
      timers.poll();
    }
  }
  void seconds(double s) { frames(int(s * stage->frame_rate() + 0.5)); }

  stage::ObjectPtr menu() const { return meta::menu_scene(*gs); }
  // A picture by its path ("otazka.yes_nev") from the scene the game shows.
  stage::ObjectPtr at(const std::string& path) const {
    auto root = meta::current_scene(*gs);
    return root ? root->find(path) : nullptr;
  }
  stage::Clip* clip(const std::string& path) const { return stage::clip_of(at(path)); }
  stage::ObjectPtr shop(const std::string& path) const {
    auto v = meta::shop_screen(*gs);
    return v ? v->find(path) : nullptr;
  }

  void hover(const stage::ObjectPtr& o) {
    ASSERT_TRUE(o);
    auto b = o->stage_bounds();
    stage->pointer_move(b.x + b.w / 2, b.y + b.h / 2);
  }
  // A press on the middle of a control, which must be what the finger reaches there.
  void press(const stage::ObjectPtr& o, const std::string& what) {
    ASSERT_TRUE(o) << what;
    auto b = o->stage_bounds();
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    stage::DisplayObject* hit = stage->hit_target(x, y);
    ASSERT_TRUE(o->contains(hit)) << "a press on " << what << " reaches "
                                  << (hit ? hit->name() : "nothing");
    stage->pointer_move(x, y);
    stage->pointer_down(x, y);
    stage->pointer_up(x, y);
  }
  void press(const std::string& path) { press(at(path), path); }
  void press_shop(const std::string& path) {
    const std::string tab = path.substr(0, path.find('.'));
    if (tab == "weapons" || tab == "walls" || tab == "extras") hover(shop(tab + ".btn"));
    press(shop(path), "shop " + path);
  }

  // Wins the running (quiet) day and presses continue on the victory panel.
  void win_and_continue() {
    ASSERT_TRUE(gs->scene) << "no day runs";
    frames(2);  // won at the first frame
    ASSERT_EQ(day::outcome(*gs), "won");
    auto button = gs->well_done->child("well_done_nevid");
    // The panel arms itself when its animation is through.
    for (int i = 0; i < 24 * 10 && !(button->visible() && button->alpha() >= 1); ++i) frames(1);
    press(button, "continue");
    frames(40);  // the shade, then the shop
  }
};

}  // namespace menutest
