#pragma once
// Shared painters of the menu scene and the start-up intro: the dusk landscape behind the
// main menu, the panels, the menu's buttons and the little key caps of the how-to panel.
#include <cairo.h>

#include <string>

#include "art/hud_kit.h"
#include "art/scenery_paint.h"

namespace art::menu {

// A dark rounded panel with a coloured rim, as the day's panels have.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb edge = pal::hud_accent);
// The sky, hills and ground of a scenery mood, framed to the 800 x 480 stage.
void landscape(cairo_t* cr, scen::Mood m);
// A key cap with its caption, centred on (x, y).
void key_cap(cairo_t* cr, double x, double y, double w, const std::string& caption);
// A pointing finger, its tip at (x, y); `pressed` draws the ripple of a held touch.
void finger(cairo_t* cr, double x, double y, bool pressed);
// A cross-hair ring of radius r at (x, y).
void crosshair(cairo_t* cr, double x, double y, double r, Rgb c);
// A gold coin of radius r at (x, y).
void coin(cairo_t* cr, double x, double y, double r);
// The game's title lettering, centred on (x, y), `size` the cap height in pixels.
void title(cairo_t* cr, double x, double y, double size);
// Rays of light round (0, 0) out to radius r: `n` wedges, alternating bright and clear.
void rays(cairo_t* cr, double r, int n, Rgb c, double alpha);
// Icons of the menu's buttons, in a box of about +-10 round (0, 0).
void icon_play(cairo_t* cr, Rgb c);
void icon_gear(cairo_t* cr, Rgb c);
void icon_help(cairo_t* cr, Rgb c);
void icon_more(cairo_t* cr, Rgb c);
void icon_new(cairo_t* cr, Rgb c);
void icon_thumb(cairo_t* cr, Rgb c);
// A small side-view tank facing right, centred on (0, 0), about 110 x 50.
void tank(cairo_t* cr, Rgb body);

// A main-menu button: a picture clip of 13 frames. Frame 1 rests; frames 2..7 light it up and
// stop; label "naspat" (frame 8) starts the way back, which ends resting on frame 1.
void define_menu_button(stage::Library& lib, const std::string& name, const std::string& caption,
                        double w, double h, void (*icon)(cairo_t*, Rgb));
// The invisible button laid over a main-menu button of that size.
std::string define_menu_hit(stage::Library& lib, const std::string& name, double w, double h);

// The menu scene's larger pieces, each in its own file.
void define_how(stage::Library& lib);           // how_menu_mc: the how-to-play panel
void define_bases(stage::Library& lib);         // bases_mc: the four bases with their rays
void define_menu_options(stage::Library& lib);  // options_menu_mc1: the menu's options panel

}  // namespace art::menu
