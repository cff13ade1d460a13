#pragma once
// The day layout loader: turns the placed pictures of the day scene into bodies, by their
// instance names, then makes the joints the layout marks and tidies the scene.
#include <string>

#include "base/game_state.h"

namespace world {

// Layout pixels to world units (200/640 world units per pixel).
inline double layout_x(double x) {
  return x * 200 / 640 - 100;
}
inline double layout_y(double y) {
  return y * 200 / 640 - 50;
}
inline double layout_half(double size) {
  return size * 200 / 640 / 2;
}

// The parameter of a name: the at most k characters from index i, read as a decimal number;
// anything that is not a number (or nothing at all) reads as 0.
double name_number(const std::string& name, size_t i, size_t k);

// Loads the current day's layout from the placed pictures of gs.scene.
void parseSVG(base::game_state& gs);

}  // namespace world
