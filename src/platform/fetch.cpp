/*
 * Runs picture downloads on libcurl's multi handle and turns their endings into queued callbacks.
 * fetch() checks the address and hands one easy handle per Transfer to the multi handle; poll()
 * drives them, and finish() sorts a completed one into a picture or a reason. Refusals and results
 * alike go through ready_, which poll() empties at its end, so a handler runs inside poll() and
 * not inside fetch().
 */
#include "platform/fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/picture_decode.h"

namespace platform {

namespace {

std::string lower_prefix(const std::string& s, size_t n) {
  std::string out = s.substr(0, n);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void global_init() {
  static bool done = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
  (void)done;
}

}  // namespace

struct PictureFetcher::Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::vector<uint8_t> body;
  size_t cap = 0;
  bool too_large = false;
  Done done;
  Failed failed;
  char error[CURL_ERROR_SIZE] = {};

  static size_t write(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * n;
    // A body of exactly cap bytes passes. Returning less than was offered makes libcurl end with a
    // write error, so too_large records the real cause for finish().
    if (t->body.size() + bytes > t->cap) {
      t->too_large = true;
      return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + bytes);
    return bytes;
  }
};

bool PictureFetcher::allowed_address(const std::string& url) {
  std::string head = lower_prefix(url, 8);
  if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0 ||
         head.rfind("file://", 0) == 0;
}

PictureFetcher::PictureFetcher(FetchOptions options) : options_(options) {
  global_init();
  multi_ = curl_multi_init();
}

PictureFetcher::~PictureFetcher() {
  // Easy handles must leave the multi handle before either is cleaned up; unfinished transfers end
  // without calling their handlers.
  for (auto& t : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void PictureFetcher::fetch(const std::string& url, Done done, Failed failed) {
  auto fail_later = [&](std::string reason) {
    ready_.push_back([failed, reason] {
      if (failed) failed(reason);
    });
  };
  if (!allowed_address(url)) {
    fail_later("refused: only http, https and file addresses are fetched");
    return;
  }
  if (!multi_) {
    fail_later("no network transfers available");
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->cap = options_.max_bytes;
  t->done = std::move(done);
  // Copied, not moved: fail_later still reads failed if a later step goes wrong.
  t->failed = failed;
  t->easy = curl_easy_init();
  if (!t->easy) {
    fail_later("no network transfers available");
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.timeout_ms);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.timeout_ms);
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // This stops a body whose length is announced as too large; Transfer::write counts those that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.max_bytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "holdout");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  // libcurl keeps these pointers; they stay valid because transfers_ moves the unique_ptr, not the
  // Transfer.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    fail_later("the transfer could not start");
    return;
  }
  transfers_.push_back(std::move(t));
}

void PictureFetcher::finish(Transfer& t, int code) {
  auto result = CURLcode(code);
  Failed failed = t.failed;
  auto fail = [&](std::string reason) {
    ready_.push_back([failed, reason] {
      if (failed) failed(reason);
    });
  };
  // Tested before the other codes, since a write stopped at the cap would otherwise be reported as
  // a plain write error.
  if (t.too_large || result == CURLE_FILESIZE_EXCEEDED) {
    fail("larger than " + std::to_string(options_.max_bytes) + " bytes");
    return;
  }
  if (result == CURLE_OPERATION_TIMEDOUT) {
    fail("timed out after " + std::to_string(options_.timeout_ms) + " ms");
    return;
  }
  if (result == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    fail("HTTP " + std::to_string(status));
    return;
  }
  if (result != CURLE_OK) {
    fail(t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result)));
    return;
  }
  std::string why;
  auto pic = decode_picture(t.body, options_.max_side, &why);
  if (!pic) {
    fail(why);
    return;
  }
  Done done = t.done;
  // std::function must be copyable, so the picture is shared rather than copied with the callback;
  // it is moved out on delivery, so the entry may run once.
  auto shared = std::make_shared<Picture>(std::move(*pic));
  ready_.push_back([done, shared] {
    if (done) done(std::move(*shared));
  });
}

void PictureFetcher::poll() {
  auto* m = static_cast<CURLM*>(multi_);
  if (m && !transfers_.empty()) {
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      // Read now: msg is no longer valid after the handle is removed.
      int result = msg->data.result;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [e](const std::unique_ptr<Transfer>& t) { return t->easy == e; });
      curl_multi_remove_handle(m, e);
      if (it == transfers_.end()) continue;
      // finish() still needs the easy handle for the HTTP status, so cleanup comes after it.
      finish(**it, result);
      curl_easy_cleanup(e);
      transfers_.erase(it);
    }
  }
  // Handlers may start new fetches: take the list first.
  auto ready = std::move(ready_);
  // A moved-from vector has no guaranteed contents; clearing it leaves an empty list for outcomes
  // that handlers add, which wait for the next poll.
  ready_.clear();
  for (auto& fn : ready) fn();
}

}  // namespace platform
