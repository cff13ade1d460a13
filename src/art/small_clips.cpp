// Small clips with behaviour of their own: shadows, glitter, timers, hint arrows and highlights.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "art/library.h"
#include "art/paint.h"
#include "stage/clip.h"

namespace art {

namespace {

// Glitter picks its frames from its own small generator, so a run with the same events shows
// the same sparkle (the game's random source belongs to the game state, not to the art).
struct Sparkle {
  // Must start nonzero: the shifts and xors below would turn a state of 0 into 0 for good.
  uint32_t state = 0x9e3779b9u;
  // Gives 0 to n - 1, and 0 for an n of zero or less; the state moves on in either case.
  int below(int n) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return n > 0 ? int(state % uint32_t(n)) : 0;
  }
};

stage::DrawingPtr shadow() {
  return stage::make_drawing("small_tienik", {-30, -6, 60, 12}, [](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 2, 0, 0, 30);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    // The scale shapes only the path. Cairo keeps path points already transformed, so the circle
    // stays an ellipse 30 by 6 about its centre after the restore, while the gradient, set later,
    // stays round.
    cairo_save(cr);
    cairo_scale(cr, 1, 0.2);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
}

stage::DrawingPtr star_glint(double size, double alpha, const std::string& id) {
  return stage::make_drawing(id, {-size, -size, 2 * size, 2 * size}, [size, alpha](cairo_t* cr) {
    double w = size * 0.18;
    // Tips at full size alternate with waist points at 0.18 of it: for size 10 the waist lies at
    // 1.8, which makes the four rays thin.
    poly(cr, {{0, -size}, {w, -w}, {size, 0}, {w, w}, {0, size}, {-w, w}, {-size, 0}, {-w, -w}});
    set(cr, pal::fire_hot, alpha);
    cairo_fill(cr);
  });
}

stage::DrawingPtr arrow_down() {
  return stage::make_drawing("small_sipka", {-12, -16, 24, 30}, [](cairo_t* cr) {
    poly(cr, {{-6, -16}, {6, -16}, {6, 0}, {12, 0}, {0, 14}, {-12, 0}, {-6, 0}});
    fill_stroke(cr, pal::hud_accent, pal::hud_dark, 1.5);
  });
}

stage::DrawingPtr glow(double r, const std::string& id) {
  return stage::make_drawing(id, {-r, -r, 2 * r, 2 * r}, [r](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.93, 0.6, 0.8);
    // Alpha reaches 0 exactly at r, so the disc shows no hard rim.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
}

void define_shadow(stage::Library& lib) {
  auto& s = lib.define("tienik", 1);
  s.add_drawing("", shadow());
  s.script(1, [](stage::Clip& c) {
    stage::DisplayObject* p = c.parent();
    // The remainder folds any number of full turns into -180 to 180, so an owner at 350 degrees
    // counts as tilted by -10 and the shadow is turned by 10. Without a parent the tilt is 0.
    double turn = p ? std::remainder(p->rotation(), 360.0) : 0;
    if (std::abs(turn) < 20) {
      c.set_rotation(-turn);  // stay level under a slightly tilted owner
    } else {
      c.set_visible(false);
    }
  });
}

void define_glitter(stage::Library& lib) {
  auto& s = lib.define("ligotanie", 241);
  // A glint that flashes for a few frames near the start of each 100-frame stretch.
  for (int start : {2, 102, 202}) {
    stage::Key k;
    k.scale_x = k.scale_y = 0.2;
    k.alpha = 0;
    k.tween = true;
    auto& t = s.add_drawing("glint", star_glint(10, 0.95, "small_glint"), start, start + 8, k);
    // Both later keys are copies of k, so each sets only what differs. For start 2 the glint is at
    // its fullest on frame 6 and back to a faint 0.2 scale on frame 10.
    stage::Key peak = k;
    peak.frame = start + 4, peak.scale_x = peak.scale_y = 1, peak.alpha = 1;
    stage::Key end = k;
    end.frame = start + 8;
    t.keys.push_back(peak);
    t.keys.push_back(end);
  }
  // Both scripts hold the same generator, which outlives this function through them; each draw by
  // one moves the sequence on for the other.
  auto rng = std::make_shared<Sparkle>();
  // With 241 frames this lands on 1 to 239, so clips need not sparkle in step.
  s.script(1, [rng](stage::Clip& c) { c.goto_and_play(1 + rng->below(c.total_frames() - 2)); });
  // Lands on 101 to 201, so the middle stretch varies in length and may repeat before play reaches
  // the glint at 202.
  s.script(101, [rng](stage::Clip& c) { c.goto_and_play(101 + rng->below(101)); });
  // Returns to 2, not 1, to pass over the random entry of frame 1.
  s.script(241, [](stage::Clip& c) { c.goto_and_play(2); });
}

// The 100-frame timers: hidden on frame 1, they hold on frame 100; the second kind restarts
// its parent's animation at frame 40 when it gets there.
void define_timers(stage::Library& lib) {
  for (const char* name : {"casovac_mc", "casovac_mccopy"}) {
    auto& s = lib.define(name, 100);
    stage::Key k;
    // The bar is drawn from x = 0 rightwards, so scaling keeps its left end fixed: it grows from 2
    // units wide to 40.
    k.scale_x = 0.05;
    k.tween = true;
    auto& t =
        s.add_drawing("bar",
                      stage::make_drawing("small_timer_bar", {0, -2, 40, 4},
                                          [](cairo_t* cr) {
                                            rounded_rect(cr, 0, -2, 40, 4, 2);
                                            fill_stroke(cr, pal::hud_accent, pal::hud_dark, 0);
                                          }),
                      1, 100, k);
    stage::Key full = k;
    full.frame = 100, full.scale_x = 1, full.tween = false;
    t.keys.push_back(full);
    s.script(1, [](stage::Clip& c) { c.set_visible(false); });
    // Compared as a string, since two char pointers would compare by address.
    bool restarts_parent = std::string(name) == "casovac_mccopy";
    s.script(100, [restarts_parent](stage::Clip& c) {
      c.stop();
      if (!restarts_parent) return;
      // A missing parent, or one that is not a clip, leaves only the stop above.
      if (auto* p = c.parent() ? c.parent()->as_clip() : nullptr) p->goto_and_play(40);
    });
  }
}

void define_hints(stage::Library& lib) {
  auto& arrow = lib.define("sipka_mc", 41);
  stage::Key k;
  k.tween = true;
  auto& t = arrow.add_drawing("", arrow_down(), 1, 41, k);
  stage::Key low = k;
  // The arrow dips 8 units by frame 21 and is back at its starting height on 41, so the loop
  // closes without a jump.
  low.frame = 21, low.y = 8;
  stage::Key back = k;
  back.frame = 41;
  t.keys.push_back(low);
  t.keys.push_back(back);
  arrow.script(1, [](stage::Clip& c) {
    c.set_visible(false);
    c.pointer_off();
  });
  // Frame 1 would hide the arrow again, so the loop goes back to 2.
  arrow.script(41, [](stage::Clip& c) { c.goto_and_play(2); });

  auto& still = lib.define("sipka3", 1);
  still.add_drawing("", arrow_down());
  still.script(1, [](stage::Clip& c) { c.pointer_off(); });

  auto& highlight = lib.define("new_basecopy", 1);
  highlight.add_drawing("ziara", glow(40, "small_ziara"));
  highlight.script(1, [](stage::Clip& c) { c.set_visible(false); });

  auto& flash = lib.define("Symbol14", 1);
  flash.add_drawing("", glow(24, "small_flash"));
  flash.script(1, [](stage::Clip& c) { c.set_visible(false); });

  auto& sweep = lib.define("Symbol13", 60);
  stage::Key m;
  m.x = -40;
  m.tween = true;
  auto& mt = sweep.add_drawing("maska", glow(18, "small_sweep"), 1, 60, m);
  stage::Key me = m;
  me.frame = 60, me.x = 40;
  mt.keys.push_back(me);
  sweep.script(1, [](stage::Clip& c) {
    c.set_visible(false);
    c.stop();
  });
  // Going back to frame 1, unlike the arrow's loop, meets the script that hides and stops the
  // clip, so each start gives a single sweep from -40 to 40.
  sweep.script(60, [](stage::Clip& c) { c.goto_and_play(1); });
}

}  // namespace

// The four groups define separate names and none places a symbol of another, so their order here
// is free.
void define_small_clips(stage::Library& lib) {
  define_shadow(lib);
  define_glitter(lib);
  define_timers(lib);
  define_hints(lib);
}

}  // namespace art
