/*
 * Turns the settings text into three checked values and back. Loading reads the file through a
 * size limit, parses it line by line over a copy of the defaults, and yields either the whole
 * parsed result or the plain defaults, never a mix from a rejected file. When there is no file,
 * the defaults are formatted and written out.
 */
#include "platform/settings.h"

#include <fstream>
#include <sstream>

#include "platform/fetch.h"
#include "platform/open_page.h"
#include "platform/regular_file.h"
#include "platform/store.h"

namespace platform {

namespace {

// Stripping "\r" as well lets files with CRLF line ends parse. A string of blanks alone gives "".
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Bytes from 0x80 up pass, so UTF-8 text is accepted; a tab inside a value is refused, since trim
// only removes those at the ends.
bool printable(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

Settings Settings::defaults() {
  // Placeholders on the reserved example domain until the game has its own site: the icon
  // fetch fails harmlessly and the page opens a neutral address.
  return {"https://www.example.org/holdout/icon.png", "holdout-house",
          "https://www.example.org/holdout/"};
}

// `out` is assigned only after the last line has passed, so on false the caller's settings are
// untouched. Empty text is valid and gives the defaults.
bool parse_settings(const std::string& text, Settings* out, std::string* why) {
  Settings s = Settings::defaults();
  bool seen_icon = false, seen_unit = false, seen_page = false;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto bad = [&](const std::string& what) {
    if (why) *why = "line " + std::to_string(n) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in `why` matches what an editor shows.
    ++n;
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return bad("no \"=\"");
    // The split is at the first "=", so a value may hold more of them: "k = a=b" gives the key "k"
    // and the value "a=b".
    std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
    if (!printable(value)) return bad("a control character in the value");
    auto once = [&](bool& seen) {
      if (seen) return false;
      seen = true;
      return true;
    };
    if (key == "icon_url") {
      if (!once(seen_icon)) return bad("icon_url given twice");
      if (!PictureFetcher::allowed_address(value))
        return bad("icon_url is not an http, https or file address");
      s.icon_url = value;
    } else if (key == "ad_unit_id") {
      if (!once(seen_unit)) return bad("ad_unit_id given twice");
      if (value.empty() || value.size() > 200) return bad("ad_unit_id is empty or too long");
      s.ad_unit_id = value;
    } else if (key == "page_url") {
      if (!once(seen_page)) return bad("page_url given twice");
      if (!PageOpener::allowed_address(value))
        return bad("page_url is not an http or https address");
      s.page_url = value;
    } else {
      return bad("unknown setting \"" + key + "\"");
    }
  }
  *out = s;
  return true;
}

// The key names here must match those parse_settings knows, or the file written on a first run
// would be refused on the next.
std::string format_settings(const Settings& s) {
  return "# Holdout settings: the promotional icon, the advertising unit and the maker's page.\n"
         "icon_url = " +
         s.icon_url + "\nad_unit_id = " + s.ad_unit_id + "\npage_url = " + s.page_url + "\n";
}

Settings load_settings(const std::string& dir, const Log& log) {
  if (dir.empty()) return Settings::defaults();
  std::string path = dir + "/" + kSettingsFile, text, why;
  FileRead r = read_regular_file(path, 64 * 1024, text, why);
  if (r == FileRead::missing) {
    // Written as the saved data is, so that a full disk never leaves an empty file behind.
    if (!replace_file(dir, path, format_settings(Settings::defaults()), &why))
      log("settings file " + path + " not written: " + why);
    // The defaults apply whether or not the file could be written.
    return Settings::defaults();
  }
  if (r != FileRead::ok) {
    log("settings file " + path + " cannot be read (" + why + "); using the defaults");
    return Settings::defaults();
  }
  Settings s;
  if (!parse_settings(text, &s, &why)) {
    log("settings file " + path + " is not used (" + why + "); using the defaults");
    return Settings::defaults();
  }
  return s;
}

}  // namespace platform
