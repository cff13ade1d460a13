// The day's panels: victory, restart, defeat, the leave-day question and the pause panel.
#include <cmath>

#include "art/hud_kit.h"
#include "art/library.h"

namespace art {

namespace {

using namespace hud;

using stage::place;

// --- victory

void define_victory(stage::Library& lib) {
  constexpr double W = 648, H = 270;
  constexpr int kHold = 65, kEnd = 88;
  {
    auto& s = lib.define("well_done_plate", 1);
    s.drawing = drawing("well_done/plate", {-W / 2 - 4, -H / 2 - 4, W + 12, H + 14},
                        [](cairo_t* cr) { panel_plate(cr, -W / 2, -H / 2, W, H); });
  }
  // A star of the victory: frame 1 earned, frame 2 an empty socket.
  {
    auto& s = lib.define("well_done_star", 2);
    s.add_drawing("",
                  drawing("well_done/star", {-26, -26, 52, 52},
                          [](cairo_t* cr) {
                            icon_star(cr, 24, pal::hud_accent);
                            cairo_save(cr);
                            cairo_scale(cr, 0.55, 0.55);
                            icon_star(cr, 24, shade(pal::hud_accent, 1.3));
                            cairo_restore(cr);
                          }),
                  1, 1);
    s.add_drawing("",
                  drawing("well_done/star_empty", {-26, -26, 52, 52},
                          [](cairo_t* cr) {
                            icon_star(cr, 24, hex(0x3a3f45));
                            cairo_save(cr);
                            cairo_scale(cr, 0.55, 0.55);
                            icon_star(cr, 24, hex(0x2c3035));
                            cairo_restore(cr);
                          }),
                  2, 2);
    s.script(1, on_stop);
    s.script(2, on_stop);
    s.script(1, on_pointer_off);
  }
  // What the day brought: the reward, the kills and the health left, each a number over its
  // caption. The numbers are text fields the day fills in as they count up.
  {
    auto& s = lib.define("well_done_figures", 1);
    s.drawing = drawing("well_done/figures", {-250, -22, 500, 52}, [](cairo_t* cr) {
      const char* captions[3] = {"REWARD", "KILLS", "HEALTH LEFT"};
      // The columns are centred on x -170, 0 and 170, and the thin dividers stand midway between
      // them at -85 and 85. The number fields below use the same (i - 1) * 170, so the two must
      // change together.
      for (int i = 0; i < 3; ++i) {
        words(cr, captions[i], (i - 1) * 170, 20, 10, shade(pal::hud_light, 0.7), true, 0, 160);
        if (i > 0) {
          cairo_rectangle(cr, (i - 1) * 170 - 85, -14, 1, 40);
          set(cr, {1, 1, 1}, 0.12);
          cairo_fill(cr);
        }
      }
    });
    const char* fields[3] = {"odmena", "zabiti", "zdravie"};
    // The same values as pal::hud_green, pal::hud_light and pal::hud_accent, written out as plain
    // numbers for the text fields. A change to the palette doesn't reach them.
    const uint32_t colours[3] = {0x5FB35A, 0xF2EFE6, 0xF2B134};
    for (int i = 0; i < 3; ++i)
      s.add(fields[i], text("0", 22, colours[i], true, 160, 30), 1, 1, place((i - 1) * 170, -2));
    s.script(1, on_pointer_off);
  }
  // The animation: the plate in from frame 2, holds at 65; the closing part after it. The stars
  // and the figures are the panel's own: the day pops and counts them in.
  {
    // The plate is placed from frame 2 on, so the clip rests empty on frame 1 until something
    // plays it. It grows and fades in over frames 2 to 10, stands still to the stop at 65, and the
    // closing frames need a second start.
    auto& s = lib.define("well_done_anim", kEnd);
    stage::Key a = place(0, 0);
    a.frame = 2, a.scale_x = a.scale_y = 0.7, a.alpha = 0, a.tween = true;
    auto& p = s.add_symbol("", "well_done_plate", 2, kEnd, a);
    stage::Key b = place(0, 0);
    // With the tween off the plate keeps its full size from here to the next key, instead of
    // starting to shrink at once.
    b.frame = 10, b.tween = false;
    p.keys.push_back(b);
    stage::Key c = place(0, 0);
    // Repeats the resting pose at frame 66, just after the hold, so that the shrinking and fading
    // start there. Without this key the plate would stay at rest and then jump to the last pose.
    c.frame = kHold + 1, c.tween = true;
    p.keys.push_back(c);
    stage::Key d = place(0, 0);
    // The fade ends at frame 84, which leaves the plate clear for the last frames before the stop
    // at 88.
    d.frame = kEnd - 4, d.scale_x = d.scale_y = 0.85, d.alpha = 0;
    p.keys.push_back(d);
    s.script(1, on_stop);
    s.script(kHold, on_stop);
    s.script(kEnd, on_stop);
  }
  {
    auto& s = lib.define("well_done2_mc", 1);
    s.drawing = drawing("well_done/title", {-240, -34, 480, 80}, [](cairo_t* cr) {
      words(cr, "WELL DONE!", 0, 0, 38, pal::hud_accent, true, 0, 480);
      words(cr, "THE HOUSE STILL STANDS", 0, 32, 13, pal::hud_light, true, 0, 480);
    });
    s.script(1, on_pointer_off);
  }
  labelled_button(lib, "well_done_continue", "CONTINUE", 190, 44);
  {
    auto& s = lib.define("well_done_more", 1);
    s.drawing = drawing("well_done/more", {-23, -23, 46, 48}, [](cairo_t* cr) {
      round_plate(cr, 22, hex(0x2c3238));
      icon_star(cr, 11, pal::hud_light);
    });
    s.script(1, on_button_mode);
  }
  {
    auto& s = lib.define("well_done_base", 1);
    s.drawing = drawing("well_done/base", {-90, -16, 180, 32}, [](cairo_t* cr) {
      // A radius of half the height, 14 of 28, makes the ends full half circles.
      rounded_rect(cr, -88, -14, 176, 28, 14);
      set(cr, pal::hud_green);
      cairo_fill(cr);
      words(cr, "NEW BASE AHEAD", 0, 0, 12, pal::hud_dark, true, 0, 170);
    });
  }
  {
    auto& s = lib.define("well_done_completed", 1);
    s.drawing = drawing("well_done/completed", {-130, -20, 260, 40}, [](cairo_t* cr) {
      rounded_rect(cr, -128, -18, 256, 36, 18);
      fill_vgradient(cr, -18, shade(pal::hud_accent, 1.2), 18, shade(pal::hud_accent, 0.8));
      words(cr, "ALL 40 DAYS HELD", 0, 0, 16, pal::hud_dark, true, 0, 250);
    });
  }
  // The whole panel has its origin at the plate's top left corner. The plate is painted round its
  // own centre, so its animation is placed at (324, 135), half of 648 x 270.
  auto& s = lib.define("well_done_mc", 1);
  s.add_symbol("mc", "well_done_anim", 1, 1, place(W / 2, H / 2));
  s.add_symbol("well_done2", "well_done2_mc", 1, 1, place(W / 2, 50));
  // The stars stand at x 258, 324 and 390, the middle one 4 higher than the others.
  for (int i = 0; i < 3; ++i)
    s.add_symbol("hviezda" + std::to_string(i + 1), "well_done_star", 1, 1,
                 place(W / 2 + (i - 1) * 66, 128 + (i == 1 ? -4 : 0)));
  s.add_symbol("vysledky", "well_done_figures", 1, 1, place(W / 2, 178));
  // Lies on the same row as the figures, over them in the stacking order; the script below starts
  // both out of sight.
  s.add_symbol("base", "well_done_base", 1, 1, place(W / 2, 182));
  // Placed at y 0, the badge sits astride the plate's top edge, half above it and half below.
  s.add_symbol("completed", "well_done_completed", 1, 1, place(W / 2, 0));
  s.add_symbol("play_more_nevid", "well_done_more", 1, 1, place(W / 2 - 150, 232));
  s.add_symbol("well_done_nevid", "well_done_continue", 1, 1, place(W / 2 + 40, 232));
  // Sets the opening state, in which only the plate's own animation is left to show. The pieces
  // are hidden in different ways, and whatever brings them in must undo the right one: the buttons
  // need both alpha and visibility, the title, stars and figures alpha, `base` and `completed`
  // visibility.
  s.script(1, [](stage::Clip& c) {
    for (const char* n : {"well_done_nevid", "play_more_nevid"})
      if (auto b = c.child(n)) b->set_alpha(0), b->set_visible(false);
    if (auto b = c.child("base")) b->set_visible(false);
    if (auto b = c.child("completed")) b->set_visible(false);
    if (auto t = c.child("well_done2")) t->set_alpha(0);
    for (const char* n : {"hviezda1", "hviezda2", "hviezda3", "vysledky"})
      if (auto b = c.child(n)) b->set_alpha(0);
  });
}

// --- defeat

void define_defeat(stage::Library& lib) {
  {
    auto& s = lib.define("des_mc", 1);
    // The box allows for the tilt. A 424 x 124 plate turned by 4 degrees reaches about 216 to each
    // side and 77 up and down, inside 230 and 80.
    s.drawing = drawing("des", {-230, -80, 460, 160}, [](cairo_t* cr) {
      cairo_save(cr);
      // With y pointing down a negative angle turns anticlockwise, so the right end of the sign is
      // raised.
      cairo_rotate(cr, -4 * M_PI / 180);
      rounded_rect(cr, -212, -62, 424, 124, 14);
      set(cr, hex(0x1a1d21), 0.88);
      cairo_fill(cr);
      rounded_rect(cr, -204, -54, 408, 108, 10);
      set(cr, pal::hud_red);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      words(cr, "HOUSE LOST", 0, -8, 44, pal::hud_red, true, 0, 400);
      words(cr, "THE LINE HAS FALLEN", 0, 30, 13, pal::hud_light, true, 0, 400);
      cairo_restore(cr);
    });
    s.script(1, on_pointer_off);
  }
  ButtonStyle alt;
  // The outlined style marks the lesser choices, so the filled RESTART stands out as the main one.
  alt.outline_only = true;
  labelled_button(lib, "re_restart", "RESTART", 150, 44);
  labelled_button(lib, "re_shop", "SHOP", 130, 44, alt);
  labelled_button(lib, "re_menu", "MAIN MENU", 150, 44, alt);
  auto& s = lib.define("re_mc", 1);
  // The strip runs from y 232 to 302, so its middle is 267, the y on which the three buttons are
  // placed.
  s.drawing = drawing("re/strip", {-262, 228, 524, 78}, [](cairo_t* cr) {
    rounded_rect(cr, -258, 232, 516, 70, 35);
    set(cr, hex(0x1a1d21), 0.8);
    cairo_fill(cr);
  });
  s.add_symbol("restartuj_ma", "re_restart", 1, 1, place(-168, 267));
  s.add_symbol("shop", "re_shop", 1, 1, place(-6, 267));
  s.add_symbol("main_menu", "re_menu", 1, 1, place(158, 267));
}

// --- the leave-day question

void define_question(stage::Library& lib) {
  labelled_button(lib, "otazka_yes", "YES", 120, 42);
  ButtonStyle alt;
  alt.outline_only = true;
  labelled_button(lib, "otazka_no", "NO", 120, 42, alt);
  {
    // The pause panel places this close button too, so a change here shows in both.
    auto& s = lib.define("close_mc", 1);
    s.drawing = drawing("close", {-16, -16, 32, 35}, [](cairo_t* cr) {
      round_plate(cr, 15, hex(0x3a4047));
      icon_close(cr, pal::hud_light);
    });
    s.script(1, on_button_mode);
  }
  // Shown at x 385: the content is drawn 15 to the right so that it stands centred on the stage.
  constexpr double dx = 15;
  auto& s = lib.define("otazka2_mc", 1);
  s.drawing = drawing("otazka2", {dx - 186, -100, 378, 212}, [](cairo_t* cr) {
    panel_plate(cr, dx - 180, -94, 360, 196);
    words(cr, "LEAVE THIS DAY?", dx, -48, 24, pal::hud_light, true, 0, 340);
    words(cr, "The fight for this day will be lost.", dx, -14, 13, shade(pal::hud_light, 0.8),
          false, 0, 340);
  });
  // Every piece is offset by dx like the painted plate, so YES and NO lie evenly to both sides of
  // its middle, at x -57 and 87.
  s.add_symbol("yes_nev", "otazka_yes", 1, 1, place(dx - 72, 46));
  s.add_symbol("no_nev", "otazka_no", 1, 1, place(dx + 72, 46));
  s.add_symbol("cancel_nev", "close_mc", 1, 1, place(dx + 158, -72));
}

// --- a day that cannot be played (its layout is missing or broken)

void define_day_error(stage::Library& lib) {
  ButtonStyle alt;
  alt.outline_only = true;
  labelled_button(lib, "day_error_menu", "MAIN MENU", 150, 44, alt);
  labelled_button(lib, "day_error_shop", "SHOP", 130, 44);
  auto& s = lib.define("day_error_mc", 1);
  s.drawing = drawing("day_error", {-246, -124, 500, 262}, [](cairo_t* cr) {
    panel_plate(cr, -240, -118, 480, 240, pal::hud_red);
    words(cr, "THIS DAY CANNOT BE PLAYED", 0, -80, 22, pal::hud_light, true, 0, 440);
  });
  stage::Key k = place(0, -6);
  // The field starts empty and under its own name, so until a message is put in, the plate shows
  // just its heading and buttons.
  s.add("text", text("", 12, 0xD9D4C8, false, 430, 96), 1, 1, k);
  s.add_symbol("main_menu_nev", "day_error_menu", 1, 1, place(-84, 78));
  s.add_symbol("shop_nev", "day_error_shop", 1, 1, place(90, 78));
}

// --- the pause panel of a day

void paint_switch(cairo_t* cr, bool on, bool hover) {
  rounded_rect(cr, -27, -13, 54, 26, 13);
  fill_vgradient(cr, -13, on ? shade(pal::hud_green, 1.1) : hex(0x50565d), 13,
                 on ? shade(pal::hud_green, 0.8) : hex(0x3a3f45));
  // The gradient fill used up the path, so the outline needs the same shape built again.
  rounded_rect(cr, -27, -13, 54, 26, 13);
  set(cr, hover ? pal::hud_light : pal::ink, hover ? 0.8 : 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The knob stands right for on and left for off, and the word goes into the half it leaves free.
  // Its radius of 10 at 14 reaches 24, which keeps it 3 inside the track's end at 27.
  double kx = on ? 14 : -14;
  ellipse(cr, kx, 1.2, 10, 10);
  set(cr, pal::ink, 0.3);
  cairo_fill(cr);
  ellipse(cr, kx, 0, 10, 10);
  fill_vgradient(cr, -10, hex(0xffffff), 10, hex(0xd7d3ca));
  words(cr, on ? "ON" : "OFF", on ? -10 : 10, 0.5, 8.5,
        on ? pal::hud_dark : shade(pal::hud_light, 0.75), true, 0, 30);
}

void define_switch(stage::Library& lib) {
  auto& s = lib.define("prepinatko_mccopy4", 4);
  // Frames 1 and 2 are off, 3 and 4 are on, and the even one of each pair is the lit rim of a
  // hovering pointer. Going from off to on therefore adds 2 to the frame.
  for (int f = 1; f <= 4; ++f) {
    bool on = f >= 3, hover = f == 2 || f == 4;
    s.add_drawing("",
                  drawing("switch/" + std::to_string(f), {-28, -14, 56, 30},
                          [on, hover](cairo_t* cr) { paint_switch(cr, on, hover); }),
                  f, f);
    s.script(f, on_stop);
  }
  s.script(1, on_button_mode);
}

// The frames differ in meaning from those of the switch: 1 is plain, 2 has the light rim, 3 a
// darker top and 4 is the chosen quality in the accent colour. The clip's name is part of each
// drawing's key, which keeps the pictures of the three captions apart.
void define_quality(stage::Library& lib, const std::string& name, const std::string& caption) {
  auto& s = lib.define(name, 4);
  for (int f = 1; f <= 4; ++f) {
    s.add_drawing("",
                  drawing(name + "/" + std::to_string(f), {-42, -16, 84, 34},
                          [f, caption](cairo_t* cr) {
                            bool chosen = f == 4;
                            rounded_rect(cr, -40, -14, 80, 28, 8);
                            if (chosen)
                              fill_vgradient(cr, -14, shade(pal::hud_accent, 1.1), 14,
                                             shade(pal::hud_accent, 0.85));
                            else
                              fill_vgradient(cr, -14, f == 3 ? hex(0x2a2f35) : hex(0x4a5057), 14,
                                             hex(0x33383e));
                            rounded_rect(cr, -40, -14, 80, 28, 8);
                            set(cr, f == 2 ? pal::hud_light : pal::ink, 0.6);
                            cairo_set_line_width(cr, 1.2);
                            cairo_stroke(cr);
                            words(cr, caption, 0, 0.5, 11, chosen ? pal::hud_dark : pal::hud_light,
                                  true, 0, 78);
                          }),
                  f, f);
    s.script(f, on_stop);
  }
  s.script(1, on_button_mode);
}

void define_options(stage::Library& lib) {
  define_switch(lib);
  define_quality(lib, "kvalita_low_mc", "LOW");
  define_quality(lib, "kvalita_middle_mc", "MEDIUM");
  define_quality(lib, "kvalita_high_mc", "HIGH");
  labelled_button(lib, "options_resume", "RESUME", 230, 46);
  ButtonStyle alt;
  alt.outline_only = true;
  labelled_button(lib, "options_restart", "RESTART", 120, 38, alt);
  labelled_button(lib, "options_shop", "SHOP", 120, 38, alt);
  labelled_button(lib, "options_menu", "MAIN MENU", 120, 38, alt);
  // Row captions of the panel; the panel stands at (530, 0), so its centre is at x -130.
  constexpr double cx = -130;
  {
    // The captions' y values 150, 196 and 242 are repeated where the switches and quality buttons
    // are placed below, so a row has to be moved in both places.
    auto& s = lib.define("popisky01_mc", 1);
    s.drawing = drawing("popisky01", {cx - 200, 120, 200, 150}, [](cairo_t* cr) {
      words(cr, "SOUND EFFECTS", cx - 90, 150, 14, pal::hud_light, true, -1, 200);
      words(cr, "MUSIC", cx - 90, 196, 14, pal::hud_light, true, -1, 200);
      words(cr, "QUALITY", cx - 90, 242, 14, pal::hud_light, true, -1, 200);
    });
    s.script(1, on_pointer_off);
  }
  auto& s = lib.define("options_menu_mc2", 1);
  // The panel stands at x 530, so a rectangle from -530 with a width of 800 covers the stage from
  // edge to edge.
  s.drawing = drawing("options_menu_mc2/plate", {-530, 0, 800, 480}, [](cairo_t* cr) {
    // dim the day behind the panel; the panel takes every pointer hit while it is open
    cairo_rectangle(cr, -530, 0, 800, 480);
    set(cr, hex(0x08090b), 0.45);
    cairo_fill(cr);
    panel_plate(cr, cx - 210, 60, 420, 370);
    words(cr, "PAUSED", cx, 96, 26, pal::hud_accent, true, 0, 300);
    cairo_rectangle(cr, cx - 180, 122, 360, 1);
    set(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
    // The second rule needs no colour of its own: filling uses up the path but leaves the source
    // set for the first one.
    cairo_rectangle(cr, cx - 180, 270, 360, 1);
    cairo_fill(cr);
  });
  s.add_symbol("popisky", "popisky01_mc");
  s.add_symbol("close1", "close_mc", 1, 1, place(cx + 180, 92));
  s.add_symbol("sound_effects", "prepinatko_mccopy4", 1, 1, place(cx + 120, 150));
  s.add_symbol("music", "prepinatko_mccopy4", 1, 1, place(cx + 120, 196));
  // The quality buttons are 80 wide and 86 apart, which leaves gaps of 6. The last one ends at cx
  // + 192, inside the plate's edge at cx + 210.
  s.add_symbol("low", "kvalita_low_mc", 1, 1, place(cx - 20, 242));
  s.add_symbol("middle", "kvalita_middle_mc", 1, 1, place(cx + 66, 242));
  s.add_symbol("high", "kvalita_high_mc", 1, 1, place(cx + 152, 242));
  s.add_symbol("resume1", "options_resume", 1, 1, place(cx, 318));
  // Three buttons of 120 placed 130 apart fill the row from cx - 190 to cx + 190, with gaps of 10.
  s.add_symbol("rest", "options_restart", 1, 1, place(cx - 130, 385));
  s.add_symbol("shop", "options_shop", 1, 1, place(cx, 385));
  s.add_symbol("main_menu", "options_menu", 1, 1, place(cx + 130, 385));
}

}  // namespace

// The question comes before the options because it defines the close button that the pause panel
// also places.
void define_panels(stage::Library& lib) {
  define_victory(lib);
  define_defeat(lib);
  define_question(lib);
  define_day_error(lib);
  define_options(lib);
}

}  // namespace art
