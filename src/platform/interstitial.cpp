/*
 * Holds the state machine that orders load, show and events; calls that do not fit the current
 * state are ignored, or refused by load(). The state changes before a hook or event handler runs,
 * since that may call straight back in.
 */
#include "platform/interstitial.h"

namespace platform {

void Interstitial::initialise(const std::string& unit_id) {
  unit_id_ = unit_id;
  initialised_ = true;
}

bool Interstitial::load(const std::string& unit_id, bool show_when_loaded) {
  if (!initialised_ || state_ == State::loading || state_ == State::showing) return false;
  if (!unit_id.empty()) unit_id_ = unit_id;
  state_ = State::loading;
  show_when_loaded_ = show_when_loaded;
  start_loading();
  return true;
}

void Interstitial::show() {
  if (state_ != State::ready) return;
  state_ = State::showing;
  present();
  // The card may already be dismissed within present(); then no presented event follows the
  // dismissed one.
  if (state_ == State::showing && events_.screen_presented) events_.screen_presented();
}

void Interstitial::loaded(bool is_interstitial, int width, int height) {
  if (state_ != State::loading) return;
  state_ = State::ready;
  if (events_.received) events_.received(is_interstitial, width, height);
  // The received handler may have called show() itself.
  if (show_when_loaded_ && state_ == State::ready) show();
}

void Interstitial::load_failed(const std::string& reason) {
  if (state_ != State::loading) return;
  state_ = State::idle;
  if (events_.failed_to_receive) events_.failed_to_receive(reason);
}

void Interstitial::dismissed() {
  if (state_ != State::showing) return;
  state_ = State::idle;
  if (events_.screen_dismissed) events_.screen_dismissed();
}

}  // namespace platform
