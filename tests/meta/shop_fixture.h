#pragma once
// The shop on a headless stage with the game's own art: a game state that has been past the
// menu's first entry, on a day after the first, with the money and kit a test gives it, and
// presses that go through the stage like a player's finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "base/game_state.h"
#include "day/day_runner.h"
#include "day/running_day.h"
#include "game_art.h"
#include "meta/scene_flow.h"
#include "meta/shop.h"
#include "stage/stage.h"
#include "stage/text_field.h"

namespace shoptest {

inline const stage::Library& art_library() {
  return testart::library();
}

struct recording_sound : base::SoundSink {
  std::vector<std::string> played;
  void play(const std::string& name, double) override { played.push_back(name); }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& p : played) n += p == name;
    return n;
  }
};

struct Shop {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  std::unique_ptr<base::game_state> gs = std::make_unique<base::game_state>();
  std::shared_ptr<recording_sound> sound = std::make_shared<recording_sound>();

  // A shop before day `day` (not the first: the first day's shop always starts afresh).
  explicit Shop(int32_t money = 0, int day = 5) {
    gs->stage = stage.get();
    gs->library = &art_library();
    gs->sound = sound;
    gs->levelka = day;
    gs->prve_spustenie = false;
    gs->peniaze = money;
  }
  ~Shop() {
    day::leave_day(*gs);
    stage->remove_all_children();
  }

  // Enters the menu scene on the shop.
  Shop& open() {
    gs->menucko = 2;
    meta::menu_scene_enter(*gs);
    return *this;
  }
  void refresh() { meta::nastav_vyber(*gs, gs->peniaze); }

  stage::ObjectPtr screen() const { return meta::shop_screen(*gs); }
  // A picture by its path from the shop screen: "weapons.w2.buy".
  stage::ObjectPtr at(const std::string& path) const {
    auto v = screen();
    return v ? v->find(path) : nullptr;
  }
  std::string text(const std::string& path) const {
    auto t = at(path);
    return t && t->as_text() ? t->as_text()->text() : "<no text " + path + ">";
  }
  bool shown(const std::string& path) const {
    auto o = at(path);
    return o && o->visible();
  }

  // The pointer over the middle of a picture.
  void hover(const std::string& path) {
    auto o = at(path);
    ASSERT_TRUE(o) << path;
    auto b = o->stage_bounds();
    stage->pointer_move(b.x + b.w / 2, b.y + b.h / 2);
  }
  // A press on the middle of a control: it must be what the finger reaches there. The tab
  // of an item's page is brought forward first, as a player would.
  void press(const std::string& path) {
    auto o = at(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->visible()) << path << " is hidden";
    const std::string tab = path.substr(0, path.find('.'));
    if (tab == "weapons" || tab == "walls" || tab == "extras") hover(tab + ".btn");
    auto b = o->stage_bounds();
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    stage::DisplayObject* hit = stage->hit_target(x, y);
    ASSERT_TRUE(o->contains(hit)) << "a press on " << path << " reaches "
                                  << (hit ? hit->name() : "nothing");
    stage->pointer_move(x, y);
    stage->pointer_down(x, y);
    stage->pointer_up(x, y);
  }
};

}  // namespace shoptest
