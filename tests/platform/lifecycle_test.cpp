/*
 * Feeds hand-built SDL events to Lifecycle and checks the outcome returned for each, so no window
 * or event loop is needed. The tests also watch the activate and deactivate callbacks, the exit
 * flag and the codes that reach a key handler on the stage. The order of events matters, since one
 * that leaves the active state as it was gives no outcome.
 */
#include "platform/lifecycle.h"

#include <gtest/gtest.h>

#include "stage/stage.h"

using platform::Lifecycle;
using Outcome = platform::Lifecycle::Outcome;

namespace {

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event app_event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event key(SDL_Keycode sym, bool down = true, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

}  // namespace

TEST(Lifecycle, EachChangeIsDeliveredOnce) {
  Lifecycle life(stage::Stage::create());
  int activations = 0, deactivations = 0;
  life.on_activate([&] { ++activations; });
  life.on_deactivate([&] { ++deactivations; });
  // Minimising a focused window: focus lost, then minimised.
  EXPECT_EQ(life.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST)), Outcome::deactivated);
  // The window is inactive already, so this changes nothing, as with the focus gained after the
  // restore. Without that rule each counter would end at 3 instead of 2.
  EXPECT_EQ(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED)), Outcome::none);
  EXPECT_FALSE(life.active());
  EXPECT_EQ(life.handle(window_event(SDL_WINDOWEVENT_RESTORED)), Outcome::activated);
  EXPECT_EQ(life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)), Outcome::none);
  // A phone: background and foreground.
  EXPECT_EQ(life.handle(app_event(SDL_APP_WILLENTERBACKGROUND)), Outcome::deactivated);
  EXPECT_EQ(life.handle(app_event(SDL_APP_DIDENTERFOREGROUND)), Outcome::activated);
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(deactivations, 2);
  EXPECT_FALSE(life.exit_requested());
  EXPECT_EQ(life.handle(app_event(SDL_QUIT)), Outcome::exit_requested);
  EXPECT_TRUE(life.exit_requested());
}

TEST(Lifecycle, TheBackKeyLeavesUnlessAHandlerPreventsIt) {
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    auto stage = stage::Stage::create();
    Lifecycle life(stage);
    EXPECT_EQ(life.handle(key(back)), Outcome::exit_requested);

    // Shares the stage with the first Lifecycle, but the handler is added only after that one has
    // handled its key, so the first press met no objection.
    Lifecycle guarded(stage);
    std::vector<int> codes;
    stage->on(stage::EventType::key_down, "handleKeys", [&](stage::Event& e) {
      codes.push_back(e.key_code);
      if (e.key_code == stage::key::back) e.prevent_default();
    });
    EXPECT_EQ(guarded.handle(key(back)), Outcome::back_prevented);
    EXPECT_EQ(guarded.handle(key(SDLK_r)), Outcome::key);
    // A release also gives Outcome::key but does not reach the key_down handler, so codes holds
    // the two presses alone.
    EXPECT_EQ(guarded.handle(key(back, false)), Outcome::key);
    EXPECT_FALSE(guarded.exit_requested());
    EXPECT_EQ(codes, (std::vector<int>{stage::key::back, stage::key::r}));
  }
}
