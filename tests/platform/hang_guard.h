#pragma once
// Runs a call that must not block, on a thread of its own, so that a fault which would hang it
// for ever fails the test instead of stalling the whole run. The thread is an SDL thread: SDL
// frees what it keeps per thread (its error text) when one of its own threads ends.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace platform_test {

// True when `fn` returned within `seconds`. When it did not, `release` (if any) is called to
// unblock it and it is waited for; with no release the thread is left behind.
template <class Fn, class Release>
bool returns(Fn fn, Release release, double seconds = 30) {
  struct Job {
    std::function<void()> fn;
    std::promise<void> done;
  };
  auto job = std::make_shared<Job>();
  job->fn = fn;
  auto ended = job->done.get_future();
  auto* keep = new std::shared_ptr<Job>(job);  // owned by the thread
  SDL_Thread* t = SDL_CreateThread(
      [](void* data) {
        std::unique_ptr<std::shared_ptr<Job>> j(static_cast<std::shared_ptr<Job>*>(data));
        (*j)->fn();
        (*j)->done.set_value();
        return 0;
      },
      "hang_guard", keep);
  if (!t) {
    delete keep;
    fn();  // no thread to be had: run it here, unguarded
    return true;
  }
  bool in_time =
      ended.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  if (in_time || release()) {
    SDL_WaitThread(t, nullptr);
  } else {
    SDL_DetachThread(t);
  }
  return in_time;
}

}  // namespace platform_test
