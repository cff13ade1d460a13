/*
 * Checks the picture fetcher end to end against a loopback HTTP server and files in a temporary
 * folder, then checks the JPEG size reader by itself. Most cases go through one helper that starts
 * a fetch and keeps polling until a callback has run, so a case yields either a picture or a
 * failure text. Routes have to be registered before their URL is fetched, because the server
 * answers 404 to a path it does not know.
 */
#include "platform/fetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "loopback_server.h"
#include "platform/picture_decode.h"
#include "temp_dir.h"

using platform::FetchOptions;
using platform::Picture;
using platform::PictureFetcher;
using platform_test::LoopbackServer;

namespace {

// A 5 x 3 PNG whose top-left pixel is pure red and half transparent.
std::string small_png(const platform_test::TempDir& dir) {
  // This format means bytes in the order R, G, B, A in memory, whatever the machine's byte order.
  // Width and height differ, so swapping them would fail the size checks.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_Rect corner{0, 0, 1, 1};
  // SDL_FillRect stores the pixel without blending, so the alpha of 128 reaches the file
  // unchanged.
  SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 128));
  std::string path = dir.file("icon.png");
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream f(path, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  return b.str();
}

struct Outcome {
  std::optional<Picture> picture;
  std::optional<std::string> failure;
};

// Runs one fetch to its end on the calling thread, polling every 5 ms for at most 20 s. Both
// callbacks raise the same counter, so a success followed by a failure in one poll counts 2 and
// fails the check.
Outcome fetch(PictureFetcher& fetcher, const std::string& url) {
  Outcome out;
  int calls = 0;
  fetcher.fetch(
      url, [&](Picture p) { out.picture = std::move(p), ++calls; },
      [&](const std::string& why) { out.failure = why, ++calls; });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (calls == 0 && std::chrono::steady_clock::now() < until) {
    fetcher.poll();  // one "frame"
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(calls, 1) << url;
  EXPECT_EQ(fetcher.pending(), 0u);
  return out;
}

}  // namespace

TEST(Fetch, APictureOverHttpAndFromAFile) {
  platform_test::TempDir dir;
  std::string png = small_png(dir);
  LoopbackServer server;
  server.route("/icon.png", LoopbackServer::ok(png, "text/plain"));  // the type sent is not trusted
  PictureFetcher fetcher;
  // Both addresses lead to the same bytes, so one set of checks serves both sources.
  for (const std::string& url : {server.url("/icon.png"), "file://" + dir.file("icon.png")}) {
    SCOPED_TRACE(url);
    Outcome o = fetch(fetcher, url);
    ASSERT_TRUE(o.picture) << o.failure.value_or("");
    EXPECT_EQ(o.picture->width, 5);
    EXPECT_EQ(o.picture->height, 3);
    // 5 x 3 pixels at 4 bytes each make 60 bytes, with no padding between rows. This is asserted
    // because the lines below index into the data; pixel 1 starts at byte 4, so its blue is byte
    // 6.
    ASSERT_EQ(o.picture->rgba.size(), 5u * 3 * 4);
    EXPECT_EQ(o.picture->rgba[0], 255);
    EXPECT_EQ(o.picture->rgba[2], 0);
    EXPECT_EQ(o.picture->rgba[3], 128);
    EXPECT_EQ(o.picture->rgba[4 + 2], 255);  // the next pixel is blue
  }
}

TEST(Fetch, EverythingElseFailsWithAReason) {
  platform_test::TempDir dir;
  std::string png = small_png(dir);
  LoopbackServer server;
  std::string garbage(4000, '\0');
  // A repeatable pattern that starts 11, 48, 85, 122, so it opens with neither a PNG signature
  // (137) nor a JPEG marker (255).
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(i * 37 + 11);
  // A real PNG header that claims a picture of 60000 x 60000 pixels.
  std::string huge = png.substr(0, 33);
  // A PNG holds its width big-endian in bytes 16 to 19 and its height in 20 to 23; 0xEA60 is
  // 60000. The 33 bytes kept are the 8-byte signature and the 25-byte IHDR chunk.
  huge[16] = 0, huge[17] = 0, huge[18] = char(0xEA), huge[19] = 0x60;
  huge[20] = 0, huge[21] = 0, huge[22] = char(0xEA), huge[23] = 0x60;
  server.route("/garbage", LoopbackServer::ok(garbage));
  // After the genuine header the garbage is read as the next chunk, whose length 0x0B30557A claims
  // about 187 million bytes where 4000 follow.
  server.route("/fake.png", LoopbackServer::ok(png.substr(0, 33) + garbage));
  server.route("/huge.png", LoopbackServer::ok(huge + garbage));
  server.route("/big", LoopbackServer::ok(std::string(3 << 20, 'x')));
  // With no Content-Length the size shows only as the body arrives, so the limit has to hold while
  // reading too.
  server.route("/big-unsized", {"HTTP/1.0 200 OK", std::string(3 << 20, 'x')});
  server.route("/slow",
               {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(png.size()), png, 3000});
  // The target exists and is a good picture, so following the redirect would yield a picture and
  // fail the case.
  server.route("/to-file", {"HTTP/1.0 302 Found\r\nLocation: file://" + dir.file("icon.png") +
                                "\r\nContent-Length: 0",
                            ""});
  server.route("/error", {"HTTP/1.0 500 Internal Server Error\r\nContent-Length: 3", "bad"});
  // Only the slow case runs on a short clock (the game uses 10 s); the others keep the game's
  // timeout, so a busy machine cannot turn their failure into a time-out.
  FetchOptions quick;
  quick.timeout_ms = 400;
  PictureFetcher quick_fetcher(quick);
  PictureFetcher fetcher;

  struct Case {
    std::string url;
    const char* reason;
  } cases[] = {
      {server.url("/missing.png"), "HTTP 404"},
      {server.url("/error"), "HTTP 500"},
      {server.url("/garbage"), "not a PNG or JPEG"},
      {server.url("/fake.png"), "runs past the end"},
      {server.url("/huge.png"), "60000 x 60000"},
      {server.url("/big"), "larger than 2097152 bytes"},
      {server.url("/big-unsized"), "larger than 2097152 bytes"},
      {server.url("/slow"), "timed out"},
      {server.url("/to-file"), ""},  // a redirect may not leave http
      {"ftp://127.0.0.1/icon.png", "refused"},
      {"javascript:alert(1)", "refused"},
      {"icon.png", "refused"},
      {"", "refused"},
      {"file://" + dir.file("nothing-here.png"), ""},
      {"http://127.0.0.1:1/icon.png", ""},  // nothing listens there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const bool slow = std::string(c.reason) == "timed out";
    Outcome o = fetch(slow ? quick_fetcher : fetcher, c.url);
    EXPECT_FALSE(o.picture);
    ASSERT_TRUE(o.failure);
    EXPECT_FALSE(o.failure->empty());
    // An empty reason is found in every string, so those cases accept whatever text the system
    // gives; the check above still demands that there is some.
    EXPECT_NE(o.failure->find(c.reason), std::string::npos) << *o.failure;
  }
}

TEST(Fetch, OutcomesArriveOnlyFromPoll) {
  PictureFetcher fetcher;
  bool failed = false;
  fetcher.fetch("gopher://x", nullptr, [&](const std::string&) { failed = true; });
  EXPECT_FALSE(failed);
  fetcher.poll();
  EXPECT_TRUE(failed);
}

TEST(Fetch, JpegSizeIsReadFromItsFrameHeader) {
  // SOI, an APP0 segment, then a baseline frame header of 640 x 200.
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                               0xC0, 0x00, 0x0B, 0x08, 0x00, 0xC8, 0x02, 0x80};
  int w = 0, h = 0;
  ASSERT_EQ(platform::sniff_picture(jpeg), platform::PictureType::jpeg);
  ASSERT_TRUE(platform::picture_header_size(jpeg, platform::PictureType::jpeg, &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 200);
  // Ten bytes end just after the FF C0 marker, before the length and size. In the full header the
  // height comes first: 0x00C8 is 200, then 0x0280 is 640.
  jpeg.resize(10);
  EXPECT_FALSE(platform::picture_header_size(jpeg, platform::PictureType::jpeg, &w, &h));
}
