#pragma once
// The start-up scene's pictures and the game's icon.
#include <cairo.h>

#include <string>
#include <vector>

namespace art {

// A sound of the intro: the frame of the intro clip `intro` it goes with, and its name.
struct IntroSound {
  int frame;
  const char* sound;
};
// The intro's sounds, in frame order: the defender's shots and the car's blast.
std::vector<IntroSound> intro_sounds();

// The game's icon, painted into the square (0, 0)..(size, size).
void paint_game_icon(cairo_t* cr, double size);
// Writes the icon as a size x size PNG (256 for a desktop install). False, with the reason in
// `error`, when the file cannot be written.
bool write_icon_png(const std::string& path, int size = 256, std::string* error = nullptr);

}  // namespace art
