#include "app/shell.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "app/art_sheet.h"
#include "app/autoplay.h"
#include "app/autoplay_campaign.h"
#include "app/autoplay_pad.h"
#include "app/back_key.h"
#include "app/background.h"
#include "app/demo_stage.h"
#include "app/game_start.h"
#include "app/gamepad_control.h"
#include "app/motion.h"
#include "app/music.h"
#include "app/pacing.h"
#include "app/replay.h"
#include "app/sounds.h"
#include "art/library.h"
#include "day/day_runner.h"
#include "platform/gamepad.h"
#include "platform/lifecycle.h"
#include "platform/services.h"
#include "platform/wall_clock.h"
#include "render/renderer.h"
#include "stage/clock.h"
#include "stage/stage.h"

#ifndef HOLDOUT_VERSION
#define HOLDOUT_VERSION "dev"
#endif

namespace app {

namespace {

constexpr double kIdleRate = 30;  // draws per second while the stage's frame rate is 0

uint64_t g_launch = 0;  // performance counter when run() was called, for the start-up figure

// The art library, the stage that plays it and the platform services around it (members go
// in reverse order, so the library outlives the stage).
struct World {
  stage::Library lib;
  std::shared_ptr<stage::Stage> stage;
  std::unique_ptr<platform::Services> services;
  std::unique_ptr<base::game_state> game;  // null in the engine demo
  std::unique_ptr<Autoplay> bot;
  std::unique_ptr<CampaignBot> campaign;  // the bot through the whole game
  std::ofstream report;                   // --campaign-report
  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<Replayer> replayer;
  // Gamepads: the real ones in a window; a virtual one the bot holds with
  // --autoplay-input=gamepad.
  std::unique_ptr<platform::Gamepads> gamepads;
  std::unique_ptr<PadControl> pad;
  std::unique_ptr<PadBot> pad_bot;

  // The pads' presses and stick, `dt` seconds after the last look.
  void pad_event(const SDL_Event& ev) {
    std::vector<platform::PadPress> presses;
    if (gamepads && pad && gamepads->handle(ev, presses))
      for (const auto& p : presses) pad->press(p);
  }
  void pad_update(double dt) {
    if (pad && gamepads) pad->update(gamepads->stick(), dt);
  }

  // One stage frame, with the bot's look at the screen (or a recording's inputs) before it.
  void frame() {
    if (replayer) replayer->before_frame(*stage);
    if (pad_bot) pad_bot->step(*stage, game.get(), *pad);
    if (bot) bot->step(*stage);
    if (campaign) campaign->step(*stage);
    stage->advance_frame();
    if (recorder) recorder->after_frame(*stage, game.get());
    // A word about the saved data, then the debug console, stay above every scene.
    if (auto notice = stage->child("store_notice")) stage->add_child(notice);
    if (auto field = services->console.field();
        field && stage->child_at(stage->num_children() - 1) != field)
      stage->add_child(field);
  }
  ~World() {
    pad_bot.reset();
    pad.reset();
    gamepads.reset();
    if (game) day::leave_day(*game);
  }
};

// `replay`: a recording to play back (its saved data replaces the store).
std::unique_ptr<World> make_world(const Options& o, std::optional<Recording> replay = {}) {
  auto w = std::make_unique<World>();
  art::build_library(w->lib);
  w->stage = stage::Stage::create();
  platform::ServicesOptions so;
  so.data_dir = o.data_dir;
  so.mute = o.mute || o.mode == DisplayMode::headless;  // no sound device headless
  so.console = o.console;
  so.stage = w->stage;
  w->services = platform::Services::create(std::move(so));
  register_sounds(*w->services);
  start_music(*w->services);
  if (o.seed) w->services->log("seed " + std::to_string(*o.seed));
  if (o.autoplay && o.data_dir.empty() && !std::getenv("HOLDOUT_DATA_DIR")) {
    // The bot's runs never touch the player's own progress.
    w->services->tank = std::make_unique<platform::Store>();
    std::fprintf(stderr,
                 "holdout: --autoplay without --data-dir keeps its progress in memory only\n");
  }
  if (o.demo) {
    build_demo_stage(*w->stage, w->lib, o.seed.value_or(0));
    return w;
  }
  if (replay) {
    // A replay starts from the recorded saved data and never writes the player's own.
    w->services->tank = std::make_unique<platform::Store>();
    for (const auto& [key, value] : replay->store)
      std::visit([&, k = key](const auto& v) { w->services->tank->set(k, v); }, value);
    w->replayer = std::make_unique<Replayer>(std::move(*replay), o.verify);
  }
  // A replay starts where its recording started, with what it started from.
  const Start start = w->replayer ? w->replayer->recording().start : start_of(o);
  if (!o.record.empty()) {
    w->recorder = std::make_unique<Recorder>();
    std::string why;
    // An unwritable recording stops the run, as an unwritable campaign report does.
    if (!w->recorder->open(o.record, o.seed.value_or(0), o, start, w->services->tank->values(),
                           &why)) {
      std::fprintf(stderr, "holdout: %s\n", why.c_str());
      return nullptr;
    }
    w->recorder->watch(*w->stage);
  }
  // A launch opens the game as a player starts it: the start-up scene registers the lifecycle
  // and the back key. The bot from there plays the whole game; with a day it plays that day.
  const bool whole_game = o.autoplay && start == Start::launch;
  if (start == Start::launch) {
    w->game = start_launch(o, w->lib, *w->services);
  } else {
    w->game = start == Start::shop  ? start_shop(o, w->lib, *w->services)
              : start == Start::day ? start_game(o, w->lib, *w->services)
                                    : start_menu(o, w->lib, *w->services);
    register_back_key(*w->game);
    register_lifecycle(*w->game, *w->services);
  }
  w->gamepads = std::make_unique<platform::Gamepads>();
  w->pad = std::make_unique<PadControl>(*w->stage, w->game.get());
  if (o.autoplay && o.autoplay_pad) {
    // The bot on a virtual pad: through the whole game, or the day asked for.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "holdout: no gamepad support: %s\n", SDL_GetError());
      return nullptr;
    }
    w->pad_bot = std::make_unique<PadBot>(!o.autoplay_pace.empty());
    std::string why;
    if (!w->pad_bot->attach(&why)) {
      std::fprintf(stderr, "holdout: %s\n", why.c_str());
      return nullptr;
    }
    w->pad_bot->log = [st = w->stage.get()](const std::string& m) {
      std::fprintf(stderr, "holdout: pad bot, frame %llu: %s\n",
                   static_cast<unsigned long long>(st->frame_count()), m.c_str());
    };
  } else if (whole_game) {
    CampaignOptions co;
    co.pace = o.autoplay_pace;
    co.policy = o.shop_policy;
    co.buys = !o.no_shopping;
    co.seed = o.seed.value_or(0);
    w->campaign = std::make_unique<CampaignBot>(co, w->game.get());
    if (!o.campaign_report.empty()) {
      w->report.open(o.campaign_report, std::ios::out | std::ios::trunc);
      if (!w->report) {
        std::fprintf(stderr, "holdout: cannot write the campaign report %s\n",
                     o.campaign_report.c_str());
        return nullptr;
      }
      World* world = w.get();
      w->campaign->on_attempt = [world](const Attempt& a) {
        world->report << attempt_json(a) << '\n';
        world->report.flush();
      };
    }
  } else if (o.autoplay) {
    w->bot = std::make_unique<Autoplay>(*pace_named(o.autoplay_pace), o.seed.value_or(0));
  }
  return w;
}

// --dump-state: the day's state as one JSON object on standard output.
void dump_state(const Options& o, const World& w) {
  if (!o.dump_state) return;
  if (w.game)
    std::printf("%s\n", day::dump_state_json(*w.game).c_str());
  else
    std::printf("{}\n");
  std::fflush(stdout);
}

void print_no_display(const char* why) {
  std::fprintf(stderr,
               "holdout: cannot open a window (%s).\n"
               "To run without a display, use the headless mode, for example:\n"
               "  holdout --headless --frames 48 --screenshot out.png\n",
               why);
}

int run_headless(const Options& o, std::optional<Recording> replay = {}) {
  auto world = make_world(o, std::move(replay));
  if (!world) return 1;
  stage::Stage& s = *world->stage;
  auto clock = std::make_shared<stage::VirtualClock>();
  s.set_clock(clock);
  Replayer* replayer = world->replayer.get();
  // A replay runs to the recording's end; a stage halted for ten minutes of its clock with no
  // input left to wake it has ended too.
  const long idle_limit = long(600 * kIdleRate);
  // A campaign report runs until the bot is through, unless --frames says otherwise.
  CampaignBot* campaign = world->campaign.get();
  const bool to_the_end = replayer || (campaign && !o.campaign_report.empty());
  long frames = o.frames.value_or(to_the_end ? -1 : 1), idle = 0;
  auto going = [&] {
    if (campaign && campaign->finished()) return false;
    if (replayer) return !replayer->done(s);
    return true;
  };
  for (long i = 0; frames < 0 ? going() && idle < idle_limit : i < frames && going(); ++i) {
    world->services->poll();
    if (world->pad_bot) {
      // The pad's events as SDL reports them (the bot's thumbs of the frame before), then the
      // frame, in which the bot looks again.
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) world->pad_event(ev);
      const double rate = s.frame_rate();
      world->pad_update(1.0 / (rate > 0 ? rate : kIdleRate));
    }
    const uint64_t before = s.frame_count();
    world->frame();
    idle = s.frame_count() == before ? idle + 1 : 0;
    if (replayer && !replayer->after_frame(s, world->game.get())) return 1;
    double fps = s.frame_rate();
    clock->advance(1.0 / (fps > 0 ? fps : kIdleRate));
  }
  if (world->recorder) world->recorder->finish(s, world->game.get());
  if (replayer && !replayer->finish(s, world->game.get())) return 1;
  if (campaign && !o.campaign_report.empty())
    std::fprintf(stderr, "holdout: campaign: %zu days played, %d won; %s\n",
                 campaign->attempts().size(), campaign->days_won(),
                 campaign->finished() ? campaign->why_finished().c_str() : "out of frames");
  dump_state(o, *world);
  if (!o.screenshot.empty()) {
    std::string err;
    auto r = render::Renderer::headless(o.width.value_or(800), o.height.value_or(480), &err);
    if (!r) {
      std::fprintf(stderr, "holdout: %s\n", err.c_str());
      return 1;
    }
    // Drawn as a window shows a picture that holds still: with the rasters it settles on.
    for (int i = 0; i < render::TextureCache::kSteadyFrames; ++i) r->draw(s);
    r->present();
    if (!r->save_png(o.screenshot, &err)) {
      std::fprintf(stderr, "holdout: %s\n", err.c_str());
      return 1;
    }
  }
  return 0;
}

struct Window {
  SDL_Window* window = nullptr;
  std::unique_ptr<render::Renderer> renderer;
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* arrow = nullptr;
  ~Window() {
    renderer.reset();
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
    if (window) SDL_DestroyWindow(window);
  }
};

void toggle_fullscreen(SDL_Window* w) {
  bool full = SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Feeds one SDL event to the stage; returns false when the game should end.
bool handle_event(const SDL_Event& ev, Window& win, stage::Stage& s) {
  auto to_stage = [&](double x, double y) { return win.renderer->window_to_stage(x, y); };
  switch (ev.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
      {
        auto p = to_stage(ev.motion.x, ev.motion.y);
        s.pointer_move(p.x, p.y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      {
        auto p = to_stage(ev.button.x, ev.button.y);
        if (ev.type == SDL_MOUSEBUTTONDOWN)
          s.pointer_down(p.x, p.y);
        else
          s.pointer_up(p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are 0..1 across the window.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(win.window, &ww, &wh);
      auto p = to_stage(ev.tfinger.x * ww, ev.tfinger.y * wh);
      if (ev.type == SDL_FINGERDOWN)
        s.pointer_move(p.x, p.y), s.pointer_down(p.x, p.y);
      else if (ev.type == SDL_FINGERUP)
        s.pointer_up(p.x, p.y);
      else
        s.pointer_move(p.x, p.y);
      break;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode k = ev.key.keysym.sym;
      bool alt = ev.key.keysym.mod & KMOD_ALT;
      int code = platform::stage_key_code(k);
      bool prevented = code && s.key_down(code, alt);
      bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
      if (!prevented && !ev.key.repeat && (k == SDLK_F11 || (alt && enter)))
        toggle_fullscreen(win.window);
      break;
    }
    // Gamepads go to the world's pad control.
    case SDL_KEYUP:
      if (int code = platform::stage_key_code(ev.key.keysym.sym)) s.key_up(code);
      break;
    default:
      break;
  }
  return true;
}

void update_cursor(Window& win, stage::Stage& s) {
  SDL_ShowCursor(s.system_pointer_visible() ? SDL_ENABLE : SDL_DISABLE);
  SDL_Cursor* want = s.hand_pointer() ? win.hand : win.arrow;
  if (want && SDL_GetCursor() != want) SDL_SetCursor(want);
}

// The display's refresh rate in Hz, 60 when SDL does not know it.
double display_refresh(SDL_Window* w) {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(w);
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

// The events whose effect the pacing figures time: the pointer's and the gamepad's.
bool is_pointer_event(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

// With no display SDL falls back to a driver that draws nowhere, and the game would run unseen
// for ever. That is only right when it was asked for by name (SDL_VIDEODRIVER=dummy in tests).
bool drawing_nowhere() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current) return true;
  std::string d = current;
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || !SDL_strcasestr(asked, current);
}

int run_window(const Options& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    print_no_display(SDL_GetError());
    return 2;
  }
  if (drawing_nowhere()) {
    print_no_display("no display was found");
    SDL_Quit();
    return 2;
  }
  // Without gamepad support the keyboard and pointer still work: no message needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  int rc = 0;
  {
    Window win;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.mode == DisplayMode::fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win.window = SDL_CreateWindow("Holdout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width.value_or(1200), o.height.value_or(720), flags);
    std::string err;
    if (win.window) win.renderer = render::Renderer::for_window(win.window, &err);
    if (!win.window || !win.renderer) {
      print_no_display(win.window ? err.c_str() : SDL_GetError());
      SDL_Quit();
      return 2;
    }
    SDL_SetWindowMinimumSize(win.window, 320, 192);
    win.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    win.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);

    auto world = make_world(o);
    if (!world) return 1;
    stage::Stage& s = *world->stage;
    s.set_clock(std::make_shared<platform::WallClock>());

    // Pacing: stage frames run on their fixed step (1/24 s in a day) when they are due; the
    // window presents on the display's refresh. A present between two frames shows the bodies
    // part of the way between their last two places and the cross-hair where the pointer put it;
    // a picture that did not change is not presented again. Between presents the loop waits
    // for input, so a halted stage (frame rate 0: paused, or in the background) costs next to
    // nothing.
    const double freq = double(SDL_GetPerformanceFrequency());
    const double refresh = display_refresh(win.window);
    const double period = 1.0 / refresh;
    uint64_t last = SDL_GetPerformanceCounter();
    // Stage time owed, in seconds (or, halted, time to the next idle tick). The first frame is
    // owed at once: the first picture shown is the stage after its first frame, as headless,
    // and nothing is rasterised for a picture that frame would change at once.
    double pending = s.frame_rate() > 0 ? 1.0 / s.frame_rate() : 0;
    double next_present = 0;  // seconds since `start` when the next present is due
    const uint64_t start = last;
    long frames_run = 0;
    double first_shown_ms = -1;  // since the launch
    PacingStats stats;
    BodyMotion motion;
    const bool keep_stats = SDL_getenv("HOLDOUT_PACING_STATS") != nullptr;
    bool running = true;
    bool input = true, exposed = true;  // something may have changed the picture
    bool fresh = true;                  // a stage frame ran since the last present
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        input = true;
        if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          exposed = true;
        if (keep_stats && is_pointer_event(ev)) stats.input(ev.common.timestamp);
        if (!handle_event(ev, win, s)) running = false;
        world->pad_event(ev);
        if ((ev.type == SDL_MOUSEMOTION && ev.motion.which != SDL_TOUCH_MOUSEID) ||
            ev.type == SDL_FINGERDOWN)
          if (world->pad) world->pad->pointer_used();
        // Focus, minimising and the phone's background go to the lifecycle (keys do not:
        // the back key never ends the game).
        if (ev.type == SDL_WINDOWEVENT || ev.type == SDL_APP_WILLENTERBACKGROUND ||
            ev.type == SDL_APP_DIDENTERFOREGROUND)
          world->services->lifecycle->handle(ev);
      }
      if (world->services->lifecycle->exit_requested()) running = false;
      world->services->poll();

      uint64_t now = SDL_GetPerformanceCounter();
      const double dt = double(now - last) / freq;
      world->pad_update(dt);
      if (world->gamepads && world->gamepads->stick().x + world->gamepads->stick().y != 0)
        input = true;
      pending += dt;
      last = now;
      const double fps = s.frame_rate();
      if (keep_stats) stats.elapsed(dt, fps > 0 && motion.bodies() > 0);
      const double step = 1.0 / (fps > 0 ? fps : kIdleRate);
      // After a stall, catch up a few frames and drop the rest rather than spiral.
      if (pending > 5 * step) pending = 5 * step;
      bool ran = false, tick = false;
      if (fps > 0) {
        while (pending >= step && running) {
          world->frame();
          motion.note_frame(world->game.get());
          pending -= step;
          ran = true;
          ++frames_run;
          if (keep_stats) stats.frame();
          if (o.frames && frames_run >= *o.frames) running = false;
        }
      } else {
        motion.forget();  // a halt: the next frame starts from where the bodies are
        if (pending >= step) {
          // A halted stage still counts its idle ticks, and looks for timers' changes on them.
          pending = 0;
          tick = true;
          ++frames_run;
          if (keep_stats) stats.frame();
          if (o.frames && frames_run >= *o.frames) running = false;
        }
      }
      fresh = fresh || ran || tick;

      const bool want_shot = !running && !o.screenshot.empty();
      const double since = double(SDL_GetPerformanceCounter() - start) / freq;
      // Bodies between two places move on every refresh; anything else waits for a change.
      const bool moving = fps > 0 && motion.bodies() > 0;
      const bool due = since >= next_present;
      bool drew = false;
      uint64_t draw_start = 0;
      if (want_shot || exposed || (due && (fresh || input || moving))) {
        update_cursor(win, s);
        draw_start = SDL_GetPerformanceCounter();
        // The screenshot shows the stage exactly as its last frame left it.
        const bool between = !want_shot && fps > 0 && motion.apply(pending / step);
        if (exposed || want_shot)
          win.renderer->draw(s), drew = true;
        else
          drew = win.renderer->draw_if_changed(s);
        if (between) motion.restore();
        input = exposed = fresh = false;
      }
      if (want_shot && !win.renderer->save_png(o.screenshot, &err)) {
        std::fprintf(stderr, "holdout: %s\n", err.c_str());
        rc = 1;
      }
      if (drew) {
        win.renderer->present();
        if (keep_stats) {
          stats.present(SDL_GetTicks(), fps > 0 && motion.bodies() > 0);
          stats.drawn(double(SDL_GetPerformanceCounter() - draw_start) * 1000 / freq);
        }
        if (first_shown_ms < 0)
          first_shown_ms = double(SDL_GetPerformanceCounter() - g_launch) * 1000 / freq;
      }
      if (due) {
        // The next refresh; after a long draw or a wait for input, from now on.
        next_present += period;
        if (next_present < since) next_present = since + period;
      }

      // Wait for input until the next frame, tick or refresh is due; whole milliseconds
      // rounded up, so that the loop never spins on a wait shorter than the timer can give.
      if (running) {
        const double at = double(SDL_GetPerformanceCounter() - start) / freq;
        const double spent = double(SDL_GetPerformanceCounter() - last) / freq;
        double wait = step - pending - spent;
        if (fps > 0 && (moving || fresh || input)) wait = std::min(wait, next_present - at);
        if (wait > 0) SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));
      }
    }
    if (world->recorder) world->recorder->finish(s, world->game.get());
    if (keep_stats) std::fprintf(stderr, "%s\n", stats.report(first_shown_ms, refresh).c_str());
    dump_state(o, *world);
  }
  SDL_Quit();
  return rc;
}

// A launch without --seed plays a game of its own: the seed comes from the operating system
// (and is logged to the console, so a run can be repeated with --seed).
uint64_t os_seed() {
  return std::random_device{}();
}

}  // namespace

int run(const Options& options) {
  Options o = options;
  if (!o.seed) o.seed = os_seed();
  if (o.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("holdout %s\n", HOLDOUT_VERSION);
    return 0;
  }
  if (!o.art_sheet.empty()) {
    stage::Library lib;
    art::build_library(lib);
    std::string err;
    if (!write_art_sheet(lib, o.art_sheet, &err)) {
      std::fprintf(stderr, "holdout: %s\n", err.c_str());
      return 1;
    }
    std::printf("holdout: wrote the art sheet of %zu symbols to %s\n", lib.names().size(),
                o.art_sheet.c_str());
    return 0;
  }
  if (!o.render_sounds.empty()) return render_sounds(o.render_sounds) ? 0 : 1;
  if (!o.replay.empty()) {
    std::string why;
    auto rec = read_recording(o.replay, &why);
    if (!rec) {
      std::fprintf(stderr, "holdout: %s\n", why.c_str());
      return 2;
    }
    o.mode = DisplayMode::headless;
    o.seed = rec->seed;
    o.day = rec->day;
    o.sets = rec->sets;
    o.shop = rec->start == Start::shop;
    return run_headless(o, std::move(rec));
  }
  if (o.mode == DisplayMode::headless) return run_headless(o);
  return run_window(o);
}

int run(int argc, char** argv) {
  g_launch = SDL_GetPerformanceCounter();
  ParseResult p = parse_args(argc, argv);
  if (!p.ok()) {
    std::fprintf(stderr, "holdout: %s\n", p.error.c_str());
    return 2;
  }
  return run(p.options);
}

}  // namespace app
