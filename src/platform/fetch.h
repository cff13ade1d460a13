#pragma once
// Fetching a picture from an address, without a thread: libcurl's multi interface, driven by
// poll() once a frame on the game thread. Outcomes are delivered from poll() only.
//
// Only http, https and file addresses are fetched (redirects only to http and https); the
// whole transfer must end within the timeout and the body may not pass the size cap (the
// transfer is aborted as soon as it does). The bytes are decoded as a PNG or JPEG picture and
// nothing else is done with them. Success gives the picture; everything else (a refused
// address, an HTTP error, no connection, too slow, too large, not a picture) gives a failure
// with a reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace platform {

struct FetchOptions {
  long timeout_ms = 10000;
  size_t max_bytes = 2 * 1024 * 1024;
  int max_side = 4096;  // largest picture width or height accepted
};

class PictureFetcher {
 public:
  using Done = std::function<void(Picture)>;
  using Failed = std::function<void(const std::string& reason)>;

  explicit PictureFetcher(FetchOptions options = {});
  ~PictureFetcher();
  PictureFetcher(const PictureFetcher&) = delete;
  PictureFetcher& operator=(const PictureFetcher&) = delete;

  void fetch(const std::string& url, Done done, Failed failed);
  // Moves the transfers on and delivers what has finished.
  void poll();
  size_t pending() const { return transfers_.size(); }
  const FetchOptions& options() const { return options_; }

  // The scheme check applied before anything is fetched.
  static bool allowed_address(const std::string& url);

 private:
  struct Transfer;
  void finish(Transfer& t, int result);

  FetchOptions options_;
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::function<void()>> ready_;  // outcomes waiting for the next poll
};

}  // namespace platform
