#pragma once
// Day layouts as text: one placed picture per line.
//
//   # a comment (also after the fields of a line)
//   NAME X Y ROTATION WIDTH HEIGHT
//       a placeholder: instance name, position of its centre, rotation in degrees (clockwise)
//       and unrotated size, all in pixels of the day scene
//   deco SYMBOL X Y ROTATION SCALE_X SCALE_Y [NAME]
//       a decoration: a picture of the library placed with that transform
//
// A file with any bad line loads nothing; each bad line is reported as "FILE:LINE: reason".
#include <string>
#include <vector>

#include "base/game_state.h"

namespace world {

struct LayoutEntry {
  int line = 0;
  bool deco = false;
  std::string name;    // instance name
  std::string symbol;  // decorations: the library picture
  double x = 0, y = 0, rotation = 0;
  double width = 0, height = 0;     // placeholders
  double scale_x = 1, scale_y = 1;  // decorations
};

struct Layout {
  std::vector<LayoutEntry> entries;
  std::vector<std::string> errors;  // "FILE:LINE: reason"
  bool ok() const { return errors.empty(); }
};

// Parses a layout text; `file` names it in error messages. A library, when given, must hold
// every decoration symbol.
Layout parse_layout(const std::string& text, const std::string& file,
                    const stage::Library* library = nullptr);
Layout read_layout(const std::string& path, const stage::Library* library = nullptr);

// The days a folder ships: the numbers n of its files dayN.txt (n from 1), in increasing order.
// Adding a day is adding its file; nothing else lists them.
std::vector<int> shipped_days(const std::string& days_dir);

// The path of day n's layout under gs.days_dir.
std::string day_layout_path(const base::game_state& gs, int day);

// What a day needs of its layout beyond good lines (each fault as "FILE:0: reason"): its
// scenery (a placeholder named kopce1) and its anchor (obj_tractor), without which the day
// would run for ever and never end, and no more than kMaxDayPieces pictures and
// kMaxDayEnemies soldiers and vehicles. The shipped days hold at most 96 and 56: the caps
// leave room twenty and seven times over, and keep a day to frames a computer can play.
inline constexpr size_t kMaxDayPieces = 2000;
inline constexpr size_t kMaxDayEnemies = 400;
std::vector<std::string> day_layout_faults(const Layout& l, const std::string& file);

// Puts the entries on the day scene as placed pictures, on top of its stacking order.
void place_layout(base::game_state& gs, const Layout& l);

// Reads the layout of gs.levelka and places it; a bad file (or one that is no day: see
// day_layout_faults) is reported (and its faults handed
// back in `errors`, when given) and places nothing.
bool load_day_layout(base::game_state& gs, std::vector<std::string>* errors = nullptr);

}  // namespace world
