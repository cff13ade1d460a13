#include "platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

PictureType sniff_picture(const std::vector<uint8_t>& b) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return PictureType::png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureType::jpeg;
  return PictureType::none;
}

bool picture_header_size(const std::vector<uint8_t>& b, PictureType type, int* w, int* h) {
  auto be16 = [&](size_t i) { return int(b[i]) << 8 | int(b[i + 1]); };
  auto be32 = [&](size_t i) {
    return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 |
           uint32_t(b[i + 3]);
  };
  if (type == PictureType::png) {
    if (b.size() < 24 || std::memcmp(&b[12], "IHDR", 4) != 0) return false;
    uint32_t pw = be32(16), ph = be32(20);
    if (pw > 1u << 30 || ph > 1u << 30) return false;
    *w = int(pw), *h = int(ph);
    return true;
  }
  if (type == PictureType::jpeg) {
    // Walk the segments up to the frame header (any SOFn but the DHT/JPG/DAC markers).
    size_t i = 2;
    while (i + 4 <= b.size()) {
      if (b[i] != 0xFF) return false;
      uint8_t m = b[i + 1];
      if (m == 0xFF) {
        ++i;
        continue;
      }
      if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) {
        i += 2;
        continue;
      }
      if (m == 0xDA || m == 0xD9) return false;  // scan data or the end before any frame
      int len = be16(i + 2);
      if (len < 2) return false;
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        if (i + 9 > b.size()) return false;
        *h = be16(i + 5);
        *w = be16(i + 7);
        return true;
      }
      i += 2 + size_t(len);
    }
    return false;
  }
  return false;
}

std::optional<Picture> decode_picture(const std::vector<uint8_t>& bytes, int max_side,
                                      std::string* why) {
  auto fail = [&](std::string msg) -> std::optional<Picture> {
    if (why) *why = std::move(msg);
    return std::nullopt;
  };
  PictureType type = sniff_picture(bytes);
  if (type == PictureType::none) return fail("not a PNG or JPEG picture");
  int w = 0, h = 0;
  if (!picture_header_size(bytes, type, &w, &h)) return fail("a damaged picture header");
  if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
    return fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is not accepted");
  }
  static bool inited = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)inited;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type == PictureType::png ? "PNG" : "JPG");
  if (!s) return fail(std::string("the picture cannot be decoded: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return fail(SDL_GetError());
  Picture pic;
  pic.width = rgba->w;
  pic.height = rgba->h;
  pic.rgba.resize(size_t(pic.width) * size_t(pic.height) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < pic.height; ++y) {
    std::memcpy(&pic.rgba[size_t(y) * size_t(pic.width) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(pic.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pic;
}

}  // namespace platform
