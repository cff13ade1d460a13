#pragma once
// Shared drawing helpers and the palette of the game's flat-vector look.
// Every art family paints with these so that the pictures agree in line weight and colour.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "stage/drawing.h"
#include "stage/geometry.h"

namespace art {

struct Rgb {
  double r, g, b;
};
constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double f);  // f < 1 darker, f > 1 lighter

namespace pal {
constexpr Rgb ink = hex(0x1d1f24);  // outlines
constexpr Rgb sky_day = hex(0x9fc9e8);
constexpr Rgb sky_dusk = hex(0xe8a27a);
constexpr Rgb sky_night = hex(0x2b3553);
constexpr Rgb sky_storm = hex(0x7d8791);
constexpr Rgb grass = hex(0x6f9a45);
constexpr Rgb dry_grass = hex(0xb3a25c);
constexpr Rgb soil = hex(0x7a5636);
constexpr Rgb sand = hex(0xd9c08a);
constexpr Rgb snow = hex(0xeef2f5);
constexpr Rgb stone = hex(0x8d8f93);
constexpr Rgb wood = hex(0x9a6b3f);
constexpr Rgb roof = hex(0xa4433a);
constexpr Rgb wall = hex(0xe9dcc0);
constexpr Rgb olive = hex(0x5d6b3a);
constexpr Rgb khaki = hex(0xa89a6a);
constexpr Rgb field_grey = hex(0x6c7479);
constexpr Rgb steel = hex(0x56616b);
constexpr Rgb skin = hex(0xe3b48f);
constexpr Rgb blood = hex(0xa3141c);
constexpr Rgb fire = hex(0xf5a623);
constexpr Rgb fire_hot = hex(0xfff0a8);
constexpr Rgb smoke = hex(0x4a4a4f);
constexpr Rgb hud_dark = hex(0x202428);
constexpr Rgb hud_light = hex(0xf2efe6);
constexpr Rgb hud_accent = hex(0xf2b134);
constexpr Rgb hud_red = hex(0xd8402f);
constexpr Rgb hud_green = hex(0x5fb35a);
}  // namespace pal

constexpr double kLine = 1.2;  // standard outline width in authored pixels

void set(cairo_t* cr, Rgb c, double alpha = 1);
void poly(cairo_t* cr, std::initializer_list<stage::Point> pts, bool close = true);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fill the current path with `fill` and outline it with `line` (width 0 = no outline).
void fill_stroke(cairo_t* cr, Rgb fill, Rgb line = pal::ink, double width = kLine,
                 double alpha = 1);
// A vertical linear gradient fill of the current path from top colour to bottom colour.
void fill_vgradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace art
