/*
 * Reads a day's layout from text and places it on the scene, all or nothing. load_day_layout
 * drives it: read_layout fetches the file, parse_layout turns lines into entries and gathers an
 * error for each bad one, day_layout_faults checks the day as a whole, and place_layout makes the
 * pictures. An error at one stage empties the entries or ends the run before the scene is touched.
 * shipped_days separately lists the day numbers found in a folder.
 */
#include "world/layout_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/regular_file.h"
#include "stage/clip.h"

namespace world {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxEntries = 20000;
constexpr double kMaxCoordinate = 1e6;

// The whole field must be a number: 12px fails because parsing stops before the end. from_chars
// accepts inf and nan, hence the isfinite test, and it refuses a leading plus. The size limit
// covers rotations, sizes and scales as well as positions.
bool parse_number(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out) && std::abs(out) <= kMaxCoordinate;
}

std::vector<std::string> split_fields(const std::string& line) {
  std::string body = line.substr(0, line.find('#'));
  std::istringstream in(body);
  std::vector<std::string> f;
  for (std::string w; in >> w;) f.push_back(w);
  return f;
}

}  // namespace

Layout parse_layout(const std::string& text, const std::string& file,
                    const stage::Library* library) {
  Layout out;
  if (text.size() > kMaxFileBytes) {
    out.errors.push_back(file + ":1: file too large");
    return out;
  }
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a field.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& why) {
      out.errors.push_back(file + ":" + std::to_string(n) + ": " + why);
    };
    if (line.find('\0') != line.npos) {
      fail("unexpected NUL byte");
      continue;
    }
    auto f = split_fields(line);
    if (f.empty()) continue;
    LayoutEntry e;
    e.line = n;
    // Index of the first of the five numbers: fields 1 to 5 after a placeholder's name, 2 to 6
    // after deco and its symbol.
    size_t first_number = 1;
    if (f[0] == "deco") {
      e.deco = true;
      if (f.size() != 7 && f.size() != 8) {
        fail("a decoration needs SYMBOL X Y ROTATION SCALE_X SCALE_Y [NAME], got " +
             std::to_string(f.size() - 1) + " fields");
        continue;
      }
      e.symbol = f[1];
      if (f.size() == 8) e.name = f[7];
      first_number = 2;
      // Without a library the symbol goes unchecked here, and place_layout skips a picture it
      // cannot make.
      if (library && !library->has(e.symbol)) {
        fail("unknown picture '" + e.symbol + "'");
        continue;
      }
    } else {
      if (f.size() != 6) {
        fail("a placed picture needs NAME X Y ROTATION WIDTH HEIGHT, got " +
             std::to_string(f.size()) + " fields");
        continue;
      }
      e.name = f[0];
    }
    double v[5];
    bool good = true;
    for (int i = 0; i < 5 && good; ++i) {
      if (!parse_number(f[first_number + i], v[i])) {
        fail("'" + f[first_number + i] + "' is not a number");
        good = false;
      }
    }
    if (!good) continue;
    e.x = v[0], e.y = v[1], e.rotation = v[2];
    if (e.deco) {
      e.scale_x = v[3], e.scale_y = v[4];
    } else {
      // This applies to placeholder sizes; the scales of a decoration may be negative.
      if (v[3] < 0 || v[4] < 0) {
        fail("width and height must not be negative");
        continue;
      }
      e.width = v[3], e.height = v[4];
    }
    // Tested before the push, so 20000 entries fit and the next one is an error. Leaving the loop
    // keeps the remaining lines from repeating it.
    if (out.entries.size() >= kMaxEntries) {
      fail("too many entries");
      break;
    }
    out.entries.push_back(std::move(e));
  }
  // Reading goes on after a bad line so that its author sees every fault at once, but a single
  // error drops all entries.
  if (!out.ok()) out.entries.clear();
  return out;
}

// Errors found before parsing carry a made-up line number: 1 for a file over the size limit, 0 for
// one that could not be read.
Layout read_layout(const std::string& path, const stage::Library* library) {
  // Checked before a byte is read: a FIFO must not hang the day, a folder is not an empty day.
  std::string text, why;
  auto r = platform::read_regular_file(path, kMaxFileBytes, text, why);
  if (r == platform::FileRead::ok) return parse_layout(text, path, library);
  Layout out;
  if (r == platform::FileRead::too_large)
    out.errors.push_back(path + ":1: file too large");
  else if (r == platform::FileRead::missing)
    out.errors.push_back(path + ":0: cannot be read");
  else
    out.errors.push_back(path + ":0: cannot be read: " + why);
  return out;
}

std::vector<int> shipped_days(const std::string& days_dir) {
  std::vector<int> days;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(days_dir, ec)) {
    const std::string name = entry.path().filename().string();
    // This wraps round for names shorter than 7 characters, so the size test must stay first in
    // the condition below. For day12.txt the size is 9, digits is 2, and .txt is compared at
    // position 5.
    const size_t digits = name.size() - 7;  // "day" + digits + ".txt"
    if (name.size() < 8 || name.rfind("day", 0) != 0 || name.compare(3 + digits, 4, ".txt") != 0)
      continue;
    const std::string number = name.substr(3, digits);
    // A leading zero is refused because day_layout_path writes none: day01.txt would be listed as
    // 1 but looked for as day1.txt.
    if (number[0] == '0' || number.find_first_not_of("0123456789") != number.npos) continue;
    // Four digits at most keeps std::stoi within range.
    if (number.size() > 4 || !entry.is_regular_file(ec)) continue;
    days.push_back(std::stoi(number));
  }
  std::sort(days.begin(), days.end());
  return days;
}

std::string day_layout_path(const base::game_state& gs, int day) {
  return gs.days_dir + "/day" + std::to_string(day) + ".txt";
}

std::vector<std::string> day_layout_faults(const Layout& l, const std::string& file) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& why) { faults.push_back(file + ":0: " + why); };
  // Counts names that contain the part, wherever it stands and whether or not the entry is a
  // decoration.
  auto named = [&](const char* part) {
    return std::count_if(l.entries.begin(), l.entries.end(), [part](const LayoutEntry& e) {
      return e.name.find(part) != std::string::npos;
    });
  };
  if (l.entries.empty()) {
    fault("the layout is empty: a day needs its scenery (kopce1) and its anchor (obj_tractor)");
    return faults;
  }
  if (named("kopce1") == 0) fault("no scenery: a day needs a placeholder named kopce1");
  if (named("obj_tractor") == 0) fault("no anchor: a day needs a placeholder named obj_tractor");
  if (l.entries.size() > kMaxDayPieces)
    fault(std::to_string(l.entries.size()) + " pictures: a day holds at most " +
          std::to_string(kMaxDayPieces));
  const size_t enemies = size_t(named("obj_vojak") + named("obj_auto"));
  if (enemies > kMaxDayEnemies)
    fault(std::to_string(enemies) + " soldiers and vehicles: a day holds at most " +
          std::to_string(kMaxDayEnemies));
  return faults;
}

void place_layout(base::game_state& gs, const Layout& l) {
  if (!gs.scene) return;
  for (const auto& e : l.entries) {
    stage::ObjectPtr pic;
    if (e.deco) {
      pic = gs.library ? std::static_pointer_cast<stage::DisplayObject>(gs.library->make(e.symbol))
                       : nullptr;
      if (!pic) continue;
      pic->set_name(e.name);
      pic->set_scale(e.scale_x, e.scale_y);
    } else {
      // A placeholder: nothing to draw, only a name, a place and a size.
      pic = stage::DisplayObject::make(
          e.name, stage::make_drawing(
                      "placeholder:" + std::to_string(e.width) + "x" + std::to_string(e.height),
                      {-e.width / 2, -e.height / 2, e.width, e.height}, [](cairo_t*) {}));
    }
    // X and Y are a placeholder's centre because its drawing is centred on its origin: 40 by 20
    // spans -20 to 20 and -10 to 10.
    pic->set_position(e.x, e.y);
    pic->set_rotation(e.rotation);
    gs.scene->add_child(pic);
  }
}

bool load_day_layout(base::game_state& gs, std::vector<std::string>* errors) {
  const std::string path = day_layout_path(gs, gs.levelka);
  Layout l = read_layout(path, gs.library);
  // The day's own rules are checked just for a clean parse; otherwise the emptied entries would
  // add a misleading complaint about an empty layout.
  if (l.ok()) {
    l.errors = day_layout_faults(l, path);
    if (!l.ok()) l.entries.clear();
  }
  for (const auto& err : l.errors) base::report(gs, err);
  if (errors) *errors = l.errors;
  if (!l.ok()) return false;
  place_layout(gs, l);
  return true;
}

}  // namespace world
