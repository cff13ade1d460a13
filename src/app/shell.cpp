#include "app/shell.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/art_sheet.h"
#include "app/autoplay.h"
#include "app/back_key.h"
#include "app/demo_stage.h"
#include "app/game_start.h"
#include "app/keys.h"
#include "app/sounds.h"
#include "art/library.h"
#include "day/day_runner.h"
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

constexpr uint64_t kDefaultSeed = 20240601;
constexpr double kIdleRate = 30;  // draws per second while the stage's frame rate is 0

// The art library, the stage that plays it and the platform services around it (members go
// in reverse order, so the library outlives the stage).
struct World {
  stage::Library lib;
  std::shared_ptr<stage::Stage> stage;
  std::unique_ptr<platform::Services> services;
  std::unique_ptr<base::game_state> game;  // null in the engine demo
  std::unique_ptr<Autoplay> bot;

  // One stage frame, with the bot's look at the screen before it.
  void frame() {
    if (bot) bot->step(*stage);
    stage->advance_frame();
    // The debug console stays above every scene the game puts up.
    if (auto field = services->console.field();
        field && stage->child_at(stage->num_children() - 1) != field)
      stage->add_child(field);
  }
  ~World() {
    if (game) day::leave_day(*game);
  }
};

std::unique_ptr<World> make_world(const Options& o) {
  auto w = std::make_unique<World>();
  art::build_library(w->lib);
  w->stage = stage::Stage::create();
  platform::ServicesOptions so;
  so.data_dir = o.data_dir;
  so.mute = o.mute || o.mode == DisplayMode::headless;  // no sound device headless
  so.console = o.console;
  so.stage = w->stage;
  w->services = platform::Services::create(std::move(so));
  register_sounds(*w->services->audio);
  if (o.demo) {
    build_demo_stage(*w->stage, w->lib, o.seed.value_or(kDefaultSeed));
    return w;
  }
  w->game = start_game(o, w->lib, *w->services);
  register_back_key(*w->game);
  if (o.autoplay) w->bot = std::make_unique<Autoplay>();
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

int run_headless(const Options& o) {
  auto world = make_world(o);
  stage::Stage& s = *world->stage;
  auto clock = std::make_shared<stage::VirtualClock>();
  s.set_clock(clock);
  long frames = o.frames.value_or(1);
  for (long i = 0; i < frames; ++i) {
    world->services->poll();
    world->frame();
    double fps = s.frame_rate();
    clock->advance(1.0 / (fps > 0 ? fps : kIdleRate));
  }
  dump_state(o, *world);
  if (!o.screenshot.empty()) {
    std::string err;
    auto r = render::Renderer::headless(o.width.value_or(800), o.height.value_or(480), &err);
    if (!r) {
      std::fprintf(stderr, "holdout: %s\n", err.c_str());
      return 1;
    }
    r->draw(s);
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
      int code = stage_key(k);
      bool prevented = code && s.key_down(code, alt);
      bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
      if (!prevented && !ev.key.repeat && (k == SDLK_F11 || (alt && enter)))
        toggle_fullscreen(win.window);
      break;
    }
    case SDL_KEYUP:
      if (int code = stage_key(ev.key.keysym.sym)) s.key_up(code);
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

int run_window(const Options& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    print_no_display(SDL_GetError());
    return 2;
  }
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
    stage::Stage& s = *world->stage;
    s.set_clock(std::make_shared<platform::WallClock>());

    const double freq = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double pending = 0;  // stage time owed, in seconds
    long frames_run = 0;
    bool running = true;
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev))
        if (!handle_event(ev, win, s)) running = false;
      world->services->poll();

      uint64_t now = SDL_GetPerformanceCounter();
      pending += double(now - last) / freq;
      last = now;
      double fps = s.frame_rate();
      if (fps > 0) {
        double step = 1.0 / fps;
        // After a stall, catch up a few frames and drop the rest rather than spiral.
        if (pending > 5 * step) pending = 5 * step;
        while (pending >= step && running) {
          world->frame();
          pending -= step;
          ++frames_run;
          if (o.frames && frames_run >= *o.frames) running = false;
        }
      } else {
        pending = 0;
        ++frames_run;  // a halted stage still counts its draws, at the idle rate
      }
      if (o.frames && frames_run >= *o.frames) running = false;

      update_cursor(win, s);
      win.renderer->draw(s);
      if (!running && !o.screenshot.empty() && !win.renderer->save_png(o.screenshot, &err)) {
        std::fprintf(stderr, "holdout: %s\n", err.c_str());
        rc = 1;
      }
      win.renderer->present();

      // Sleep until the next stage frame is due (vsync may already have waited).
      double step = fps > 0 ? 1.0 / fps : 1.0 / kIdleRate;
      double spent = double(SDL_GetPerformanceCounter() - last) / freq;
      double wait = step - pending - spent;
      if (running && wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }
    dump_state(o, *world);
  }
  SDL_Quit();
  return rc;
}

}  // namespace

int run(const Options& o) {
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
  if (o.mode == DisplayMode::headless) return run_headless(o);
  return run_window(o);
}

int run(int argc, char** argv) {
  ParseResult p = parse_args(argc, argv);
  if (!p.ok()) {
    std::fprintf(stderr, "holdout: %s\n", p.error.c_str());
    return 2;
  }
  return run(p.options);
}

}  // namespace app
