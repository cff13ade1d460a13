/*
 * Fills the symbol library with plain boxes, meters and buttons under the names the game code
 * looks up, then offers helpers to drive and inspect them. The constructor only defines symbols,
 * so nothing stands on the scene yet. A test then either enters a day, whose scene can be built
 * from the scene_game symbol, or calls add_hud to put the same pieces on the existing scene with
 * just the gun's listeners and frame steps. After that, click and frames push input and time
 * through the stage, while hud, clip, spread and sounds read the outcome.
 */
#pragma once
// A day with a small HUD made of test pictures: cross-hair with its spread, gun, magazine and
// reload indicators, weapon and extras bars, the day's panels and buttons, and a day scene
// symbol that holds them, so that a day can be entered, won, lost, paused and restarted.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "combat/aim.h"
#include "combat/firing.h"
#include "combat/keyboard.h"
#include "combat/weapon_bar.h"
#include "day/day_fixture.h"
#include "stage/text_field.h"

namespace hudtest {

// The painter does nothing: only the rectangle counts, since bounds are what pointer clicks and
// layout work from.
inline stage::DrawingPtr box(const std::string& id, double l, double t, double w, double h) {
  return stage::make_drawing(id, {l, t, w, h}, [](cairo_t*) {});
}

inline void stopped(stage::Symbol& s) {
  s.starts_stopped = true;
}

struct Hud : daytest::DayWorld {
  // The object's address is part of the name, so two fixtures alive at once in one process get
  // separate folders.
  std::filesystem::path dir;

  Hud() {
    define_hud();
    dir = std::filesystem::temp_directory_path() /
          ("holdout_hud_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    gs->days_dir = dir.string();
    // Assigned from right to left: the capacity and the current count both take ammo_pocet1, so
    // each test starts with a full magazine.
    gs->ammo_pocet = gs->ammo_pocet_akt = gs->ammo_pocet1;
  }
  ~Hud() {
    // With an error code remove_all reports a failure instead of throwing, which matters because
    // an exception leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void define_hud() {
    auto& btn = lib.define("t_btn", 1);
    btn.drawing = box("t_btn", 0, 0, 50, 40);
    btn.script(1, [](stage::Clip& c) { c.set_button_mode(true); });

    auto& ring = lib.define("t_ring", 10);
    stopped(ring);
    auto& spread = lib.define("t_spread", 38);
    spread.add_drawing("stred", box("t_stred", -2, -2, 4, 4), 1, 38);
    spread.add_symbol("kruh", "t_ring", 1, 38);
    // Stops at both ends: once set playing from the first frame, the spread runs up to 38 and
    // stays there instead of going round.
    spread.script(1, [](stage::Clip& c) { c.stop(); });
    spread.script(38, [](stage::Clip& c) { c.stop(); });
    auto& four = lib.define("t_four", 4);
    stopped(four);
    auto& kurzor = lib.define("t_kurzor", 5);
    stopped(kurzor);
    // This key is used again further down for the panel's "completed" picture, so a change here
    // alters both.
    stage::Key hidden;
    hidden.visible = false;
    kurzor.add_drawing("sniper", box("t_sniper", -50, -50, 100, 100), 1, 5, hidden);
    kurzor.add_symbol("mc", "t_spread", 1, 5);
    kurzor.add_symbol("kurzor2", "t_four", 1, 5, hidden);

    auto& flash = lib.define("t_flash", 2);
    // Whenever this script runs the flash stops and hides itself, so code that wants it seen must
    // both show it and move it off frame 1.
    flash.script(1, [](stage::Clip& c) {
      c.stop();
      c.set_visible(false);
    });
    auto& gun = lib.define("t_gun", 1);
    gun.add_drawing("ruka", box("t_ruka", 0, 0, 10, 40));
    gun.add_symbol("zablesk", "t_flash");
    // Notes the place the gun has when the script runs, so that the starting position can still be
    // read after the gun is moved.
    gun.script(1, [](stage::Clip& c) {
      c.props().set("zaloha_x", c.x());
      c.props().set("zaloha_y", c.y());
    });
    auto& puska = lib.define("t_puska", 5);
    stopped(puska);
    puska.add_symbol("mc", "t_gun", 1, 5);

    auto& meter = lib.define("t_meter", 100);
    stopped(meter);
    auto& timer = lib.define("t_timer", 5);
    stopped(timer);
    timer.add_symbol("mc", "t_meter", 1, 5);

    auto& wb = lib.define("t_wbutton", 2);
    stopped(wb);
    wb.add_symbol("btn", "t_btn");
    auto& eb = lib.define("t_ebutton", 2);
    stopped(eb);
    // This style is shared by the extras' counters and, later, the three result figures, so all of
    // them begin at "0".
    stage::TextStyle count;
    count.text = "0";
    eb.add("kusy", stage::Content{"", nullptr, count}, 1, 2, stage::place(40, 30));
    eb.add_symbol("btn", "t_btn");
    auto& zbrane = lib.define("t_zbrane", 1);
    // Only w1 lies in view, at x 100; the others start at -400. The extras start at -500 within a
    // bar placed at 250, so they stand at -250, also beyond the left edge.
    for (int w = 1; w <= 5; ++w)
      zbrane.add_symbol("w" + std::to_string(w), "t_wbutton", 1, 1,
                        stage::place(w == 1 ? 100 : -400, 0));
    auto& granaty = lib.define("t_granaty", 1);
    for (int e = 1; e <= 4; ++e)
      granaty.add_symbol("e" + std::to_string(e), "t_ebutton", 1, 1, stage::place(-500, 0));

    auto& bar = lib.define("t_hbar", 1);
    bar.add_drawing("maska", box("t_maska", 0, 0, 100, 10));
    auto& blood = lib.define("t_blood", 1);
    blood.add_drawing("mc1", box("t_mc1", 0, 0, 10, 10));
    blood.add_drawing("mc2", box("t_mc2", 0, 0, 10, 10));
    lib.define("t_shake", 5);

    auto& anim = lib.define("t_anim", 70);
    stopped(anim);
    auto& wd = lib.define("well_done_mc", 1);
    wd.add_symbol("mc", "t_anim");
    stage::Key clear;
    // Alpha 0 keeps the picture in place but transparent, unlike the hidden key, which turns
    // visibility off.
    clear.alpha = 0;
    wd.add_drawing("well_done2", box("t_wd2", 0, 0, 100, 20), 1, 1, clear);
    wd.add_symbol("well_done_nevid", "t_btn", 1, 1, stage::place(200, 100));
    wd.add_symbol("play_more_nevid", "t_btn", 1, 1, stage::place(50, 100));
    wd.add_drawing("base", box("t_base", 0, 0, 10, 10));
    wd.add_drawing("completed", box("t_completed", 0, 0, 10, 10), 1, 1, hidden);
    auto& star = lib.define("t_star", 2);  // earned, empty
    stopped(star);
    for (int i = 1; i <= 3; ++i) wd.add_symbol("hviezda" + std::to_string(i), "t_star");
    auto& figures = lib.define("t_figures", 1);
    for (const char* n : {"odmena", "zabiti", "zdravie"})
      figures.add(n, stage::Content{"", nullptr, count}, 1, 1, stage::place(0, 0));
    wd.add_symbol("vysledky", "t_figures");

    // The buttons are 50 wide and 100 apart, so the centre of one never falls on its neighbour.
    // The scene places this panel at y -400, which puts the buttons at -200, above the view until
    // the panel moves.
    auto& re = lib.define("t_re", 1);
    re.add_symbol("restartuj_ma", "t_btn", 1, 1, stage::place(0, 200));
    re.add_symbol("shop", "t_btn", 1, 1, stage::place(100, 200));
    re.add_symbol("main_menu", "t_btn", 1, 1, stage::place(200, 200));
    auto& rest1 = lib.define("t_rest1", 1);
    rest1.add_symbol("rest", "t_btn");
    auto& menu1 = lib.define("t_menu1", 1);
    menu1.add_symbol("menu_nev", "t_btn");
    auto& q = lib.define("t_otazka", 1);
    q.add_symbol("yes_nev", "t_btn", 1, 1, stage::place(0, 0));
    q.add_symbol("no_nev", "t_btn", 1, 1, stage::place(100, 0));
    q.add_symbol("cancel_nev", "t_btn", 1, 1, stage::place(200, 0));
    auto& toggle = lib.define("t_toggle", 4);
    stopped(toggle);
    toggle.drawing = box("t_toggle", 0, 0, 40, 30);
    toggle.script(1, [](stage::Clip& c) { c.set_button_mode(true); });
    auto& options = lib.define("options_menu_mc2", 1);
    const char* controls[] = {"close1", "resume1", "shop", "rest", "main_menu"};
    // Steps of 50 leave a gap of 10 between buttons 40 high, and the toggles begin at x 100, clear
    // of the buttons' right edge at 50. Each click therefore meets one control.
    for (int i = 0; i < 5; ++i)
      options.add_symbol(controls[i], "t_btn", 1, 1, stage::place(0, 50 * i));
    const char* toggles[] = {"sound_effects", "music", "low", "middle", "high"};
    for (int i = 0; i < 5; ++i)
      options.add_symbol(toggles[i], "t_toggle", 1, 1, stage::place(100, 50 * i));
    auto& icon = lib.define("t_icon", 3);
    stopped(icon);

    // The day scene: the HUD stands on every frame.
    auto& scene = lib.define("scene_game", 41);
    struct Piece {
      const char* name;
      const char* symbol;
      double x, y;
    };
    // Names are what the lookups use, and several pieces share a symbol. Panels such as des, re
    // and otazka start outside the view, above it or far to the right.
    const Piece pieces[] = {
        {"ruka", "blank", 0, 0},
        {"zemetras", "t_shake", 0, 0},
        {"blood", "t_blood", 0, 0},
        {"zbrane", "t_zbrane", 0, 6},
        {"granaty", "t_granaty", 250, 6},
        {"casovac_granat", "t_timer", 400, 300},
        {"nabijanie_mc", "t_meter", 310, 80},
        {"naboje", "t_meter", 310, 58},
        {"zdravie_bar", "t_hbar", 100, 58},
        {"puska", "t_puska", 0, 0},
        {"kurzor", "t_kurzor", 320, 240},
        {"rest1", "t_rest1", 730, 20},
        {"menu1", "t_menu1", 770, 20},
        {"efekty5", "t_icon", 648, 20},
        {"hudba5", "t_icon", 688, 20},
        {"efekty5_nev", "t_btn", 630, 0},
        {"hudba5_nev", "t_btn", 670, 0},
        {"des", "blank", 400, -600},
        {"re", "t_re", 400, -400},
        {"otazka", "t_otazka", 1600, 240},
        {"tien", "blank", 0, 0},
        {"kkk", "blank", 320, 240},
    };
    for (const auto& p : pieces) {
      auto& t = scene.add_symbol(p.name, p.symbol, 1, 41, stage::place(p.x, p.y));
      // The magazine uses the same 100-frame meter as the reload indicator but starts on its last
      // frame, to match the full magazine set in the constructor.
      if (std::string(p.name) == "naboje") t.keys[0].child_frame = 100;
    }
    stage::TextStyle level;
    level.text = "DAY 1";
    scene.add("text_level", stage::Content{"", nullptr, level}, 1, 41, stage::place(50, 28));
    scene.script(1, [](stage::Clip& c) { c.stop(); });
  }

  // --- a bare HUD on the fixture's scene, for the gun's rules alone
  void add_hud() {
    // Taking child 0 each time keeps the pieces in order. The loop ends only because add_child
    // removes the piece from its former parent. Call this once per fixture, as a second call would
    // add another set under the same names.
    auto scene = lib.make("scene_game");
    while (scene->num_children() > 0) gs->scene->add_child(scene->child_at(0));
    gs->scene_name = "scene_game";
    using stage::EventType;
    // The callbacks hold this fixture's address, so it must stay where it is for as long as the
    // stage sends events.
    stage->on(EventType::pointer_move, "zamier",
              [this](stage::Event& e) { combat::zamier(*gs, e); });
    stage->on(EventType::pointer_down, "createMouse",
              [this](stage::Event& e) { combat::createMouse(*gs, e); });
    stage->on(EventType::pointer_up, "destroyMouse",
              [this](stage::Event& e) { combat::destroyMouse(*gs, e); });
    stage->on(EventType::key_down, "key_pressed",
              [this](stage::Event& e) { combat::key_pressed(*gs, e); });
    stage->on(EventType::key_up, "key_released",
              [this](stage::Event& e) { combat::key_released(*gs, e); });
    // Needs the pieces already moved onto the scene. The listeners go on w1 to w5 and e1 to e4
    // themselves, not on the btn inside each.
    for (const char* bar : {"zbrane", "granaty"})
      for (const auto& b : gs->scene->child(bar)->children()) {
        b->on(EventType::pointer_over, "zbrane_vyznac",
              [this](stage::Event& e) { combat::zbrane_vyznac(*gs, e); });
        b->on(EventType::pointer_out, "zbrane_odznac",
              [this](stage::Event& e) { combat::zbrane_odznac(*gs, e); });
        b->on(EventType::click, "zbrane_vyber",
              [this](stage::Event& e) { combat::zbrane_vyber(*gs, e); });
      }
    // The gun's part of the frame loop, in its order.
    stage->on_enter_frame("gun_steps", [this] {
      combat::cursor_mode_step(*gs);
      combat::reload_step(*gs);
      ++gs->cas;
      ++gs->cas_strielania;
      combat::trigger_step(*gs);
    });
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->advance_frame();
  }
  stage::ObjectPtr hud(const std::string& name) const { return gs->scene->child(name); }
  stage::Clip* clip(const std::string& name) const { return gs->scene->clip(name); }
  // Goes through kurzor without a check, so the HUD must already be on the scene.
  stage::Clip* spread() const { return gs->scene->child("kurzor")->clip("mc"); }
  int sounds(const std::string& name) const {
    int n = 0;
    // Compares the whole name, so a sound with a numbered variant is counted only under its exact
    // name.
    for (auto& s : sound->played) n += s == name;
    return n;
  }
  // Clicks the centre of a button.
  void click(const stage::ObjectPtr& b) {
    // The bounds are taken at the time of the call, so a panel that slides in must have arrived
    // first. For rest1 at (730, 20) the 50 by 40 button gives the point (755, 40). The move comes
    // before the press so that the pointer is already over the button. No frame passes here:
    // effects that depend on the frame loop show only after frames().
    stage::Rect r = b->stage_bounds();
    const double x = r.x + r.w / 2, y = r.y + r.h / 2;
    stage->pointer_move(x, y);
    stage->pointer_down(x, y);
    stage->pointer_up(x, y);
  }
};

}  // namespace hudtest
