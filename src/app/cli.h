#pragma once
// The command line of the holdout binary, parsed into plain options.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class DisplayMode { window, fullscreen, headless };

struct Options {
  DisplayMode mode = DisplayMode::window;
  std::optional<long> frames;  // run this many stage frames, then exit
  std::string screenshot;      // write the last frame here as PNG
  std::optional<uint64_t> seed;
  std::optional<int> width, height;  // --size: window or picture size in pixels
  std::string art_sheet;             // write a contact sheet of the art library and exit
  bool help = false, version = false;
  // Kept for the parts of the game that use them.
  std::optional<int> day;
  bool dump_state = false;
  std::string data_dir;
  bool console = false, mute = false, autoplay = false;
  // --autoplay=casual|human|skilled: the bot at a person's pace ("" the bot's own).
  std::string autoplay_pace;
  std::string shop_policy = "cheapest";  // --shop-policy: how the whole-game bot shops
  bool no_shopping = false;              // the bot buys nothing in the shop
  bool autoplay_pad = false;    // --autoplay-input=gamepad: the bot holds a virtual pad only
  std::string campaign_report;  // one JSON line per day the bot plays
  bool demo = false;            // the engine's demo stage instead of the game
  bool shop = false;            // open on the shop instead of a day
  // --set FIELD=VALUE: economy fields set after the store is loaded, in order.
  std::vector<std::pair<std::string, std::string>> sets;
  std::string render_sounds;   // write every synthesised sound into this folder and exit
  std::string record, replay;  // write a recording of the run / play one back
  bool verify = false;         // with replay: fail on the first differing fingerprint
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

ParseResult parse_args(const std::vector<std::string>& args);  // without the program name
ParseResult parse_args(int argc, char** argv);
std::string usage();

}  // namespace app
