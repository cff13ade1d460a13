#pragma once
// The man figure's shared geometry, shared between the figure files (figures*.cpp).
//
// Sizes that make the living man, his ragdoll and its boxes agree
// ----------------------------------------------------------------
// Everything of the man is designed in "design units" (du): a standing man is about 100 du
// from sole to helmet top, y down, facing right (+x), origin on the ground between the feet.
//
//  * Every body part (and the weapon) is placed inside its parent (`chlap`, or `hand`) at
//    scale (3.443, 3.893) and has its registration point at the centre of its bounds. The part
//    drawings squeeze their y by kY = 3.443 / 3.893 = 0.88441, so that inside the figure one du
//    is 3.443 figure pixels both ways, whatever the part's rotation.
//  * `chlap` sits at uniform scale 0.1183 in `panak01_obj` (and in the vehicles): one du is
//    3.443 * 0.1183 = 0.40731 picture pixels.
//  * The world draws `panak01_obj` at 1.69125: one du is 0.40731 * 1.69125 = 0.68886 stage
//    pixels, so a 100 du man stands about 69 stage pixels tall (60..80 wanted).
//  * A ragdoll part is drawn at 0.6886 x 0.7786 of its symbol: 0.6886 * 1 = 0.6886 stage px per
//    du across, 0.7786 * kY = 0.6886 along: the same size as the living part (0.689).
//  * Its box is one fifth of the part's size in its parent: 3.443 * w / 5 = 0.6886 * w stage
//    px, exactly the drawn part (for a part standing upright in its parent).
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/paint.h"
#include "art/soldier_types.h"
#include "stage/symbol.h"

namespace art::fig {

constexpr double kPartSX = 3.443, kPartSY = 3.893;  // part placement scale in its parent
constexpr double kY = kPartSX / kPartSY;            // y squeeze of every part drawing
constexpr double kDu = kPartSX;                     // figure pixels per du
constexpr double kFigureScale = 0.1183;             // chlap inside panak01_obj and vehicles
constexpr int kTypes = kSoldierTypeCount;           // one part frame per soldier type

struct P {
  double x = 0, y = 0;
};
inline P operator+(P a, P b) {
  return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
inline P operator*(P a, double k) {
  return {a.x * k, a.y * k};
}
inline double len(P a) {
  return std::hypot(a.x, a.y);
}
inline double rad(double deg) {
  return deg * M_PI / 180;
}
inline double deg(double r) {
  return r * 180 / M_PI;
}
// Clockwise rotation by `d` degrees (y down), the stage's convention.
inline P rot(P p, double d) {
  double c = std::cos(rad(d)), s = std::sin(rad(d));
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
inline P lerp(P a, P b, double t) {
  return a + (b - a) * t;
}
inline double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
inline double smooth(double t) {
  return t * t * (3 - 2 * t);
}
// The rotation that turns a part's local down axis (0, 1) towards b as seen from a.
inline double aim(P a, P b) {
  return deg(std::atan2(-(b.x - a.x), b.y - a.y));
}
// Two-bone chain from a to b: the middle joint. side +1 bends like an elbow (joint below a
// forward reach), -1 like a knee (joint in front of a downward reach).
P bend(P a, P b, double l1, double l2, double side);

// A key at a frame with a placement (plain drawings and holders).
inline stage::Key key_at(int frame, double x = 0, double y = 0, double rotation = 0, double sx = 1,
                         double sy = 1) {
  stage::Key k;
  k.frame = frame, k.x = x, k.y = y, k.rotation = rotation, k.scale_x = sx, k.scale_y = sy;
  return k;
}

// A part placed in its parent: centre and rotation in du / degrees.
struct Place {
  double x = 0, y = 0, rot = 0;
};
// The key that puts a part (scale kPartSX x kPartSY) at a place given in du.
stage::Key part_key(int frame, Place p);

// Part dimensions (du) and joints in part-local du.
namespace dim {
constexpr double thigh = 24, shin = 23, upper_arm = 14, forearm = 14;
constexpr P hip_in_body{0, 13}, neck_in_body{1, -17}, shoulder_in_body{0.5, -13};
constexpr P neck_in_head{-1, 9.5};
constexpr P ankle_in_foot{-3, -1.5};
constexpr P far_shoulder{-1.5, -0.5};  // far shoulder relative to the near one (body axes)
}  // namespace dim

// Uniform colours of one soldier type.
struct Kit {
  Rgb cloth, trousers, gear, boots, glove, hat;
};
const Kit& kit(int type);
// The look of a soldier type (types outside the table look like the nearest row).
const SoldierLook& look(int type);

// A drawing in part space: `paint` draws in du (the y squeeze is applied for it); `b` in du.
stage::DrawingPtr part_drawing(const std::string& id, stage::Rect b,
                               std::function<void(cairo_t*)> paint);
// An invisible joint marker drawing (tiny, so it never widens its part).
stage::DrawingPtr marker_drawing();
// Adds a marker track at a part-local du point.
void add_marker(stage::Symbol& s, const std::string& name, P at_du);

// One frame of the whole man: where each direct child of `chlap` stands (du, degrees). The
// hands are placed at the shoulders without rotation (the ragdoll takes an arm's rotation
// inside its hand as the arm's angle).
struct FigureFrame {
  Place body, head, leg11, leg12, foot1, leg21, leg22, foot2;
  P hand_front, hand_back;
};
// A labelled animation of the figure: frames first .. first + count - 1, then its "_end" frame.
struct Section {
  std::string label;
  int first = 1, count = 1;
};
// All frames of `chlap` (index 0 unused) and its labelled sections, in timeline order.
std::vector<FigureFrame> man_timeline(std::vector<Section>& sections);

// Families, each in its own file.
void define_parts(stage::Library& lib);  // fig_head, fig_body, legs, feet, arms (7 frames)
void define_gear(stage::Library& lib);   // weapons, grenades, muzzle fire, fuse, bar, zones
void define_hands(stage::Library& lib);  // hand symbols and the hand_front/back holders
void define_man(stage::Library& lib);    // chlap and the decorative figures

// Weapon geometry (du, weapon-local) that the hands rely on.
namespace gun {
constexpr P grip{-9, 2}, fore{4, 1}, muzzle{22.5, -0.5};  // long guns, frames 1..4
constexpr P pistol_grip{-2, 1.5}, pistol_muzzle{5.5, -1};
}  // namespace gun

// Where the front hand holds its long gun on the "riffle" frame (shoulder-relative du).
Place rifle_place();

// Frames of the hand symbols.
namespace hand {
constexpr int riffle = 1, riffle_shot = 2, riffle_last = 6;
constexpr int pistol = 7, pistol_shot = 8, pistol_last = 12;
constexpr int granat = 13, hodenie = 14, hodenie_end = 23, vybranie = 24, vybranie_last = 33;
constexpr int frames = 33;
}  // namespace hand

}  // namespace art::fig
