// The man's body parts: one frame per soldier type, registration point at the centre.
#include <string>

#include "art/figures_internal.h"

namespace art::fig {

namespace {

constexpr Rgb kSkin = pal::skin;
constexpr Rgb kRed = hex(0xb3262a), kGold = hex(0xd9b44a), kBrass = hex(0xc9a040);
constexpr double kW = 1.0;  // outline width in du (about 0.7 stage px at 800 x 480)

// Limbs of the far side get their base colours through here, so they separate from the near limb
// when both overlap. Details derived from an already toned colour follow along without a second
// call.
Rgb far_shade(Rgb c, bool far) {
  return far ? shade(c, 0.78) : c;
}

// A tapered capsule along y: half width w0 at y0 (top), w1 at y1 (bottom), round ends.
void capsule(cairo_t* cr, double y0, double w0, double y1, double w1) {
  // Starts a fresh subpath; otherwise the arc would be joined by a line to whatever point the
  // context last held.
  cairo_new_sub_path(cr);
  // With y pointing down, the angles pi to 2 pi run from the left side over the top to the right.
  // The ends add their radius to the length: the thigh's -10.5 with half width 5 starts at -15.5,
  // and 11.5 with 4 ends at 15.5.
  cairo_arc(cr, 0, y0, w0, M_PI, 2 * M_PI);
  cairo_line_to(cr, w1, y1);
  cairo_arc(cr, 0, y1, w1, 0, M_PI);
  cairo_close_path(cr);
}

// Strokes the current path and consumes it, so callers must build the shape again after filling
// and clipping it.
void outline(cairo_t* cr, double w = kW) {
  set(cr, pal::ink);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Strokes the whole current path, not just this segment, so the caller must have no unfinished
// path pending. It also leaves its colour, width and round cap set on the context.
void line(cairo_t* cr, P a, P b, Rgb c, double w) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Camouflage blotches over the current clip.
void camo(cairo_t* cr, int seed, double x0, double y0, double x1, double y1) {
  const Rgb dark = hex(0x2c3620), light = hex(0x7a7a48);
  // The seed alone fixes the pattern, so a part gets the same blotches on every repaint. Callers
  // pass a different seed for each limb and side, which keeps the near and far leg from matching.
  // The unsigned product wraps by design.
  unsigned s = 2654435761u * unsigned(seed + 7);
  // A linear congruential step, wrapping at the width of unsigned. The low eight bits are dropped
  // because they repeat after short periods; the result runs from 0 to 0.999 in steps of 0.001.
  auto rnd = [&] { return (s = s * 1103515245u + 12345u, (s >> 8) % 1000 / 1000.0); };
  // Even turns are light and odd ones dark, giving five light and four dark blotches, with later
  // ones lying over earlier ones.
  for (int i = 0; i < 9; ++i) {
    // The box limits the centres, not the blotches: one can reach up to 3.5 past the edge, so the
    // caller's clip must trim it. Adding or reordering draws changes every later blotch.
    double x = lerp(x0, x1, rnd()), y = lerp(y0, y1, rnd());
    const double ry = 1 + 1.4 * rnd();  // drawn before the width: arguments have no order
    ellipse(cr, x, y, 1.5 + 2 * rnd(), ry);
    set(cr, i % 2 ? dark : light, 0.85);
    cairo_fill(cr);
  }
}

// --- legs and feet -----------------------------------------------------------------------

void paint_thigh(cairo_t* cr, int t, bool far) {
  const Kit& k = kit(t);
  const SoldierLook& l = look(t);
  Rgb c = far_shade(k.trousers, far);
  capsule(cr, -10.5, 5, 11.5, 4);
  set(cr, c);
  // Keeps the path so that the clip below can reuse it; cairo_clip then consumes it, leaving an
  // empty path for the decorations.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Pattern and seams are painted inside the clip, so their boxes and lines may be wider than the
  // leg.
  if (l.cut == Cut::camouflage) camo(cr, far ? 11 : 12, -5, -14, 5, 15);
  if (l.cut == Cut::winter) {  // quilted winter trousers
    // Five seams, at y = -8, -3, 2, 7 and 12, each falling by 1 towards the front.
    for (double y = -8; y < 13; y += 5) line(cr, {-5, y}, {5, y + 1}, shade(c, 0.88), 0.6);
  }
  cairo_restore(cr);
  // The outline comes after the restore because the clip would cut away the outer half of its
  // stroke. It also covers the cut edges of the decorations.
  capsule(cr, -10.5, 5, 11.5, 4);
  outline(cr);
  if (l.cargo_pockets) {
    // From here on nothing is clipped, so pocket, stripe and knee pad must fit the thigh by their
    // own coordinates.
    rounded_rect(cr, -2.6, -0.5, 5.4, 6.5, 1);
    fill_stroke(cr, shade(c, 0.86), shade(c, 0.6), 0.6);
    line(cr, {-2.6, 1.2}, {2.8, 1.2}, shade(c, 0.6), 0.6);
  }
  if (l.cut == Cut::officer) line(cr, {-1, -13}, {-1, 13}, far_shade(kGold, far), 1.1);  // stripe
  if (l.cut == Cut::camouflage) {                                                        // knee pad
    // Sits at y 9 to 14, near the lower end of the thigh, where the shin's marker is placed.
    rounded_rect(cr, -3.5, 9, 7.5, 5, 2);
    fill_stroke(cr, far_shade(hex(0x34382c), far), pal::ink, 0.6);
  }
}

void paint_shin(cairo_t* cr, int t, bool far) {
  const Kit& k = kit(t);
  const SoldierLook& l = look(t);
  Rgb c = far_shade(k.trousers, far), boot = far_shade(k.boots, far);
  capsule(cr, -10.5, 3.9, 10.5, 3.4);
  set(cr, c);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (l.cut == Cut::camouflage) camo(cr, far ? 21 : 22, -4, -13, 4, 6);
  // An officer's boots reach the knee, winter boots stay low.
  double boot_top = l.cut == Cut::officer ? -7 : (l.cut == Cut::winter ? 5 : 3.5);
  // Deliberately oversized: with the top at 3.5 the rectangle runs to 23.5, and the clip trims it
  // to the rounded end at 13.9. It is painted after the camouflage, so the boot hides blotches
  // that reach below its top.
  cairo_rectangle(cr, -6, boot_top, 12, 20);
  set(cr, boot);
  cairo_fill(cr);
  if (l.puttees) {  // wound above the boot
    // The band fills the gap from -1.5 down to the boot, 5 high for a top at 3.5. It relies on a
    // boot top below -1.5; the officer's -7 would turn the height negative and lay the band over
    // the boot.
    cairo_rectangle(cr, -6, -1.5, 12, boot_top + 1.5);
    set(cr, far_shade(hex(0x8f8356), far));
    cairo_fill(cr);
    // Four slanted wraps, starting at y = -1, 0.6, 2.2 and 3.8.
    for (double y = -1; y < 4; y += 1.6) line(cr, {-4, y + 1}, {4, y}, shade(c, 0.7), 0.5);
  }
  if (l.cut == Cut::officer) line(cr, {1.6, -5}, {1.6, 9}, shade(boot, 2.4), 0.9);  // shine
  cairo_restore(cr);
  capsule(cr, -10.5, 3.9, 10.5, 3.4);
  outline(cr);
  // Marks the boot's edge on top of the outline and outside the clip, so 3.6 has to match the
  // leg's half width there: about 3.57 at y = 3.5 and 3.53 at y = 5.
  if (l.cut != Cut::officer && !l.puttees)
    line(cr, {-3.6, boot_top}, {3.6, boot_top}, shade(c, 0.65), 0.8);
}

void paint_foot(cairo_t* cr, int t, bool far) {
  const Kit& k = kit(t);
  Rgb boot = far_shade(k.boots, far);
  // The foot in profile with the toe towards +x: ankle opening, instep, toe, flat underside at
  // 3.3, then back up round the heel.
  cairo_move_to(cr, -6.3, -3.8);
  cairo_line_to(cr, 0.2, -3.8);
  cairo_curve_to(cr, 1.2, -2.2, 3, -1.4, 5.4, -0.9);
  cairo_curve_to(cr, 7.6, -0.5, 8, 1.5, 7.6, 3.3);
  cairo_line_to(cr, -7, 3.3);
  cairo_curve_to(cr, -7.8, 1.5, -7.4, -1.6, -6.3, -3.8);
  cairo_close_path(cr);
  fill_stroke(cr, boot, pal::ink, kW);
  // Painted over the boot's lower edge, from y 2.2 to 3.9, so it hides the upper's own bottom
  // outline.
  rounded_rect(cr, -7.4, 2.2, 15.2, 1.7, 0.6);  // sole
  fill_stroke(cr, shade(boot, 0.55), pal::ink, 0.6);
  line(cr, {3.5, -0.9}, {5.8, -0.3}, shade(boot, 1.6), 0.7);  // toe cap shine
  if (look(t).cut == Cut::winter) line(cr, {-5.5, -3}, {0, -3}, hex(0xeeeeee), 0.9);  // fur cuff
}

// --- arms ------------------------------------------------------------------------------------

void paint_upper_arm(cairo_t* cr, int t, bool far) {
  const Kit& k = kit(t);
  const SoldierLook& l = look(t);
  Rgb c = far_shade(k.cloth, far);
  capsule(cr, -6.5, 3.5, 7, 3);
  set(cr, c);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (l.cut == Cut::camouflage) camo(cr, far ? 31 : 32, -4, -10, 4, 10);
  // Rank and unit patch appear on the near arm alone. Each chevron is two strokes meeting at x =
  // 0, 1.6 below their outer ends.
  if (l.cut == Cut::officer && !far) {  // rank chevrons
    for (double y : {-1.4, 0.8}) {
      line(cr, {-3.2, y}, {0, y + 1.6}, kGold, 0.9);
      line(cr, {0, y + 1.6}, {3.2, y}, kGold, 0.9);
    }
  }
  if (l.unit_patch && !far) {
    // Ends at y = -2, above the first chevron at -1.4, so a soldier with both shows them apart.
    // The gold dot is at the patch's centre: -1.6 + 1.7 = 0.1 and -5.4 + 1.7 = -3.7.
    rounded_rect(cr, -1.6, -5.4, 3.4, 3.4, 0.8);
    set(cr, hex(0x2b3f66));
    cairo_fill(cr);
    ellipse(cr, 0.1, -3.7, 0.8, 0.8);
    set(cr, kGold);
    cairo_fill(cr);
  }
  if (l.cut == Cut::winter) line(cr, {-4, 1}, {4, 0}, shade(c, 0.86), 0.6);  // quilting
  cairo_restore(cr);
  capsule(cr, -6.5, 3.5, 7, 3);
  outline(cr);
}

void paint_forearm(cairo_t* cr, int t, bool far) {
  const Kit& k = kit(t);
  const SoldierLook& l = look(t);
  Rgb c = far_shade(k.cloth, far), glove = far_shade(k.glove, far);
  // The sleeve ends at 3.6 + 2.7 = 6.3. The fist, centred at 7.2, is painted later over that end
  // and carries the arm on to 9.9.
  capsule(cr, -7, 3, 3.6, 2.7);
  set(cr, c);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (l.cut == Cut::camouflage) camo(cr, far ? 41 : 42, -4, -10, 4, 4);
  cairo_restore(cr);
  capsule(cr, -7, 3, 3.6, 2.7);
  outline(cr);
  // cuff and fist
  rounded_rect(cr, -2.9, 2.4, 5.8, 2.2, 0.8);
  fill_stroke(cr, shade(c, l.cut == Cut::winter ? 0.86 : 0.8), pal::ink, 0.6);
  ellipse(cr, 0.1, 7.2, 2.7, 2.7);
  fill_stroke(cr, glove, pal::ink, kW);
  ellipse(cr, 1.9, 6.2, 1, 1.3);  // thumb
  fill_stroke(cr, shade(glove, 1.1), pal::ink, 0.5);
}

// --- torso -----------------------------------------------------------------------------------

void torso_path(cairo_t* cr, bool coat) {
  // Called once for the fill and once for the outline; both calls need the same coat flag or the
  // ink would miss the cloth. The coat flares to 8.6 at the front hem where the jacket stays at
  // 7.5.
  double bottom = coat ? 18.8 : 18.5;
  cairo_move_to(cr, -6.5, -17.6);
  cairo_line_to(cr, 3.5, -18.6);
  cairo_line_to(cr, 6, -15);
  cairo_curve_to(cr, 8.9, -10, 8.9, -2, 7.5, 6);
  cairo_line_to(cr, coat ? 8.6 : 7.5, 13);
  cairo_curve_to(cr, coat ? 8.8 : 7.5, 16, 6, bottom, 3, bottom);
  cairo_line_to(cr, -5, bottom);
  cairo_curve_to(cr, -8, bottom, -9.1, 15, -8.9, 11);
  cairo_curve_to(cr, -8.7, 4, -9.3, -8, -8.5, -13);
  cairo_curve_to(cr, -8.2, -16, -7.5, -17.6, -6.5, -17.6);
  cairo_close_path(cr);
}

// The position is the centre of the body; the cap sits above it, from y - 2.6 to y - 1.7,
// overlapping the body's top by 0.1.
void small_grenade(cairo_t* cr, double x, double y) {
  ellipse(cr, x, y, 1.4, 1.8);
  fill_stroke(cr, hex(0x4d5a2e), pal::ink, 0.5);
  cairo_rectangle(cr, x - 0.6, y - 2.6, 1.2, 0.9);
  set(cr, hex(0x9a9a9a));
  cairo_fill(cr);
}

// Paints from back to front: pack, cloth, clipped details, outline, belt, chest kit. Each layer
// hides the edges of the one before, so the order is part of the drawing. There is no far flag, as
// a man has a single torso.
void paint_torso(cairo_t* cr, int t) {
  const Kit& k = kit(t);
  const SoldierLook& l = look(t);
  const bool coat = l.cut == Cut::officer, large = l.pack == Pack::large;
  // pack on the back, below the jacket
  if (l.pack != Pack::none) {
    // Spans x -9.5 to -4.5, most of it covered by the jacket painted next; just the strip behind
    // the back stays in view.
    rounded_rect(cr, -9.5, large ? -15 : -13, 5, large ? 19 : 15, 1.6);
    fill_stroke(cr, shade(k.gear, large ? 0.75 : 0.62), pal::ink, kW);
    ellipse(cr, -6.6, large ? -15.6 : -13.8, 3, 1.8);  // rolled blanket
    fill_stroke(cr, hex(0x6b6452), pal::ink, 0.7);
  }
  torso_path(cr, coat);
  set(cr, k.cloth);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Drops the path that the clip preserved. Left in place, it would join the next rectangle and be
  // filled with that rectangle's colour.
  cairo_new_path(cr);
  if (l.cut == Cut::camouflage) camo(cr, 51, -9, -18, 9, 18);
  if (l.cut == Cut::winter) {  // parka: shaded back, quilting
    cairo_rectangle(cr, -10, -20, 6, 40);
    set(cr, hex(0xb9c0c6), 0.6);
    cairo_fill(cr);
    for (double y = -12; y < 10; y += 5) line(cr, {-9, y}, {9, y - 1}, hex(0xbfc6cc), 0.7);
  }
  if (!coat) {  // trousers below the belt
    // Starts at 12, just above the belt's lower edge at 12.4, so the belt hides the seam. A coat
    // skips this and runs down to the hem in one colour.
    cairo_rectangle(cr, -10, 12, 20, 8);
    set(cr, k.trousers);
    cairo_fill(cr);
  }
  // collar
  cairo_move_to(cr, -7, -18.5);
  cairo_line_to(cr, 4.5, -19.5);
  cairo_line_to(cr, 5.5, -15.5);
  cairo_line_to(cr, -7, -14.8);
  cairo_close_path(cr);
  set(cr, shade(k.cloth, l.cut == Cut::winter ? 0.82 : 0.8));
  cairo_fill(cr);
  if (coat) {  // lapel line, red tabs, two rows of buttons
    line(cr, {5.5, -15.5}, {3.5, 17.5}, shade(k.cloth, 0.6), 0.7);
    rounded_rect(cr, 1, -18.3, 3, 2.2, 0.5);
    set(cr, kRed);
    cairo_fill(cr);
    // Four rows at y = -10, -5, 0 and 5. The eight buttons gather in one path and are filled
    // together after the loop.
    for (double y = -10; y <= 5; y += 5) {
      ellipse(cr, 5.2, y, 0.7, 0.7);
      ellipse(cr, 7, y, 0.7, 0.7);
    }
    set(cr, kGold);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  torso_path(cr, coat);
  outline(cr);

  // belt
  Rgb belt = coat ? k.gear : shade(k.gear, 0.9);
  // Drawn after the outline and without a clip, so the belt's own ink edge crosses the body's
  // contour.
  rounded_rect(cr, -9, 9.4, 17, 3, 0.6);
  fill_stroke(cr, belt, pal::ink, 0.6);
  rounded_rect(cr, 5.2, 9.2, 2.6, 3.4, 0.5);
  fill_stroke(cr, coat ? kGold : hex(0x9a9a90), pal::ink, 0.5);

  // There is no default: a kit value without a case here leaves the chest bare.
  switch (l.chest) {
    case ChestKit::shoulder_strap:  // and belt pouches
      line(cr, {-4, -17}, {5, 9.5}, k.gear, 1.9);
      rounded_rect(cr, 1, 11, 4, 4.2, 0.8);
      fill_stroke(cr, k.gear, pal::ink, 0.6);
      break;
    case ChestKit::magazine_pouches:
      line(cr, {-4, -17}, {4, 9.5}, k.gear, 1.6);
      // Pouches 2.5 wide at 2.5 and 5.2 leave a gap of 0.2 between them.
      for (double x : {2.5, 5.2}) {
        rounded_rect(cr, x, -6, 2.5, 7, 0.7);
        fill_stroke(cr, shade(k.cloth, 0.82), pal::ink, 0.6);
      }
      break;
    case ChestKit::chest_rig:
      rounded_rect(cr, -0.5, -10, 8.6, 13, 1.4);
      fill_stroke(cr, k.gear, pal::ink, 0.7);
      for (double y : {-8.0, -2.5}) {
        rounded_rect(cr, 1.5, y, 5.5, 4.2, 0.7);
        fill_stroke(cr, shade(k.gear, 1.35), pal::ink, 0.5);
      }
      break;
    case ChestKit::ammunition_belt: {
      cairo_save(cr);
      cairo_move_to(cr, -6, -17);
      cairo_line_to(cr, -3.5, -17.5);
      cairo_line_to(cr, 8, 8);
      cairo_line_to(cr, 5.5, 8.5);
      cairo_close_path(cr);
      fill_stroke(cr, hex(0x5a4a30), pal::ink, 0.5);
      // Eight rounds, at s = 0.08, 0.20 and so on to 0.92. The limit 0.95 leaves slack, so
      // rounding in the repeated sum can't add or lose one.
      for (double s = 0.08; s < 0.95; s += 0.12) {
        P a = lerp(P{-5, -17}, P{7, 8.2}, s);
        ellipse(cr, a.x, a.y, 0.8, 0.8);
        set(cr, kBrass);
        cairo_fill(cr);
      }
      cairo_restore(cr);
      break;
    }
    case ChestKit::grenade_bandolier:
      line(cr, {-5, -17}, {6, 9.5}, k.gear, 2.2);
      // Grenades hang slightly off the strap's line: s = 0.55 gives (1.05, -2.425) on the strap,
      // and the 0.8 offset moves it to (1.85, -1.625).
      for (double s : {0.3, 0.55, 0.8}) {
        P a = lerp(P{-5, -17}, P{6, 9.5}, s);
        small_grenade(cr, a.x + 0.8, a.y + 0.8);
      }
      // Two more hang from the belt: a centre at 12.6 puts the cap at 10 to 10.9, within the
      // belt's 9.4 to 12.4.
      small_grenade(cr, -3.5, 12.6);
      small_grenade(cr, 0.5, 12.8);
      break;
    case ChestKit::cross_strap:
      line(cr, {-5, -17}, {6.4, 9.5}, k.gear, 1.5);
      break;
    case ChestKit::stick_grenades:
      for (double x : {-4.0, -0.5}) {
        // The handle goes first, because the head from y 2 to 6 covers its upper end at 5.
        cairo_rectangle(cr, x - 0.6, 5, 1.2, 11);
        fill_stroke(cr, hex(0x9a7446), pal::ink, 0.45);
        rounded_rect(cr, x - 1.6, 2, 3.2, 4, 0.6);
        fill_stroke(cr, hex(0x5c6166), pal::ink, 0.5);
      }
      break;
  }
}

// --- head ------------------------------------------------------------------------------------

void face(cairo_t* cr) {
  // neck
  rounded_rect(cr, -3.5, 3.5, 5.5, 7, 1.5);
  fill_stroke(cr, shade(kSkin, 0.88), pal::ink, 0.7);
  // skull and face in profile, looking right
  cairo_move_to(cr, -5.8, 1.5);
  cairo_curve_to(cr, -6.4, -4.5, -3, -6.6, 0.5, -6.6);
  cairo_curve_to(cr, 4, -6.6, 6, -4.5, 6.1, -1.8);
  cairo_line_to(cr, 7.7, 1.2);
  cairo_line_to(cr, 6.3, 2.4);
  cairo_curve_to(cr, 6.6, 3.6, 6.4, 4.2, 6.1, 4.6);
  cairo_curve_to(cr, 6, 6.2, 5.2, 7.2, 3.4, 7.4);
  cairo_curve_to(cr, 1.5, 7.6, -1.5, 6.5, -3.2, 5.5);
  cairo_curve_to(cr, -5, 4.6, -5.6, 3.5, -5.8, 1.5);
  cairo_close_path(cr);
  fill_stroke(cr, kSkin, pal::ink, kW);
  ellipse(cr, -0.8, 1.3, 1.4, 1.9);  // ear
  fill_stroke(cr, shade(kSkin, 0.85), pal::ink, 0.5);
  ellipse(cr, 4.2, -0.4, 0.75, 0.85);  // eye
  set(cr, pal::ink);
  cairo_fill(cr);
  line(cr, {3, -1.9}, {5.4, -1.7}, shade(kSkin, 0.5), 0.6);   // brow
  line(cr, {4.9, 4.7}, {6.1, 4.6}, shade(kSkin, 0.55), 0.5);  // mouth
}

void helmet(cairo_t* cr, Rgb c, bool netted) {
  // Kept as a lambda because the same contour is needed twice: for fill and clip, and again for
  // the outline once the clip is gone.
  auto dome = [&] {
    cairo_move_to(cr, -7.6, -0.6);
    cairo_curve_to(cr, -8, -7, -4, -10.2, 0.6, -10.2);
    cairo_curve_to(cr, 5.4, -10.2, 8.4, -6.6, 8.2, -1.6);
    cairo_curve_to(cr, 9.2, -1.2, 9.4, -0.6, 8.8, -0.3);
    cairo_line_to(cr, -8.2, 0.3);
    cairo_close_path(cr);
  };
  dome();
  set(cr, c);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Without this the highlight's arc would be joined to the preserved dome and the stroke would
  // trace both.
  cairo_new_path(cr);
  // With y down, 200 to 280 degrees runs from the back of the dome up to just past its top.
  cairo_arc(cr, -1, -4.5, 5.5, rad(200), rad(280));  // highlight
  set(cr, shade(c, 1.35), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (netted) {
    // Eight crossing pairs, from x = -9 to 7.8. They start above the dome and overshoot its sides;
    // the clip trims them to the shell.
    for (double x = -9; x < 10; x += 2.4) {
      line(cr, {x, -11}, {x + 4, 1}, shade(c, 0.6), 0.35);
      line(cr, {x + 4, -11}, {x, 1}, shade(c, 0.6), 0.35);
    }
  }
  cairo_restore(cr);
  dome();
  outline(cr);
  line(cr, {-7.6, -0.2}, {8.6, -0.5}, shade(c, 0.6), 0.7);  // rim
}

void paint_head(cairo_t* cr, int t) {
  const Kit& k = kit(t);
  const Headgear hat = look(t).headgear;
  // The hood is painted in two steps: its cloth here, then the opening with its own simplified
  // face in the switch. That is why face() is skipped for it.
  if (hat == Headgear::hood) {  // behind the face opening
    ellipse(cr, -1, 0.2, 7.9, 8.7);
    fill_stroke(cr, k.hat, pal::ink, kW);
    ellipse(cr, -3.5, 0.5, 3.5, 6);
    set(cr, hex(0xc6ccd1), 0.7);
    cairo_fill(cr);
  }
  if (hat != Headgear::hood) face(cr);
  switch (hat) {
    case Headgear::helmet:
      // The strap is drawn before the helmet so that the shell covers its upper end.
      line(cr, {-0.5, -0.5}, {4.2, 6.8}, shade(k.gear, 0.7), 0.6);  // chin strap
      helmet(cr, k.hat, false);
      break;
    case Headgear::field_cap:  // with a visor
      cairo_move_to(cr, -5.8, -3.2);
      cairo_line_to(cr, -5.2, -8.6);
      cairo_curve_to(cr, -2, -9.6, 2.5, -9.6, 5, -8.4);
      cairo_line_to(cr, 6, -3.4);
      cairo_close_path(cr);
      fill_stroke(cr, k.hat, pal::ink, kW);
      cairo_move_to(cr, 4.6, -3.8);
      cairo_curve_to(cr, 7, -4.2, 9, -3.6, 9.8, -2.4);
      cairo_curve_to(cr, 8, -2.4, 6, -2.6, 4.6, -2.8);
      cairo_close_path(cr);
      fill_stroke(cr, shade(k.hat, 0.6), pal::ink, 0.7);
      line(cr, {-5.5, -4.6}, {5.6, -4.8}, shade(k.hat, 0.75), 0.6);
      break;
    case Headgear::beret:  // slumped to the back
      // The tilt applies while the ellipse is built. Cairo keeps the path across cairo_restore, so
      // it can be filled and stroked afterwards in the head's own coordinates. At -6 degrees the
      // back edge drops by about 0.8.
      cairo_save(cr);
      cairo_translate(cr, -1.2, -6.4);
      cairo_rotate(cr, rad(-6));
      ellipse(cr, 0, 0, 7.6, 3.4);
      cairo_restore(cr);
      fill_stroke(cr, k.hat, pal::ink, kW);
      // The band overlaps the beret's lower edge, so it must follow the crown.
      rounded_rect(cr, -5.8, -4.3, 10.6, 1.6, 0.8);
      fill_stroke(cr, shade(k.hat, 0.55), pal::ink, 0.5);
      ellipse(cr, 3.4, -5.8, 1.1, 1.2);
      fill_stroke(cr, kGold, pal::ink, 0.4);
      break;
    case Headgear::netted_helmet: {  // scrim and goggles
      helmet(cr, k.hat, true);
      const Rgb leaf = hex(0x5f7a34);
      // Leaves go on after the helmet's outline, so they break up its contour instead of being
      // clipped by it.
      for (P p : {P{-5, -9}, P{-1, -10.3}, P{3, -9.8}, P{6.2, -7.5}, P{-7.2, -5.6}}) {
        ellipse(cr, p.x, p.y, 1.7, 0.9);
        fill_stroke(cr, leaf, pal::ink, 0.4);
      }
      rounded_rect(cr, 3.2, -3.3, 4.8, 2.2, 0.9);
      fill_stroke(cr, hex(0x2a2e33), pal::ink, 0.5);
      ellipse(cr, 6.4, -2.3, 0.9, 0.6);
      set(cr, hex(0x9fc9e8));
      cairo_fill(cr);
      break;
    }
    case Headgear::bush_hat:  // with a wide brim
      cairo_move_to(cr, -5.4, -3);
      cairo_curve_to(cr, -5.6, -8.6, -3, -9.8, 0, -9.8);
      cairo_curve_to(cr, 3, -9.8, 5.6, -8.6, 5.4, -3);
      cairo_close_path(cr);
      fill_stroke(cr, k.hat, pal::ink, kW);
      cairo_move_to(cr, -8.8, -1.2);
      cairo_curve_to(cr, -6, -3.8, 6, -3.9, 9.8, -1.6);
      cairo_curve_to(cr, 6, -2.2, -5, -2, -8.8, -1.2);
      cairo_close_path(cr);
      fill_stroke(cr, shade(k.hat, 0.92), pal::ink, 0.8);
      // The band ends at y = -3.3, where the brim's upper edge reaches about -3.24 in the middle,
      // so the two meet.
      rounded_rect(cr, -5.3, -4.9, 10.6, 1.6, 0.6);
      fill_stroke(cr, shade(k.hat, 0.6), pal::ink, 0.4);
      break;
    case Headgear::peaked_cap:  // an officer's
      cairo_move_to(cr, -6, -4.2);
      cairo_line_to(cr, -7, -9.2);
      cairo_curve_to(cr, -4, -10.6, 2, -11, 6.2, -10.4);
      cairo_line_to(cr, 5.4, -4.2);
      cairo_close_path(cr);
      fill_stroke(cr, k.hat, pal::ink, kW);
      // Reaches down to -4, past the crown's base at -4.2, and so hides the crown's lower outline.
      rounded_rect(cr, -6.2, -6.3, 11.8, 2.3, 0.5);
      fill_stroke(cr, hex(0x8a6d2f), pal::ink, 0.5);
      cairo_move_to(cr, 4, -4.4);
      cairo_curve_to(cr, 6.5, -4.8, 8.8, -4, 9.6, -2.6);
      cairo_curve_to(cr, 7.5, -2.9, 5.5, -3.2, 4, -3.4);
      cairo_close_path(cr);
      fill_stroke(cr, hex(0x111215), pal::ink, 0.6);
      ellipse(cr, 3.6, -8.2, 1.3, 1);
      fill_stroke(cr, kGold, pal::ink, 0.4);
      line(cr, {1.4, -8.4}, {5.8, -8.4}, kGold, 0.5);
      break;
    case Headgear::hood: {  // the parka's: face in the opening, goggles, fur trim
      cairo_save(cr);
      ellipse(cr, 4, 1.2, 3.9, 5.3);
      // The preserved ellipse serves as the skin's fill as well. Scarf and goggles are wider than
      // the opening and rely on this clip to be cut at its edge.
      cairo_clip_preserve(cr);
      set(cr, kSkin);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, 2.5, 10, 6);  // scarf over mouth and chin
      set(cr, hex(0x6b7378));
      cairo_fill(cr);
      rounded_rect(cr, 1.5, -2.4, 8, 3.2, 1.2);  // goggles
      set(cr, hex(0x2a2e33));
      cairo_fill(cr);
      ellipse(cr, 5.6, -1.2, 1.4, 0.6);
      set(cr, hex(0xf2b134), 0.9);
      cairo_fill(cr);
      cairo_restore(cr);
      // Rebuilt after the restore so that the fur's stroke keeps its full width on both sides of
      // the opening.
      ellipse(cr, 4, 1.2, 3.9, 5.3);
      set(cr, hex(0xf4f4f0));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      // The thin ink line follows the fur's outer edge: half of 1.6 is 0.8, and 3.9 + 0.8 = 4.7,
      // 5.3 + 0.8 = 6.1. A change to the fur's width needs these radii changed too.
      ellipse(cr, 4, 1.2, 4.7, 6.1);
      outline(cr, 0.6);
      break;
    }
  }
}

// --- symbols ---------------------------------------------------------------------------------

struct PartShape {
  // Becomes the symbol name after the prefix "fig_", and the start of each drawing's id.
  const char* name;
  stage::Rect bounds;  // du
  // Receives the context and the soldier type, counted from 1.
  std::function<void(cairo_t*, int)> paint;
  // Joint names with their positions, measured from the part's centre.
  std::vector<std::pair<const char*, P>> markers;  // du, part-local
};

// Turns one table entry into a symbol with a frame per soldier type, so frame number and type are
// the same number. "leg11" gives the symbol "fig_leg11", with drawings "fig_leg11/1",
// "fig_leg11/2" and so on.
void define_part(stage::Library& lib, const PartShape& part) {
  std::string sym = std::string("fig_") + part.name;
  stage::Symbol& s = lib.define(sym, kTypes);
  s.starts_stopped = true;
  for (int t = 1; t <= kTypes; ++t) {
    // Copied so that the drawing's lambda owns its painter; the table entry is local to
    // define_parts and gone after it returns.
    auto paint = part.paint;
    s.add_drawing("",
                  part_drawing(sym + "/" + std::to_string(t), part.bounds,
                               [paint, t](cairo_t* cr) { paint(cr, t); }),
                  t, t, key_at(t));
  }
  for (auto& [m, p] : part.markers) add_marker(s, m, p);
}

}  // namespace

void define_parts(stage::Library& lib) {
  using stage::Rect;
  // Position and size around a centred origin. The thigh's box runs from -15.5 to 15.5, exactly
  // the capsule's length with its round ends, so changing a limb's shape means checking its box
  // here.
  const Rect thigh{-5.5, -15.5, 11, 31}, shin{-4.5, -14, 9, 28}, foot{-8, -4, 16, 8};
  const Rect upper{-4, -10, 8, 20}, fore{-3.5, -10, 7, 20};
  // near and far bind the last argument of a limb painter, giving the two-argument form that
  // PartShape stores. One painter thus serves both sides.
  auto near = [](void (*f)(cairo_t*, int, bool)) {
    return [f](cairo_t* cr, int t) { f(cr, t, false); };
  };
  auto far = [](void (*f)(cairo_t*, int, bool)) {
    return [f](cairo_t* cr, int t) { f(cr, t, true); };
  };
  // Parts numbered 1x are the near limbs and 2x the far ones. Since origins are at the centre,
  // half a segment's length reaches its joint: positive y for the leg's next part, negative y for
  // the near arm's upper end. The far hip's shift of -0.5 repeats the one solve() applies to the
  // far leg, so the two must change together.
  const PartShape parts[] = {
      {"head", {-10, -11, 20, 22}, paint_head, {}},
      {"body",
       {-9.5, -19.5, 19, 39},
       paint_torso,
       {{"klb_head", dim::neck_in_body},
        {"klb_leg11", dim::hip_in_body},
        {"klb_leg21", dim::hip_in_body + P{-0.5, 0}}}},
      {"leg11", thigh, near(paint_thigh), {{"klb_leg12", {0, dim::thigh / 2}}}},
      {"leg12", shin, near(paint_shin), {{"klb_foot1", {0, dim::shin / 2}}}},
      {"foot1", foot, near(paint_foot), {}},
      {"leg21", thigh, far(paint_thigh), {{"klb_leg22", {0, dim::thigh / 2}}}},
      {"leg22", shin, far(paint_shin), {{"klb_foot2", {0, dim::shin / 2}}}},
      {"foot2", foot, far(paint_foot), {}},
      {"arm11", upper, near(paint_upper_arm), {{"klb_body", {0, -dim::upper_arm / 2}}}},
      {"arm12", fore, near(paint_forearm), {{"klb_arm11", {0, -dim::forearm / 2}}}},
      {"arm21", upper, far(paint_upper_arm), {}},
      {"arm22", fore, far(paint_forearm), {}},
  };
  for (auto& p : parts) define_part(lib, p);
}

}  // namespace art::fig
