// The gamepad: SDL's virtual pad is plugged in, read and pulled out like a real one, and what
// it does in a day and on a panel reaches the game as the stage's own events.
#include "platform/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/back_key.h"
#include "app/gamepad_control.h"
#include "art/library.h"
#include "base/game_state.h"
#include "day/day_runner.h"
#include "stage/focus.h"
#include "stage/text_field.h"

namespace {

const std::string kDays = std::string(HOLDOUT_SOURCE_DIR) + "/assets/days";

struct Sdl {
  bool ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  ~Sdl() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

// Everything SDL has to say, through the pads.
std::vector<platform::PadPress> pump(platform::Gamepads& pads) {
  std::vector<platform::PadPress> out;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) pads.handle(ev, out);
  return out;
}

TEST(Gamepad, VirtualPadIsPluggedInReadAndPulledOut) {
  Sdl sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  platform::Gamepads pads;
  {
    platform::VirtualPad pad;
    std::string why;
    ASSERT_TRUE(pad.attach(&why)) << why;
    EXPECT_TRUE(pump(pads).empty()) << "triggers at rest press nothing";
    EXPECT_EQ(pads.connected(), 1);

    pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4);  // not yet half way
    auto p = pump(pads);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].button, platform::PadButton::a);
    EXPECT_TRUE(p[0].down);
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9);
    pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, -1);
    p = pump(pads);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].button, platform::PadButton::right_trigger);
    EXPECT_NEAR(pads.stick().x, -1, 1e-3);
    EXPECT_EQ(pads.stick().y, 0);
  }
  // Pulled out with A and the trigger held: both are let go.
  auto p = pump(pads);
  EXPECT_EQ(pads.connected(), 0);
  int released = 0;
  for (const auto& r : p)
    if (!r.down &&
        (r.button == platform::PadButton::right_trigger || r.button == platform::PadButton::a))
      ++released;
  EXPECT_EQ(released, 2);
}

TEST(Gamepad, StickAxisHasADeadZoneAndFullReach) {
  struct Case {
    int raw;
    double want;
  } cases[] = {{0, 0}, {7000, 0}, {-8000, 0}, {32767, 1}, {-32768, -1}, {20384, 0.5}};
  for (const Case& c : cases) EXPECT_NEAR(platform::stick_axis(c.raw), c.want, 1e-3) << c.raw;
  // Speed grows with the push, and with the time held right out.
  EXPECT_LT(app::PadControl::aim_speed(0.5, 0), app::PadControl::aim_speed(1, 0) / 2);
  EXPECT_GT(app::PadControl::aim_speed(1, 0.5), 2 * app::PadControl::aim_speed(1, 0));
  EXPECT_EQ(app::PadControl::aim_speed(1, 0.5), app::PadControl::aim_speed(1, 5));
}

struct Day {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::Library lib;
  std::unique_ptr<base::game_state> gs;
  explicit Day(std::function<void(base::game_state&)> prepare = {}) {
    art::build_library(lib);
    day::DayOptions opt;
    opt.day = 1;
    opt.days_dir = kDays;
    opt.prepare = std::move(prepare);
    opt.log = [](const std::string&) {};
    gs = day::start_day(*stage, lib, opt);
    for (int f = 0; f < 30; ++f) stage->advance_frame();
  }
  ~Day() {
    if (gs) day::leave_day(*gs);
  }
};

TEST(PadControl, InADayTheStickAimsTheTriggerFiresAndBOpensThePausePanel) {
  Day d;
  app::register_back_key(*d.gs);
  app::PadControl pad(*d.stage, d.gs.get());
  ASSERT_TRUE(pad.aiming());
  auto kurzor = base::scene_child(*d.gs, "kurzor");
  const double x0 = kurzor->x(), y0 = kurzor->y();
  // Right and down for a quarter of a second, without firing.
  for (int i = 0; i < 6; ++i) pad.update({1, 0.5}, 1.0 / 24);
  EXPECT_GT(kurzor->x(), x0 + 40);
  EXPECT_GT(kurzor->y(), y0 + 10);
  EXPECT_FALSE(d.gs->strielanie);
  // The trigger fires from where the cross-hair is, and drags it.
  const double x1 = kurzor->x();
  pad.press({platform::PadButton::right_trigger, true});
  EXPECT_TRUE(d.gs->strielanie);
  EXPECT_EQ(kurzor->x(), x1) << "the cross-hair does not jump to the finger";
  pad.update({-1, 0}, 1.0 / 24);
  d.stage->advance_frame();
  EXPECT_LT(kurzor->x(), x1);
  pad.press({platform::PadButton::right_trigger, false});
  EXPECT_FALSE(d.gs->strielanie);
  // The scope while the left trigger is held.
  pad.press({platform::PadButton::left_trigger, true});
  EXPECT_TRUE(d.gs->press_space);
  pad.press({platform::PadButton::left_trigger, false});
  EXPECT_FALSE(d.gs->press_space);

  // B: the pause panel, where the focus takes over; A presses the button in focus.
  pad.press({platform::PadButton::b, true});
  pad.press({platform::PadButton::b, false});
  ASSERT_TRUE(d.gs->options_menu && d.gs->options_menu->stage());
  EXPECT_FALSE(pad.aiming());
  EXPECT_FALSE(pad.focus_shown());
  pad.press({platform::PadButton::down, true});
  ASSERT_TRUE(pad.focus_shown());
  ASSERT_NE(pad.focus(), nullptr);
  const stage::DisplayObject* first = pad.focus();
  bool inside = false;
  for (auto* o = first; o; o = o->parent()) inside = inside || o == d.gs->options_menu.get();
  EXPECT_TRUE(inside) << "the focus is on the panel's buttons, not on the day's under it";
  pad.press({platform::PadButton::down, true});
  EXPECT_NE(pad.focus(), first);
  // The mouse moves: the focus steps aside.
  pad.pointer_used();
  EXPECT_FALSE(pad.focus_shown());
}

TEST(PadControl, ShouldersStepAlongTheBarAndAPlacesAnArmedExtraAtTheCrossHair) {
  Day d([](base::game_state& g) {
    g.w2_kupene = true;
    g.e1_kupene = 2;
  });
  app::PadControl pad(*d.stage, d.gs.get());
  auto step = [&](platform::PadButton b) {
    pad.press({b, true});
    pad.press({b, false});
    for (int f = 0; f < 3; ++f) d.stage->advance_frame();
  };
  ASSERT_EQ(d.gs->weapon_akt, 1);
  // The bar answers once the day's opening shade has gone from over it.
  auto bar = base::scene_child(*d.gs, "zbrane");
  auto w1 = bar ? bar->find("w1.btn") : nullptr;
  ASSERT_TRUE(w1);
  auto reach = [&] {
    const stage::Point c = stage::focus_point(*w1);
    return d.stage->hit_target(c.x, c.y) == w1.get();
  };
  for (int f = 0; f < 240 && !reach(); ++f) d.stage->advance_frame();
  ASSERT_TRUE(reach());
  step(platform::PadButton::right_shoulder);
  EXPECT_EQ(d.gs->weapon_akt, 2);
  // Past the guns: the extra in stock is armed.
  step(platform::PadButton::right_shoulder);
  EXPECT_EQ(d.gs->strielanie_granatu, 1);
  // Aim somewhere in the field and place it there.
  for (int i = 0; i < 8; ++i) pad.update({-0.8, 0.6}, 1.0 / 24);
  auto kurzor = base::scene_child(*d.gs, "kurzor");
  const double x = kurzor->x();
  step(platform::PadButton::a);
  auto kusy = base::scene_child(*d.gs, "granaty")->find("e1.kusy");
  ASSERT_TRUE(kusy && kusy->as_text());
  EXPECT_EQ(kusy->as_text()->text(), "1") << "one grenade used";
  // The strike goes where the cross-hair is (the timer stands there).
  auto timer = base::scene_child(*d.gs, "casovac_granat");
  EXPECT_NEAR(stage::global_x(*timer), x, 1);
  EXPECT_NEAR(stage::global_y(*timer), std::max(kurzor->y(), 151.0), 1);
  // Back along the bar, round past the first entry to the last.
  step(platform::PadButton::left_shoulder);
  step(platform::PadButton::left_shoulder);
  EXPECT_EQ(d.gs->strielanie_granatu, 0);
  EXPECT_EQ(d.gs->weapon_akt, 1);
}

}  // namespace
