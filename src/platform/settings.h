#pragma once
// The three values the maker supplies: the promotional icon's address, the advertising unit
// identifier and the maker's page. They live in "settings.txt" beside the saved data:
//
//   # Holdout settings
//   icon_url = https://...
//   ad_unit_id = house
//   page_url = https://...
//
// A missing file gives the defaults (and the file is written with them, to be edited). A key
// left out keeps its default. A bad file (an unknown key, a line without "=", a key given
// twice, an address of the wrong kind) is not used at all: the defaults apply and the log
// says which line was wrong. Nothing here is secret.
#include <string>

#include "platform/log.h"

namespace platform {

struct Settings {
  std::string icon_url;
  std::string ad_unit_id;
  std::string page_url;

  static Settings defaults();
  bool operator==(const Settings&) const = default;
};

constexpr const char* kSettingsFile = "settings.txt";

// Reads <dir>/settings.txt; an empty dir gives the defaults.
Settings load_settings(const std::string& dir, const Log& log = no_log());

// Parses the text of a settings file; false with `why` when it is bad.
bool parse_settings(const std::string& text, Settings* out, std::string* why);
std::string format_settings(const Settings& s);

}  // namespace platform
