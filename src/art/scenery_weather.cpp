// Weather over the sceneries (snowfall, rain, lightning) and the flag-hill decoration.
#include <cmath>
#include <string>

#include "art/scenery_paint.h"
#include "stage/clip.h"

namespace art::scen {

using namespace art::world;

namespace {

// Particles falling through the whole scenery and wrapping round, one track each.
void falling(stage::Symbol& s, stage::DrawingPtr d, int count, int frames, int falls, double sway,
             double scale_min, uint32_t seed) {
  Random r(seed);
  // The fall is 712 units, 40 more than the scenery's height. Particles start 20 above the top and
  // wrap 20 below the bottom, so the jump happens out of view.
  const double H = kBottom - kTop + 40;
  for (int i = 0; i < count; ++i) {
    double x0 = kLeft + r.next() * (kRight - kLeft), y0 = r.next() * H;
    double sc = r.range(scale_min, 1), ph = r.next() * 2 * M_PI;
    // A full-size particle covers H * falls in one loop: about 7.4 units a frame for snow and 119
    // for rain. Smaller ones are slower, at 0.83 of that for scale 0.5, which makes them look
    // farther away.
    double speed = H * falls / frames * (0.8 + 0.4 * sc) / 1.2;
    int wraps = falls;
    auto& t = s.add_drawing("", d, 1, frames);
    t.keys.clear();
    for (int f = 1; f <= frames; ++f) {
      // The remainder keeps y from 0 up to, but not including, H, which sends a particle back to
      // the top after a full fall.
      double y = std::fmod(y0 + speed * (f - 1), H);
      (void)wraps;
      // The sine makes two whole swings per loop, so the sway ends where it began. The last term
      // drifts the particle left by up to twice the sway as it falls; with sway 0 both vanish.
      double x = x0 + sway * std::sin(ph + 2 * M_PI * (f - 1) / frames * 2) - (y / H) * sway * 2;
      // Opacity follows size, from 1 at full scale down to about 0.53 at 0.45.
      t.keys.push_back(at_frame(f, x, kTop - 20 + y, sc, sc, 0, 0.85 * sc + 0.15));
    }
  }
}

}  // namespace

void define_weather(stage::Library& lib) {
  {
    auto& s = lib.define("sneh_mc", 96);
    auto flake = stage::make_drawing("w/sneh/flake", {-3, -3, 6, 6}, [](cairo_t* cr) {
      ellipse(cr, 0, 0, 2.4, 2.4);
      fill_radial(cr, 0, 0, 2.6, hex(0xffffff), 1, hex(0xffffff), 0.2);
    });
    falling(s, flake, 90, 96, 1, 10, 0.45, 5);
  }
  {
    auto& s = lib.define("dazd_mc", 24);
    auto drop = stage::make_drawing("w/dazd/drop", {-4, -14, 8, 28}, [](cairo_t* cr) {
      // The slant of the rain is in this stroke, since falling gets no sway for it and moves the
      // drops straight down.
      cairo_move_to(cr, 2.5, -12);
      cairo_line_to(cr, -2.5, 12);
      set(cr, hex(0xaebfd6), 0.55);
      cairo_set_line_width(cr, 1);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    });
    falling(s, drop, 120, 24, 4, 0, 0.5, 9);
  }
  {
    // Lightning: a long quiet loop with a double flash of the sky and a bolt.
    auto& s = lib.define("blesk_mc", 130);
    auto sky = stage::make_drawing(
        "w/blesk/sky", {kLeft - 40, kTop - 10, kRight - kLeft + 80, kHorizon - kTop + 60},
        [](cairo_t* cr) {
          cairo_rectangle(cr, kLeft - 40, kTop - 10, kRight - kLeft + 80, kHorizon - kTop + 60);
          // At 0.35 opacity the flash brightens the sky behind it instead of replacing it.
          fill_vgradient(cr, kTop, hex(0xcfd8f0), kHorizon, hex(0x6a7898), 0.35);
        });
    auto bolt = stage::make_drawing("w/blesk/bolt", {-40, -330, 80, 280}, [](cairo_t* cr) {
      // The generator is created inside the painter with a fixed seed, so each repaint starts the
      // same zigzag again.
      Random r(3);
      double x = 0, y = -320;
      cairo_move_to(cr, x, y);
      // Each step goes down at least 14 units, so the loop must end; it takes 10 to 19 steps to
      // pass -60.
      while (y < -60) {
        x += r.range(-14, 14), y += r.range(14, 26);
        cairo_line_to(cr, x, y);
      }
      set(cr, hex(0x9fb6ff), 0.5);
      cairo_set_line_width(cr, 5);
      // The path is kept so that a thin white core can be drawn over the wide, half-transparent
      // blue stroke.
      cairo_stroke_preserve(cr);
      set(cr, hex(0xffffff));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    });
    // The flashes cover frames 90 to 91 and 94 to 95, with two dark frames between them. The rest
    // of the 130 is the pause.
    for (int f : {90, 94}) {
      s.add_drawing("", sky, f, f + 1);
      s.add_drawing("", bolt, f, f + 1, place(-380, 0));
    }
  }
}

void define_decoration(stage::Library& lib) {
  // Waving pennant `vlajocka`.
  auto& flag = lib.define("vlajocka_mc", 12);
  // Each frame has its own drawing, shown on that frame alone.
  for (int f = 1; f <= 12; ++f) {
    // The phase stops one step short of a full turn, so frame 12 leads into frame 1 without a
    // repeated or skipped position.
    double ph = 2 * M_PI * (f - 1) / 12;
    flag.add_drawing(
        "",
        stage::make_drawing("w/vlajocka/" + std::to_string(f), {-1, -2, 34, 22},
                            [ph](cairo_t* cr) {
                              cairo_move_to(cr, 0, 0);
                              for (int i = 1; i <= 8; ++i) {
                                double x = i * 4;
                                cairo_line_to(cr, x, 2 * std::sin(ph + i * 0.7) + x * 0.12);
                              }
                              // The lower edge runs back to the pole with the same wave as the
                              // upper one, so the cloth bends without changing width. It tapers
                              // from 18 at the pole to about 5 at the tip.
                              for (int i = 8; i >= 0; --i) {
                                double x = i * 4;
                                cairo_line_to(cr, x, 18 - x * 0.28 + 2 * std::sin(ph + i * 0.7));
                              }
                              cairo_close_path(cr);
                              fill_stroke(cr, hex(0xd8402f), pal::ink, 0.9);
                              cairo_move_to(cr, 0, 6);
                              for (int i = 1; i <= 8; ++i) {
                                double x = i * 4;
                                cairo_line_to(cr, x, 6 + x * 0.02 + 2 * std::sin(ph + i * 0.7));
                              }
                              set(cr, hex(0xf2d24a));
                              cairo_set_line_width(cr, 2.4);
                              cairo_stroke(cr);
                            }),
        f, f);
  }
  auto& s = lib.define("kopce15_mc", 1);
  s.add_drawing("", stage::make_drawing("w/kopce15", {-92, -96, 184, 98}, [](cairo_t* cr) {
                  // A grassy knoll with a few stones and a flag pole.
                  cairo_move_to(cr, -90, 0);
                  cairo_curve_to(cr, -60, -34, 40, -40, 90, 0);
                  cairo_close_path(cr);
                  fill_stroke(cr, hex(0x6f9a45), pal::ink, kLine);
                  cairo_move_to(cr, -70, -8);
                  cairo_curve_to(cr, -40, -28, 30, -32, 70, -6);
                  set(cr, hex(0x8cbc5a), 0.6);
                  cairo_set_line_width(cr, 3);
                  cairo_stroke(cr);
                  for (auto p : {Point{-40, -6}, Point{30, -8}, Point{55, -4}}) {
                    // The seed comes from the stone's x, giving 60, 130 and 155, so the three have
                    // different but fixed shapes.
                    blob(cr, p.x, p.y, 6, 4, 0.25, 6, int(p.x) + 100);
                    fill_stroke(cr, pal::stone, pal::ink, 0.7);
                  }
                  cairo_rectangle(cr, 8, -94, 3, 66);
                  fill_stroke(cr, hex(0xd6d2c4), pal::ink, 0.8);
                  ellipse(cr, 9.5, -95, 2.6, 2.6);
                  fill_stroke(cr, pal::hud_accent, pal::ink, 0.6);
                }));
  // The instance name is what the script below looks up. The flag hangs from x 11, the pole's
  // right edge.
  s.add_symbol("vlajocka", "vlajocka_mc", 1, 1, place(11, -91));
  // On day 24 the flag is gone. The day is the frame of the day scene that holds it, less one.
  s.script(1, [](stage::Clip& c) {
    // Climbs from the nearest parent outwards until one can tell the day; if none can, the flag
    // stays.
    for (stage::DisplayObject* p = c.parent(); p; p = p->parent()) {
      int day = -1;
      // This property comes before the frame test and is taken as the day itself, with nothing
      // subtracted.
      if (p->props().has("levelka"))
        day = int(p->props().num("levelka"));
      else if (stage::Clip* sc = p->as_clip(); sc && sc->symbol().name == "scene_game")
        day = sc->current_frame() - 1;
      if (day < 0) continue;
      if (day == 24)
        if (auto f = c.child("vlajocka")) f->set_visible(false);
      // The nearest parent that gives a day decides, so those further out are not asked.
      break;
    }
  });
}

}  // namespace art::scen
