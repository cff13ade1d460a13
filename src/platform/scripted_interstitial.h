#pragma once
// An interstitial service for tests: it records what the game asked and does nothing on its
// own; the test decides when a load ends (finish_load, fail_load) and when the player closes
// the screen (close).
#include <string>
#include <vector>

#include "platform/interstitial.h"

namespace platform {

class ScriptedInterstitial : public Interstitial {
 public:
  // Every request, in order: "load", "present".
  std::vector<std::string> calls;

  void finish_load(int width = 320, int height = 480, bool is_interstitial = true) {
    loaded(is_interstitial, width, height);
  }
  void fail_load(const std::string& reason) { load_failed(reason); }
  void close() { dismissed(); }

 protected:
  void start_loading() override { calls.push_back("load"); }
  void present() override { calls.push_back("present"); }
};

}  // namespace platform
