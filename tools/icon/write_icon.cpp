// Build-time tool: writes the game's icon as a PNG, drawn by the game's own art code.
//   holdout_write_icon OUT.png [SIZE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/startup.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  int size = argc == 3 ? std::atoi(argv[2]) : 256;
  std::string error;
  if (!art::write_icon_png(argv[1], size, &error)) {
    std::fprintf(stderr, "holdout_write_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
