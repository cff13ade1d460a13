#include "platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

namespace {

// What one walk of a JPEG's marker segments, from its start to the first scan, found.
struct JpegWalk {
  bool frame = false;  // a frame header (any SOFn) with its size
  int width = 0, height = 0;
  bool whole = false;  // every segment up to a scan with at least one byte of data lies inside
  const char* why = "the picture is cut short";
};

// The one walk of a JPEG's segments: the frame header gives the size, and the segments up to
// the first scan must lie inside the bytes (the scan data itself is bounded by libjpeg, which
// ends the picture where the bytes end). It stops at the first thing that is not a marker, at
// the end of the picture, at a segment that runs past the bytes, or at the scan.
JpegWalk walk_jpeg(const std::vector<uint8_t>& b) {
  JpegWalk out;
  auto be16 = [&](size_t i) { return int(b[i]) << 8 | int(b[i + 1]); };
  size_t i = 2;
  while (i + 2 <= b.size() && b[i] == 0xFF) {
    const uint8_t m = b[i + 1];
    if (m == 0xFF) {  // a fill byte
      ++i;
      continue;
    }
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) {  // markers without a segment
      i += 2;
      continue;
    }
    if (m == 0xD9 || i + 4 > b.size()) break;
    const size_t len = size_t(be16(i + 2));
    // A frame header: any SOFn but the DHT, JPG and DAC markers that share its range.
    if (!out.frame && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC &&
        i + 9 <= b.size()) {
      if (len < 7) {  // too short to hold the size it gives
        out.why = "a damaged picture header";
        return out;
      }
      out.frame = true;
      out.height = be16(i + 5);
      out.width = be16(i + 7);
    }
    if (len < 2 || len > b.size() - i - 2) {
      out.why = "a segment runs past the end of the picture";
      return out;
    }
    if (m == 0xDA) {
      out.whole = i + 2 + len < b.size();
      if (out.whole && !out.frame) out.why = "a damaged picture header";
      return out;
    }
    i += 2 + len;
  }
  return out;
}

}  // namespace

PictureType sniff_picture(const std::vector<uint8_t>& b) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return PictureType::png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureType::jpeg;
  return PictureType::none;
}

bool picture_header_size(const std::vector<uint8_t>& b, PictureType type, int* w, int* h) {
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
    JpegWalk walk = walk_jpeg(b);
    if (!walk.frame) return false;
    *w = walk.width, *h = walk.height;
    return true;
  }
  return false;
}

namespace {

uint32_t be32_at(const std::vector<uint8_t>& b, size_t i) {
  return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 |
         uint32_t(b[i + 3]);
}

// Every chunk from IHDR to IEND lies inside the bytes: a chunk whose length runs past the end
// would have libpng read on and on (a text chunk, for one, never ends).
bool png_chunks_fit(const std::vector<uint8_t>& b, std::string* why) {
  size_t pos = 8;
  bool first = true;
  while (pos + 8 <= b.size()) {
    uint32_t len = be32_at(b, pos);
    if (len > 0x7FFFFFFFu || pos + 12 > b.size() || len > b.size() - pos - 12) {
      *why = "a chunk runs past the end of the picture";
      return false;
    }
    const uint8_t* type = &b[pos + 4];
    if (first && (std::memcmp(type, "IHDR", 4) != 0 || len != 13)) {
      *why = "a damaged picture header";
      return false;
    }
    first = false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    pos += 12 + size_t(len);
  }
  *why = "the picture is cut short";
  return false;
}

// Reads of the bytes in memory. SDL_image's PNG reader does not look at how much a read
// returned, so past the end this hands out 0xFF bytes rather than nothing: as a chunk length
// they are out of range and libpng stops with an error, whatever the file claimed.
struct Bytes {
  const std::vector<uint8_t>* data;
  size_t pos = 0;
};

Sint64 bytes_size(SDL_RWops* rw) {
  return Sint64(static_cast<Bytes*>(rw->hidden.unknown.data1)->data->size());
}

Sint64 bytes_seek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<Bytes*>(rw->hidden.unknown.data1);
  Sint64 size = Sint64(b->data->size()), base = 0;
  if (whence == RW_SEEK_CUR) base = Sint64(b->pos);
  if (whence == RW_SEEK_END) base = size;
  Sint64 to = base + offset;
  if (to < 0 || to > size) return SDL_SetError("seek outside the picture");
  b->pos = size_t(to);
  return to;
}

size_t bytes_read(SDL_RWops* rw, void* out, size_t size, size_t count) {
  auto* b = static_cast<Bytes*>(rw->hidden.unknown.data1);
  if (size == 0 || count == 0) return 0;
  size_t want = size * count;
  if (want / size != count) return 0;
  size_t have = b->data->size() - b->pos;
  size_t n = want < have ? want : have;
  std::memcpy(out, b->data->data() + b->pos, n);
  b->pos += n;
  if (n < want) std::memset(static_cast<uint8_t*>(out) + n, 0xFF, want - n);
  return n / size;
}

size_t bytes_write(SDL_RWops*, const void*, size_t, size_t) {
  return 0;
}

int bytes_close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<Picture> decode_picture(const std::vector<uint8_t>& bytes, int max_side,
                                      std::string* why) {
  auto fail = [&](std::string msg) -> std::optional<Picture> {
    if (why) *why = std::move(msg);
    return std::nullopt;
  };
  PictureType type = sniff_picture(bytes);
  if (type == PictureType::none) return fail("not a PNG or JPEG picture");
  // A JPEG's frame header is found by walking its segments, so that walk comes first; a PNG's
  // size is in its first chunk, and the claim is judged before the rest is walked.
  std::string bad;
  if (type == PictureType::jpeg) {
    JpegWalk walk = walk_jpeg(bytes);
    if (!walk.whole) return fail(walk.why);
  }
  int w = 0, h = 0;
  if (!picture_header_size(bytes, type, &w, &h)) return fail("a damaged picture header");
  if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
    return fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is not accepted");
  }
  if (type == PictureType::png && !png_chunks_fit(bytes, &bad)) return fail(bad);
  static bool inited = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)inited;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return fail(SDL_GetError());
  Bytes source{&bytes};
  rw->size = bytes_size;
  rw->seek = bytes_seek;
  rw->read = bytes_read;
  rw->write = bytes_write;
  rw->close = bytes_close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &source;
  // The one decoder the bytes were sniffed for: SDL_image's typed load still tries every format
  // it knows by its magic, so a JPEG its own check refuses could be read as an SVG or a TGA.
  SDL_Surface* s = type == PictureType::png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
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
