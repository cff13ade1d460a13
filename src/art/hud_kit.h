#pragma once
// Building blocks shared by the HUD, the panels and the day scene: frame scripts, invisible
// buttons, labelled buttons, per-frame drawings and the small icon painters.
#include <cairo.h>

#include <functional>
#include <string>

#include "art/paint.h"
#include "art/random.h"
#include "stage/clip.h"
#include "stage/symbol.h"

namespace art::hud {

// Frame scripts.
void on_stop(stage::Clip& c);
void on_hide(stage::Clip& c);
void on_pointer_off(stage::Clip& c);
void on_button_mode(stage::Clip& c);

// Drawings made from a paint function; `id` must be unique for the picture.
stage::DrawingPtr drawing(const std::string& id, stage::Rect bounds,
                          std::function<void(cairo_t*)> paint);
// A drawing that paints nothing: the hit area of an invisible button, a marker.
stage::DrawingPtr empty(const std::string& id, stage::Rect bounds);

// One drawing track per frame (frames first..last), all under the same instance name.
void per_frame(stage::Symbol& s, const std::string& track, int first, int last,
               const std::function<stage::DrawingPtr(int)>& make);

// A text field content.
stage::Content text(const std::string& t, double size, uint32_t color, bool bold, double box_w,
                    double box_h, int align = 0);
// Paints words straight into a drawing (DejaVu Sans), centred on (x, y).
void words(cairo_t* cr, const std::string& t, double x, double y, double size, Rgb color,
           bool bold = true, int align = 0, double box_w = 400);

// An invisible button symbol covering `bounds` (button mode on, takes the hits). Returns its name.
std::string invisible_button(stage::Library& lib, const std::string& name, stage::Rect bounds);

// A labelled push button symbol (a plate with its caption, button mode on), `w` x `h`
// centred on its registration point.
struct ButtonStyle {
  Rgb fill = pal::hud_accent;
  Rgb text = pal::hud_dark;
  bool outline_only = false;
};
void labelled_button(stage::Library& lib, const std::string& name, const std::string& caption,
                     double w, double h, ButtonStyle style = {});

// A dark rounded panel with a coloured rim and a soft drop shadow: the day's and the menus'
// panels.
void panel_plate(cairo_t* cr, double x, double y, double w, double h, Rgb edge = pal::hud_accent,
                 double alpha = 0.96);

// A rounded translucent HUD plate.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.78);
// A round icon plate (the header buttons), centred on (0, 0).
void round_plate(cairo_t* cr, double radius, Rgb fill = pal::hud_dark, double alpha = 0.82);

// Icons painted around (0, 0) in a box of about +-10 units.
void icon_speaker(cairo_t* cr, bool on, Rgb c);
void icon_note(cairo_t* cr, bool on, Rgb c);
void icon_restart(cairo_t* cr, Rgb c);
void icon_pause(cairo_t* cr, Rgb c);
void icon_close(cairo_t* cr, Rgb c);
void icon_house(cairo_t* cr, Rgb c);
void icon_bullet(cairo_t* cr, Rgb c);
void icon_star(cairo_t* cr, double r, Rgb fill);

// The player's guns in side view, pointing left, the grip at (0, 0). Weapon 1..5.
void paint_gun(cairo_t* cr, int weapon);
// Where the muzzle of that gun is, in the gun's space.
stage::Point gun_muzzle(int weapon);
// The extras' icons (1..4), about 40 units across, centred on (0, 0).
void paint_extra_icon(cairo_t* cr, int extra);

// A small deterministic random source for scattered details (splatters, sparks).

}  // namespace art::hud
