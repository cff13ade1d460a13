#pragma once
// Runs a call that must not block, on a thread of its own, so that a fault which would hang it
// for ever fails the test instead of stalling the whole run.
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace platform_test {

// True when `fn` returned within `seconds`. When it did not, `release` (if any) is called to
// unblock it and it is waited for; with no release the thread is left behind.
template <class Fn, class Release>
bool returns(Fn fn, Release release, double seconds = 30) {
  auto done = std::make_shared<std::promise<void>>();
  auto ended = done->get_future();
  std::thread t([fn, done]() mutable {
    fn();
    done->set_value();
  });
  bool in_time =
      ended.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  if (in_time) {
    t.join();
    return true;
  }
  if (release()) {
    t.join();
  } else {
    t.detach();
  }
  return false;
}

}  // namespace platform_test
