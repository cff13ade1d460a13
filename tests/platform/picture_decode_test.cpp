#include "platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "hang_guard.h"
#include "temp_dir.h"

namespace {

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  std::string s = b.str();
  return {s.begin(), s.end()};
}

// A 4 x 2 picture saved by SDL_image as PNG or JPEG.
std::vector<uint8_t> saved(bool png) {
  platform_test::TempDir dir;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 200, 40, 255));
  std::string path = dir.file(png ? "p.png" : "p.jpg");
  if (png)
    IMG_SavePNG(s, path.c_str());
  else
    IMG_SaveJPG(s, path.c_str(), 90);
  SDL_FreeSurface(s);
  return file_bytes(path);
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

// The smallest picture that used to hang the decoder: a PNG signature, a 1 x 1 IHDR and a
// text chunk that claims far more bytes than follow it. 44 bytes in all.
std::vector<uint8_t> runaway_png() {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  put32(b, 13);
  for (char c : std::string("IHDR")) b.push_back(uint8_t(c));
  put32(b, 1), put32(b, 1);
  b.insert(b.end(), {8, 6, 0, 0, 0});
  put32(b, 0x1F15C489);  // the header's CRC
  put32(b, 0x1000);
  for (char c : std::string("tEXt")) b.push_back(uint8_t(c));
  b.insert(b.end(), {'a', 0, 'b'});
  return b;
}

struct Result {
  std::optional<platform::Picture> pic;
  std::string why;
};

Result decode(const std::vector<uint8_t>& bytes) {
  auto r = std::make_shared<Result>();
  bool in_time = platform_test::returns(
      [r, bytes] { r->pic = platform::decode_picture(bytes, 512, &r->why); }, [] { return false; });
  EXPECT_TRUE(in_time) << "the decoder did not return";
  return in_time ? *r : Result{std::nullopt, "hung"};
}

}  // namespace

TEST(PictureDecode, GoodPngAndJpegDecode) {
  for (bool png : {true, false}) {
    SCOPED_TRACE(png ? "png" : "jpeg");
    auto bytes = saved(png);
    ASSERT_FALSE(bytes.empty());
    Result r = decode(bytes);
    ASSERT_TRUE(r.pic) << r.why;
    EXPECT_EQ(r.pic->width, 4);
    EXPECT_EQ(r.pic->height, 2);
    EXPECT_NEAR(r.pic->rgba[1], 200, 8);  // green survives JPEG's loss
  }
}

TEST(PictureDecode, DamagedStructureIsRefusedBeforeDecoding) {
  auto png = saved(true);
  auto jpeg = saved(false);
  ASSERT_EQ(runaway_png().size(), 44u);

  auto without_end = png;
  without_end.resize(png.size() - 12);  // IEND gone, every other chunk whole
  auto bad_idat = png;
  // Flip a byte inside the first IDAT's data: the walk passes, the decoder itself refuses.
  size_t idat = 8;
  while (std::memcmp(&png[idat + 4], "IDAT", 4) != 0)
    idat += 12 + (size_t(png[idat]) << 24 | size_t(png[idat + 1]) << 16 |
                  size_t(png[idat + 2]) << 8 | png[idat + 3]);
  bad_idat[idat + 9] ^= 0x5A;
  auto jpeg_long_segment = jpeg;
  jpeg_long_segment[4] = 0x7F;  // the APP0 segment after SOI now claims 32 KB
  auto jpeg_no_scan = jpeg;
  for (size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      jpeg_no_scan.resize(i);  // every segment before the scan, whole
      break;
    }

  auto jpeg_short_frame = jpeg;  // a frame header whose length leaves no room for its size
  for (size_t i = 2; i + 3 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg_short_frame[i + 2] = 0, jpeg_short_frame[i + 3] = 2;
      break;
    }

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"jpeg frame header too short for its size", jpeg_short_frame, "damaged picture header"},
      {"text chunk past the end", runaway_png(), "runs past the end"},
      {"png without its end chunk", without_end, "cut short"},
      {"png with damaged image data", bad_idat, "cannot be decoded"},
      {"jpeg segment past the end", jpeg_long_segment, "runs past the end"},
      {"jpeg cut before its scan", jpeg_no_scan, "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = decode(c.bytes);
    EXPECT_FALSE(r.pic);
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
  }
}

// The walk accepts what the decoder then reads; past the end of the bytes the reader hands out
// nothing a PNG can go on with, so even a chunk layout the walk did not foresee ends.
TEST(PictureDecode, EveryCutOfAGoodPngEnds) {
  auto png = saved(true);
  for (size_t n = 8; n < png.size(); n += 3) {
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(n));
    Result r = decode(cut);
    EXPECT_FALSE(r.pic) << n;
  }
}

// Bytes sniffed as a JPEG are read as a JPEG or not at all. SDL_image's own JPEG check reads a
// length after a TEM marker (which has none), so it refuses the picture below, and its typed
// load then goes on to the other formats it knows: the comment that opens with an SVG, before
// any zero byte, was drawn as that SVG.
TEST(PictureDecode, AJpegIsNeverReadAsAnotherFormat) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0x01, 0xFF, 0xFE, 0x01, 0x01};
  for (char c : std::string("<svg width=\"300\" height=\"7\"></svg>")) b.push_back(uint8_t(c));
  b.resize(6 + 0x0101, ' ');
  // A frame header of 2 x 2 pixels, one component, and a scan with a byte of data.
  b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x0B, 8, 0, 2, 0, 2, 1, 1, 0x11, 0});
  b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0, 0x55});
  Result r = decode(b);
  if (r.pic) {
    EXPECT_EQ(r.pic->width, 2);
    EXPECT_EQ(r.pic->height, 2);
  }
}
