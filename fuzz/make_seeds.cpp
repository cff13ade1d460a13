// Writes the seed files of the fuzzers that are not plain text in the tree:
//   make_seeds DIR  ->  DIR/store/*, DIR/settings/*, DIR/picture/*, DIR/replay/*
// The day layouts are seeded from assets/days directly (tools/fuzz).
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/settings.h"
#include "platform/store_format.h"

namespace {

bool save(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  return bool(f);
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  for (const char* sub : {"", "/store", "/settings", "/picture", "/replay"})
    ::mkdir((dir + sub).c_str(), 0755);

  // A store like the one a few days into a game.
  platform::StoreValues v;
  v["levelik"] = int64_t{4};
  for (int i = 1; i <= 24; ++i) v["skore" + std::to_string(i)] = int64_t{0};
  v["kvalita"] = std::string("middle");
  v["hudba"] = int64_t{1};
  v["efekty"] = int64_t{0};
  v["zdravie"] = int64_t{830};
  v["peniaze"] = int64_t{1460};
  v["w2_kupene"] = true;
  v["l1_kupene"] = false;
  v["volume"] = 0.3;
  v["odd \"key\"\n"] = std::string("tab\there \x01");
  std::string file = platform::encode_store(v);
  std::string lines = file.substr(16, file.rfind("end ") - 16);
  bool ok = save(dir + "/store/whole", std::string(1, '\0') + file);
  ok &= save(dir + "/store/lines", std::string(1, '\1') + lines);

  platform::Settings s = platform::Settings::defaults();
  ok &= save(dir + "/settings/defaults", platform::format_settings(s));
  ok &= save(dir + "/settings/edited",
             "# edited\nicon_url = file:///tmp/icon.png\n  ad_unit_id=x  \r\n\npage_url = "
             "http://example.org/\n");

  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 200, 40, 30, 160));
  std::string png = dir + "/picture/small.png", jpg = dir + "/picture/small.jpg";
  ok &= IMG_SavePNG(pic, png.c_str()) == 0;
  ok &= IMG_SaveJPG(pic, jpg.c_str(), 80) == 0;
  SDL_FreeSurface(pic);
  // The 44-byte PNG whose text chunk claims more than the file holds.
  std::string small = slurp(png);
  std::string runaway = small.substr(0, 33) + std::string("\0\0\x10\0tEXta\0b", 11);
  ok &= runaway.size() == 44 && save(dir + "/picture/runaway.png", runaway);
  // Recordings: a whole one from the shop with a --set field, and one killed mid-line.
  std::string hex;
  for (unsigned char c : platform::encode_store(v)) {
    static const char* d = "0123456789abcdef";
    hex += d[c >> 4], hex += d[c & 15];
  }
  const std::string rec = "holdout-replay 1\nseed 3\nday 2\nstart shop\nstore " + hex +
                          "\nset peniaze 5000\ni 5 m 402.5 310\ni 5 d 402.5 310\ni 9 u 402.5 "
                          "310\ni 40 k 82 1\ni 41 K 82\nh 100 00000000000000aa\n";
  ok &= save(dir + "/replay/whole", rec + "end 150 00000000000000bb\n");
  ok &= save(dir + "/replay/killed", rec + "i 120 d 1 1\nh 200 3106");
  if (!ok) std::fprintf(stderr, "make_seeds: could not write every seed under %s\n", dir.c_str());
  return ok ? 0 : 1;
}
