/*
 * Turns the command line into an Options value or into the first error found. The argc/argv
 * overload hands its arguments to the vector overload, which walks them once from left to right,
 * checks each value and stores it. An error ends the walk at once and comes back in
 * ParseResult::error, with the options read so far still filled in. Apart from a clash of display
 * modes, rules that tie options together are tested after the walk, so they hold in whatever order
 * the options were typed. The help text is written by hand: a new option needs both a branch in
 * the parser and an entry in usage().
 */
#include "app/cli.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "app/autoplay.h"
#include "app/autoplay_campaign.h"
#include "base/economy.h"

namespace app {

namespace {

// Succeeds only when the whole string is a number that fits T: "12x", " 12", "+12" and an
// overflowing value all fail. On "12x" `out` has already become 12, so callers must look at the
// result before using it.
template <class T>
bool parse_number(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// "1920x1152" splits at index 4 into 1920 and 1152. Only the first x splits, so "10x20x30" fails
// on its second half, "20x30". Both sides must lie between 1 and 16384; w and h may have been
// written even when the answer is false.
bool parse_size(const std::string& s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parse_number(s.substr(0, x), w) && parse_number(s.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}

}  // namespace

std::string usage() {
  // The raw string prints with its line breaks and columns as typed. It opens on the same line as
  // its delimiter so that the output has no blank first line.
  return R"(Usage: holdout [options]
Defend the house: drag the cross-hair, hold to fire.

Display:
  --windowed           play in a window (the default; F11 or Alt+Enter toggles full screen)
  --fullscreen         play full screen
  --headless           no window: run on a virtual clock (with --frames, --screenshot)
  --size WxH           window size, or the picture size when headless (default 800x480 headless)
Runs and pictures:
  --frames N           run N stage frames, then exit (headless default: 1)
  --screenshot FILE    write the last frame as a PNG
  --art-sheet FILE     write a PNG contact sheet of every symbol of the art library, then exit
  --seed N             seed of the game's random numbers
  --day N              start on day N (1-40)
  --autoplay[=PACE]    let the computer play, at the pace of a casual, human (average) or
                       skilled player, or its own; without --day it plays the whole game
                       through the menus and the shop
  --shop-policy P      with --autoplay and no --day: how it shops: cheapest (the default),
                       weapons (saves for the next gun), defenders (the posts first) or walls
  --campaign-report FILE
                       with --autoplay and no --day: one JSON line per day played, until
                       day 40 is won
  --no-shopping        with --autoplay: the bot passes through the shop buying nothing
  --autoplay-input=gamepad
                       with --autoplay: the bot plays on a virtual gamepad only (pointer:
                       through the pointer and keys, the default)
  --demo               show the engine's demo stage instead of the game
  --shop               open on the shop with the saved economy
  --set FIELD=VALUE    set an economy field once the store is loaded (repeatable),
                       for example --set peniaze=5000 --set w5_kupene=1
  --dump-state         print the game state when the run ends
  --record FILE        write the seed and every input to FILE, to play the run back
  --replay FILE        play a recording back headless, printing the game's fingerprints
  --verify             with --replay: fail at the first fingerprint that differs
Data, sound and tools:
  --data-dir DIR       keep saved progress in DIR
  --mute               no sound
  --render-sounds DIR  write every sound of the game as a WAV file into DIR, then exit
  --console            show the debug console
  --help               this text
  --version            the version
)";
}

ParseResult parse_args(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool mode_set = false;
  // Returns a copy of the result with the error set, so it has to be used as `return fail(...)`;
  // called alone, it would let the parsing go on.
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // A copy, because the name is cut at its "=" below; the message for an unknown option still
    // quotes the whole of args[i].
    std::string a = args[i];
    std::string value;
    bool inline_value = false;
    // --flag=value is the same as --flag value
    if (a.rfind("--", 0) == 0) {
      // Only the first "=" splits, so --set=peniaze=5000 gives the name --set and the value
      // peniaze=5000. With "--seed=" the value is empty but still counts as given, hence
      // inline_value beside the string.
      auto eq = a.find('=');
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        inline_value = true;
      }
    }
    // Fetches the value of an option that needs one, stepping i past it so that the loop doesn't
    // read it as an option. A following argument that begins with "--" counts as a missing value:
    // "--record --mute" is an error, and a file name of that kind needs the = form. A single dash
    // passes, so "--frames -5" gets as far as the range check. The value may be empty, which the
    // file and folder options test for themselves.
    auto take = [&](const char* what) -> bool {
      if (inline_value) return true;
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs " + what;
        return false;
      }
      value = args[++i];
      return true;
    };
    // Naming the same mode twice is fine. mode_set tells a typed --windowed from the default
    // window mode: --headless alone is accepted, while --windowed --headless is refused.
    auto set_mode = [&](DisplayMode m) -> bool {
      if (mode_set && o.mode != m) {
        r.error = "choose one of --windowed, --fullscreen and --headless";
        return false;
      }
      o.mode = m, mode_set = true;
      return true;
    };
    // Refuses forms like --mute=1 for plain switches, rather than dropping the value silently.
    auto no_value = [&]() -> bool {
      if (inline_value) r.error = a + " takes no value";
      return !inline_value;
    };

    // Help does not end the parsing: a bad option after it still sets the error, so a result can
    // carry both.
    if (a == "--help" || a == "-h") {
      if (!no_value()) return r;
      o.help = true;
    } else if (a == "--version") {
      if (!no_value()) return r;
      o.version = true;
    } else if (a == "--windowed") {
      if (!no_value() || !set_mode(DisplayMode::window)) return r;
    } else if (a == "--fullscreen") {
      if (!no_value() || !set_mode(DisplayMode::fullscreen)) return r;
    } else if (a == "--headless") {
      if (!no_value() || !set_mode(DisplayMode::headless)) return r;
    } else if (a == "--frames") {
      if (!take("a number of frames")) return r;
      long n = 0;
      if (!parse_number(value, n) || n < 0)
        return fail("--frames wants a whole number 0 or more, not '" + value + "'");
      o.frames = n;
    } else if (a == "--seed") {
      if (!take("a number")) return r;
      // Being unsigned, this needs no range test: from_chars takes no minus sign for it.
      uint64_t n = 0;
      if (!parse_number(value, n))
        return fail("--seed wants a whole number 0 or more, not '" + value + "'");
      o.seed = n;
    } else if (a == "--day") {
      if (!take("a day number")) return r;
      int n = 0;
      // first_day clamps a stored day but returns this one as it is, so the range from 1 to 40 has
      // to be enforced here.
      if (!parse_number(value, n) || n < 1 || n > 40)
        return fail("--day wants a day from 1 to 40, not '" + value + "'");
      o.day = n;
    } else if (a == "--size") {
      if (!take("a size like 1920x1152")) return r;
      int w = 0, h = 0;
      if (!parse_size(value, w, h))
        return fail("--size wants WIDTHxHEIGHT in pixels (like 1920x1152), not '" + value + "'");
      o.width = w, o.height = h;
    } else if (a == "--record" || a == "--replay") {
      if (!take("a file name")) return r;
      if (value.empty()) return fail(a + " needs a file name");
      (a == "--record" ? o.record : o.replay) = value;
    } else if (a == "--verify") {
      if (!no_value()) return r;
      o.verify = true;
    } else if (a == "--screenshot" || a == "--art-sheet" || a == "--data-dir" ||
               a == "--render-sounds") {
      bool is_dir = a == "--data-dir" || a == "--render-sounds";
      if (!take(is_dir ? "a folder" : "a file name")) return r;
      if (value.empty()) return fail(a + " needs " + (is_dir ? "a folder" : "a file name"));
      if (a == "--screenshot")
        o.screenshot = value;
      else if (a == "--art-sheet")
        o.art_sheet = value;
      else if (a == "--data-dir")
        o.data_dir = value;
      else
        o.render_sounds = value;
    } else if (a == "--dump-state") {
      if (!no_value()) return r;
      o.dump_state = true;
    } else if (a == "--console") {
      if (!no_value()) return r;
      o.console = true;
    } else if (a == "--mute") {
      if (!no_value()) return r;
      o.mute = true;
    } else if (a == "--autoplay") {
      // The pace is optional, so it is read only from the = form and the next argument is never
      // taken for it. In "--autoplay human" the word human is then refused as an unknown option.
      if (inline_value && (value.empty() || !app::pace_named(value)))
        return fail("--autoplay takes no value or =casual, =human or =skilled, not '" + value +
                    "'");
      o.autoplay = true;
      // A later bare --autoplay clears a pace given earlier.
      o.autoplay_pace = inline_value ? value : "";
    } else if (a == "--autoplay-input") {
      if (!take("pointer or gamepad")) return r;
      if (value != "pointer" && value != "gamepad")
        return fail("--autoplay-input takes pointer or gamepad, not '" + value + "'");
      // Assigned both ways, so that the last of several --autoplay-input options wins.
      o.autoplay_pad = value == "gamepad";
    } else if (a == "--shop-policy") {
      if (!take("a policy")) return r;
      if (!app::shop_policy_known(value))
        return fail("--shop-policy wants cheapest, weapons, defenders or walls, not '" + value +
                    "'");
      o.shop_policy = value;
    } else if (a == "--no-shopping") {
      if (!no_value()) return r;
      o.no_shopping = true;
    } else if (a == "--campaign-report") {
      if (!take("a file name")) return r;
      if (value.empty()) return fail(a + " needs a file name");
      o.campaign_report = value;
    } else if (a == "--shop") {
      if (!no_value()) return r;
      o.shop = true;
    } else if (a == "--set") {
      if (!take("FIELD=VALUE")) return r;
      auto eq = value.find('=');
      // An empty field name is refused here; an empty value goes on to set_economy_field, which
      // judges it.
      if (eq == std::string::npos || eq == 0)
        return fail("--set wants FIELD=VALUE, like peniaze=5000, not '" + value + "'");
      std::string field = value.substr(0, eq), v = value.substr(eq + 1);
      // The setting is tried on a throwaway state, so that a bad field or value stops the launch
      // with a reason; apply_sets later ignores such failures. Each --set gets a fresh probe and
      // is therefore checked without the ones before it.
      base::game_state probe;
      if (std::string why = base::set_economy_field(probe, field, v); !why.empty())
        return fail("--set " + value + ": " + why);
      // Appended, not merged by name: apply_sets runs the list in order, so a repeated field is
      // set again by its later entry.
      o.sets.emplace_back(field, v);
    } else if (a == "--demo") {
      if (!no_value()) return r;
      o.demo = true;
    } else {
      return fail("unknown option '" + args[i] + "' (try --help)");
    }
  }
  // From here on an empty string or an unset optional means that the option was not given. These
  // tests wait until the walk is over because --verify may well be typed before --replay.
  if (o.verify && o.replay.empty()) return fail("--verify goes with --replay FILE");
  if (!o.campaign_report.empty() && (!o.autoplay || o.day || o.shop))
    return fail("--campaign-report goes with --autoplay, and without --day or --shop");
  if (o.autoplay_pad && !o.autoplay) return fail("--autoplay-input goes with --autoplay");
  if (o.autoplay_pad && !o.campaign_report.empty())
    return fail("--campaign-report goes with the pointer bot, not --autoplay-input=gamepad");
  if (!o.replay.empty() && (!o.record.empty() || o.autoplay))
    return fail("--replay plays a recording back: it takes neither --record nor --autoplay");
  return r;
}

// Starts at 1 to leave out the program name. With no further arguments the list is empty and the
// result is the plain defaults.
ParseResult parse_args(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse_args(args);
}

}  // namespace app
