// The menu scene "scene_level": the dusk landscape behind the main menu, the title badge, the
// score, the main-menu buttons with their invisible buttons, the new-game question, the icon
// holder and the page button, and the places of the shop, the base intro, the how-to panel and
// the shade. The menu's rules move these pieces; the art only sets where they start.
#include <cmath>

#include "art/library.h"
#include "art/menu_paint.h"
#include "stage/clip.h"

namespace art {

namespace {

using namespace hud;
using namespace menu;
using stage::place;

// --- the background and its inner picture

void define_obrazok(stage::Library& lib) {
  // The inner picture: what stands in front of the house on the main menu only. The shop
  // hides it and keeps the dimmed landscape.
  {
    auto& s = lib.define("obrazok_front_mc", 1);
    s.add_symbol("", "vrak02_obj", 1, 1, place(118, 398, 0.72, 0.72));
    s.add_symbol("", "pseudovojak03", 1, 1, place(574, 432, -0.3, 0.3));
    stage::Key bags = place(548, 446, 0.9, 0.9);
    bags.child_frame = 7;
    s.add_symbol("", "vreca_mc", 1, 1, bags);
    s.add_symbol("", "pseudovojak01", 1, 1, place(652, 398, -0.24, 0.24));
    s.drawing = drawing("obrazok/front_glow", {0, 300, 800, 180}, [](cairo_t* cr) {
      // A warm glow on the ground where the wreck burns.
      cairo_save(cr);
      cairo_translate(cr, 120, 394);
      cairo_scale(cr, 1, 0.25);
      cairo_arc(cr, 0, 0, 90, 0, 2 * M_PI);
      cairo_restore(cr);
      world::fill_radial(cr, 120, 394, 90, pal::fire_hot, 0.3, pal::fire, 0);
    });
    s.script(1, on_pointer_off);
  }
  auto& s = lib.define("obrazok_mc", 1);
  s.drawing = drawing("obrazok/land", {0, 0, 800, 480}, [](cairo_t* cr) {
    menu::landscape(cr, scen::Mood::dusk);
    // Darken the top and the foot of the picture so that the title and buttons read.
    cairo_rectangle(cr, 0, 0, 800, 480);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 480);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.05, 0.05, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0.05, 0.04, 0.03, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.04, 0.03, 0.4);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  s.add_symbol("", "dom_vecer", 1, 1, place(668, 380, 0.86, 0.86));
  s.add_symbol("mc", "obrazok_front_mc");
  s.script(1, on_pointer_off);
}

// The title badge in the top-left corner, registered at its top-left.
void define_minitank(stage::Library& lib) {
  auto& s = lib.define("minitank_mc", 1);
  s.drawing = drawing("minitank", {-6, -14, 470, 104}, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 44);
    cairo_scale(cr, 0.72, 0.72);
    menu::tank(cr, pal::olive);
    cairo_restore(cr);
    menu::title(cr, 276, 30, 40);
    rounded_rect(cr, 184, 62, 184, 18, 9);
    set(cr, hex(0x1a1d21), 0.75);
    cairo_fill(cr);
    words(cr, "HOLD THE HOUSE \xC2\xB7 40 DAYS", 276, 71, 10, pal::hud_accent, true, 0, 184);
  });
  s.script(1, on_pointer_off);
}

// The score clip: a plate with a star and the text field `skorko2`.
void define_skorko(stage::Library& lib) {
  auto& s = lib.define("skorko_mc", 1);
  s.drawing = drawing("skorko", {-84, -28, 168, 60}, [](cairo_t* cr) {
    plate(cr, -80, -25, 160, 50, 12, 0.85);
    cairo_save(cr);
    cairo_translate(cr, -56, 0);
    icon_star(cr, 13, pal::hud_accent);
    cairo_restore(cr);
  });
  stage::TextStyle t;
  t.text = "0 DAYS WON\n$0 EARNED";
  t.size = 11;
  t.color = 0xF2EFE6;
  t.bold = true;
  t.box_w = 120;
  t.box_h = 40;
  t.line_height = 1.25;
  stage::Content c;
  c.text = t;
  s.add("skorko2", c, 1, 1, place(14, 0));
  s.script(1, on_pointer_off);
}

// The new-game question. Shown at x 442, so its content is drawn 42 to the left.
void define_otazka(stage::Library& lib) {
  constexpr double dx = -42;
  auto& s = lib.define("otazka_mc", 1);
  s.drawing = drawing("otazka", {dx - 186, -100, 378, 212}, [](cairo_t* cr) {
    menu::panel(cr, dx - 180, -94, 360, 196, pal::hud_red);
    words(cr, "START A NEW GAME?", dx, -50, 23, pal::hud_light, true, 0, 340);
    words(cr, "Your days won, money and gear", dx, -18, 13, shade(pal::hud_light, 0.8), false, 0,
          340);
    words(cr, "will all be lost.", dx, 0, 13, shade(pal::hud_light, 0.8), false, 0, 340);
  });
  s.add_symbol("yes_nev", "otazka_yes", 1, 1, place(dx - 72, 50));
  s.add_symbol("no_nev", "otazka_no", 1, 1, place(dx + 72, 50));
  s.add_symbol("cancel_nev", "close_mc", 1, 1, place(dx + 158, -72));
}

// The holder of the promotional icon. It looks for the fetched picture under the property
// "nacitana_ikona" of itself or of any parent (the start-up keeps it on the stage): on frame 3
// it takes the picture as its child and stops, hiding its background `podklad`; without one it
// plays again from frame 1 and looks again on the next pass.
void define_icon_holder(stage::Library& lib) {
  auto& s = lib.define("ikona_mc", 3);
  s.add_drawing("podklad", drawing("ikona/podklad", {-36, -36, 72, 76}, [](cairo_t* cr) {
                  rounded_rect(cr, -34, -32, 68, 68, 14);
                  set(cr, pal::ink, 0.35);
                  cairo_fill(cr);
                  rounded_rect(cr, -34, -34, 68, 68, 14);
                  fill_vgradient(cr, -34, hex(0x3a4047), 34, hex(0x22262b), 0.9);
                  rounded_rect(cr, -33, -33, 66, 66, 13);
                  set(cr, pal::hud_accent, 0.6);
                  cairo_set_line_width(cr, 1.5);
                  static const double dash[] = {5, 4};
                  cairo_set_dash(cr, dash, 2, 0);
                  cairo_stroke(cr);
                  cairo_set_dash(cr, nullptr, 0, 0);
                  for (int i = 0; i < 3; ++i) {
                    ellipse(cr, -10 + i * 10, 0, 3, 3);
                    set(cr, pal::hud_light, 0.4 + 0.2 * i);
                    cairo_fill(cr);
                  }
                }));
  s.script(3, [](stage::Clip& c) {
    stage::ObjectPtr icon;
    for (stage::DisplayObject* p = &c; p && !icon; p = p->parent())
      icon = p->props().get_ptr<stage::DisplayObject>("nacitana_ikona");
    if (!icon) {
      c.goto_and_play(1);
      return;
    }
    c.stop();
    if (auto b = c.child("podklad")) b->set_visible(false);
    c.add_child(icon);
  });
}

// The button to the maker's page, a round header button like the sound toggles.
void define_page_button(stage::Library& lib) {
  auto& s = lib.define("stranka_mc", 1);
  s.drawing = drawing("stranka", {-17, -17, 34, 36}, [](cairo_t* cr) {
    round_plate(cr, 16, hex(0x2f5b9a));
    icon_thumb(cr, pal::hud_light);
  });
  s.script(1, on_button_mode);
}

void define_buttons(stage::Library& lib) {
  menu::define_menu_button(lib, "play1_mc", "PLAY", 250, 54, icon_play);
  menu::define_menu_button(lib, "options1_mc", "OPTIONS", 250, 48, icon_gear);
  menu::define_menu_button(lib, "how1_mc", "HOW TO PLAY", 250, 48, icon_help);
  menu::define_menu_button(lib, "new1_mc", "NEW GAME", 172, 40, icon_new);
  menu::define_menu_button(lib, "more1_mc", "MORE GAMES", 172, 40, icon_more);
  menu::define_menu_hit(lib, "play_nev_mc", 250, 54);
  menu::define_menu_hit(lib, "menu_nev_wide", 250, 48);
  menu::define_menu_hit(lib, "menu_nev_small", 172, 40);
}

struct Piece {
  const char* name;
  const char* symbol;
  double x, y;
  bool visible = true;
};

}  // namespace

void define_menu(stage::Library& lib) {
  define_obrazok(lib);
  define_minitank(lib);
  define_skorko(lib);
  define_otazka(lib);
  define_icon_holder(lib);
  define_page_button(lib);
  define_buttons(lib);
  menu::define_how(lib);
  menu::define_bases(lib);
  menu::define_menu_options(lib);

  // Frame 1 passes on to frame 5 (the launch defaults), frame 6 is the menu itself.
  constexpr int kFrames = 6;
  auto& s = lib.define("scene_level", kFrames);
  // Bottom to top. The shop `vyber` covers the menu; the header stays above it.
  const Piece pieces[] = {
      {"obrazok", "obrazok_mc", 0, 0},
      {"minitank", "minitank_mc", 25, 40},
      {"skorko", "skorko_mc", 708, 88},
      {"ikona", "ikona_mc", 46, 426},
      {"more1", "more1_mc", 176, 445},
      {"more_nev", "menu_nev_small", 176, 445},
      {"play1", "play1_mc", 409, 259},
      {"play_nev", "play_nev_mc", 409, 259},
      {"options1", "options1_mc", 409, 321},
      {"options_nev", "menu_nev_wide", 409, 321},
      {"how1", "how1_mc", 409, 382},
      {"how_nev", "menu_nev_wide", 409, 382},
      {"new1", "new1_mc", 696, 800},
      {"new_nev", "menu_nev_small", 696, 800},
      {"vyber", "vyber_mc", 0, -800},
      {"bases", "bases_mc", 1000, 240},
      {"stranka", "stranka_mc", 688, 29},
      {"efekty5", "efekty5_mc", 728, 29},
      {"hudba5", "hudba5_mc", 768, 29},
      {"efekty5_nev", "hud_nev_round", 728, 29},
      {"hudba5_nev", "hud_nev_round", 768, 29},
      {"how_menu", "how_menu_mc", -700, 0},
      {"otazka", "otazka_mc", 1600, 240, false},
      {"tien", "tien_mc", 0, 0},
  };
  for (const auto& p : pieces) {
    stage::Key k = place(p.x, p.y);
    k.visible = p.visible;
    s.add_symbol(p.name, p.symbol, 1, kFrames, k);
  }
  s.script(1, [](stage::Clip& c) { c.goto_and_play(5); });
  s.script(kFrames, on_stop);
}

}  // namespace art
