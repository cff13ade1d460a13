#pragma once
// The app's lifecycle and keys, translated from SDL events for the shell's loop.
//
// Deactivate: the window loses focus or is minimised (desktop), or the app is about to go to
// the background (mobile). Activate: focus or the window comes back, or the app is in front
// again. Each is delivered once per change, however many SDL events announce it.
//
// Keys go to the stage as key events with the stage's key codes. The back key (Escape on a
// desktop, the system back key on Android) arrives as stage::key::back; its default action is
// leaving the app, which happens unless a handler calls prevent_default().
#include <SDL.h>

#include <functional>
#include <memory>

namespace stage {
class Stage;
}

namespace platform {

// The stage's key code for an SDL key (0 when the game has no code for it).
int stage_key_code(SDL_Keycode key);

class Lifecycle {
 public:
  enum class Outcome { none, activated, deactivated, key, back_prevented, exit_requested };

  explicit Lifecycle(std::shared_ptr<stage::Stage> stage) : stage_(std::move(stage)) {}

  void on_activate(std::function<void()> fn) { activate_ = std::move(fn); }
  void on_deactivate(std::function<void()> fn) { deactivate_ = std::move(fn); }

  // Handles one event: lifecycle changes, keys and the request to quit. Pointer events are
  // left to the shell (it knows the letterbox).
  Outcome handle(const SDL_Event& e);

  // The device stays awake while the game is in front (no dimming, no screen saver).
  static void keep_awake();
  // A phone (Android, iOS) rather than a desktop: only a phone ends a game left in the
  // background, and only its back key shows an open panel again instead of closing it.
  static bool on_phone();

  bool active() const { return active_; }
  // Ending the app: the shell's loop ends once this is set.
  void request_exit() { exit_ = true; }
  bool exit_requested() const { return exit_; }

  // The same changes, for headless runs and tests.
  Outcome activate();
  Outcome deactivate();

 private:
  std::shared_ptr<stage::Stage> stage_;
  std::function<void()> activate_, deactivate_;
  bool active_ = true;
  bool exit_ = false;
};

}  // namespace platform
