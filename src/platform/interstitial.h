#pragma once
// The interstitial advertising service: initialise with a unit identifier, load one
// (optionally showing it the moment it has loaded), ask whether one is ready, show it; and
// four events. The game only logs the events and never waits for them.
//
// One interstitial is in progress from a load until it has failed, or has been shown and
// dismissed (a loaded one that is never shown is replaced by the next load). A load while one
// is in progress, or before initialise, is refused: load() returns false and nothing happens.
//
// Events, in order: received (or failed to receive) when the load ends; then, when it is
// shown (at once if asked at load, else on show()), screen presented; when the player closes
// it, screen dismissed.
#include <functional>
#include <string>

namespace platform {

struct InterstitialEvents {
  std::function<void(const std::string& reason)> failed_to_receive;
  std::function<void(bool is_interstitial, int width, int height)> received;
  std::function<void()> screen_presented;
  std::function<void()> screen_dismissed;
};

class Interstitial {
 public:
  enum class State { idle, loading, ready, showing };

  virtual ~Interstitial() = default;

  void initialise(const std::string& unit_id);
  // False when refused.
  bool load(const std::string& unit_id, bool show_when_loaded);
  bool is_ready() const { return state_ == State::ready; }
  // Shows the pending interstitial; does nothing when none is ready.
  void show();
  void set_events(InterstitialEvents e) { events_ = std::move(e); }

  State state() const { return state_; }
  const std::string& unit_id() const { return unit_id_; }
  bool initialised() const { return initialised_; }

 protected:
  // The implementation starts a load and later calls loaded() or load_failed().
  virtual void start_loading() = 0;
  // The implementation puts the interstitial up and later calls dismissed().
  virtual void present() = 0;

  void loaded(bool is_interstitial, int width, int height);
  void load_failed(const std::string& reason);
  void dismissed();

 private:
  State state_ = State::idle;
  bool initialised_ = false;
  bool show_when_loaded_ = false;
  std::string unit_id_;
  InterstitialEvents events_;
};

}  // namespace platform
