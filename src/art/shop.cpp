// The shop screen `vyber` (symbol vyber_mc): the money and the day in the header, the house's
// health and its repair on the left, the three tab pages of weapons, walls and extras, and the
// way on to the day.
#include <cairo.h>

#include <cmath>
#include <string>

#include "art/library.h"
#include "art/shop_art.h"
#include "stage/clip.h"

namespace art {

namespace {

using namespace hud;
using namespace shop;
using stage::place;

// The body all three pages share spans x 150 to 790 and y 96 to 420, so it clears the header line,
// which ends at y 57, and the footer bar, which starts at 426.
constexpr double kBodyX = 150, kBodyY = 96, kBodyW = 640, kBodyH = 324;
// Tabs run from y 66 to 98, two units below the body's top edge at 96, so tab and body overlap
// with no gap for the pointer to fall through.
constexpr double kTabY = 66, kTabW = 122, kTabH = 32;

stage::Key at(double x, double y, double s = 1) {
  return place(x, y, s, s);
}

// --- painters

void backdrop(cairo_t* cr) {
  // The layers are painted back to front: this opaque gradient covers the whole 800 x 480 stage,
  // and the glow, stripes, bars and captions after it rely on being drawn later.
  cairo_rectangle(cr, 0, 0, 800, 480);
  fill_vgradient(cr, 0, hex(0x2f3a3f), 480, hex(0x121619));
  // A warm light from above the counter.
  cairo_pattern_t* p = cairo_pattern_create_radial(430, 60, 20, 430, 120, 520);
  // Both stops carry the same colour and only the alpha falls, from 0.14 to 0, so the glow fades
  // out without a visible rim.
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.6, 0.14);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.6, 0);
  cairo_rectangle(cr, 0, 0, 800, 480);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context took its own reference when the pattern became its source; this call gives back
  // the one received at creation, and without it each repaint would leak a pattern.
  cairo_pattern_destroy(p);
  // Diagonal hazard stripes, barely there.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 800, 480);
  cairo_clip(cr);
  // Each stripe leans 480 to the right over the stage's height of 480, so it stands at 45 degrees.
  // Starting at x = -480 puts the first stripe's top at x = 0, which covers the upper left corner
  // too; the clip trims what hangs over the sides.
  for (double x = -480; x < 800; x += 36) {
    poly(cr, {{x, 480}, {x + 14, 480}, {x + 494, 0}, {x + 480, 0}});
    set(cr, {1, 1, 1}, 0.018);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Header and footer bars.
  cairo_rectangle(cr, 0, 0, 800, 56);
  fill_vgradient(cr, 0, hex(0x262c31), 56, hex(0x181c1f), 0.96);
  cairo_rectangle(cr, 0, 55, 800, 2);
  set(cr, pal::hud_accent, 0.85);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 426, 800, 54);
  fill_vgradient(cr, 426, hex(0x1d2226), 480, hex(0x111417), 0.96);
  cairo_rectangle(cr, 0, 426, 800, 1);
  set(cr, {1, 1, 1}, 0.1);
  cairo_fill(cr);
  // The money's coin.
  ellipse(cr, 30, 28, 14, 14);
  fill_vgradient(cr, 14, hex(0xffd36a), 42, hex(0xc78a1c));
  // The fill and the outline each need the coin's path, so the same ellipse is laid again before
  // the stroke.
  ellipse(cr, 30, 28, 14, 14);
  set(cr, hex(0x7a5410));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  ellipse(cr, 30, 28, 10, 10);
  set(cr, hex(0x9a6a14), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  words(cr, "$", 30, 29, 15, hex(0x6b4708), true, 0, 20);
  words(cr, "ARMORY", 400, 11, 8.5, col::muted, true, 0, 120);
  // The house column.
  plate(cr, 10, 66, 130, 352, 12, 0.8);
  // A hint in the footer.
  words(cr, "Hover a tab to open it  \u00b7  buy, equip and upgrade  \u00b7  then play the day",
        318, 452, 9.5, col::muted, false, 0, 600);
  // When purchases are kept (the save comes with the next victory).
  words(cr, "Purchases are kept once the next day is won", 318, 466, 8.5, col::muted, false, 0,
        600);
}

// A tab page: its tab (at tab_x) joined to the body all pages share.
void page_plate(cairo_t* cr, double tab_x, Rgb c, const std::string& title, int icon) {
  // This radius rounds the body and its shadow; the tab's two upper corners use a smaller radius
  // of 8.
  const double r = 10;
  // shadow
  rounded_rect(cr, kBodyX + 2, kBodyY + 4, kBodyW, kBodyH, r);
  set(cr, pal::ink, 0.5);
  cairo_fill(cr);
  // tab and body as one outline
  cairo_new_path(cr);
  // The outline runs clockwise from the body's left edge, up around the tab and back. Only some
  // straight sides are written out, because cairo_arc itself draws a line from the current point
  // to the start of its arc; changing the order of the arcs would make those lines cross the
  // plate.
  cairo_move_to(cr, kBodyX, kBodyY + r);
  cairo_arc(cr, kBodyX + r, kBodyY + r, r, M_PI, 1.5 * M_PI);
  cairo_line_to(cr, tab_x, kBodyY);
  cairo_line_to(cr, tab_x, kTabY + 8);
  cairo_arc(cr, tab_x + 8, kTabY + 8, 8, M_PI, 1.5 * M_PI);
  cairo_arc(cr, tab_x + kTabW - 8, kTabY + 8, 8, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, tab_x + kTabW, kBodyY);
  cairo_arc(cr, kBodyX + kBodyW - r, kBodyY + r, r, 1.5 * M_PI, 2 * M_PI);
  cairo_arc(cr, kBodyX + kBodyW - r, kBodyY + kBodyH - r, r, 0, 0.5 * M_PI);
  cairo_arc(cr, kBodyX + r, kBodyY + kBodyH - r, r, 0.5 * M_PI, M_PI);
  cairo_close_path(cr);
  // One gradient runs from the tab's top at 66 to the body's bottom at 420, so the shade passes
  // from tab to body without a seam.
  fill_vgradient(cr, kTabY, shade(c, 1.25), kBodyY + kBodyH, shade(c, 0.55));
  cairo_new_path(cr);
  // The half-unit inset centres the line of width 1 between whole coordinates, which keeps the
  // highlight crisp at scale 1.
  rounded_rect(cr, kBodyX + 0.5, kBodyY + 0.5, kBodyW - 1, kBodyH - 1, r);
  set(cr, {1, 1, 1}, 0.06);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The tab's caption and icon.
  cairo_save(cr);
  // The save above and the restore below confine this shift and scale to the icon; the caption
  // after them is placed in page coordinates again.
  cairo_translate(cr, tab_x + 20, kTabY + kTabH / 2 + 1);
  cairo_scale(cr, 0.42, 0.42);
  if (icon == 1) {
    cairo_translate(cr, 10, 4);
    // The scales multiply: the gun ends up at 0.42 x 0.32, about 0.13 of its painted size.
    cairo_scale(cr, 0.32, 0.32);
    cairo_translate(cr, 40, 10);
    paint_gun(cr, 2);
  } else if (icon == 2) {
    // The lower row has two bags at x -20 and 0, and the upper row has one at x -10, half a bag
    // across, so it rests over the joint.
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 2 - row; ++i) {
        rounded_rect(cr, -20 + i * 20 + row * 10, 4 - row * 13, 19, 12, 5);
        fill_stroke(cr, hex(0xc2ad7c), pal::ink, 2);
      }
  } else {
    paint_extra_icon(cr, 1);
  }
  cairo_restore(cr);
  // The caption sits 12 right of the tab's middle to leave room for the icon on the left.
  words(cr, title, tab_x + kTabW / 2 + 12, kTabY + kTabH / 2 + 1, 11, pal::hud_light, true, 0,
        kTabW);
}

// A dark inset panel with a small caption in its top left corner. An empty title leaves the panel
// bare, which the extras page uses because it paints its own two lines of text.
void section_plate(cairo_t* cr, double x, double y, double w, double h, const std::string& title) {
  rounded_rect(cr, x, y, w, h, 9);
  set(cr, hex(0x0d0f11), 0.42);
  cairo_fill(cr);
  if (!title.empty()) words(cr, title, x + 12, y + 11, 8.5, col::muted, true, -1, w - 24);
}

// --- symbols

void define_upgrade_bar(stage::Library& lib) {
  auto& s = lib.define("shop_bar_mc", 1);
  s.drawing = drawing("shop/bar", {-3, -10, 126, 20}, [](cairo_t* cr) {
    // The case is 103 wide and starts at -1.5, which leaves a rim of 1.5 at either end of the
    // 100-wide fill.
    rounded_rect(cr, -1.5, -8.5, 103, 17, 4);
    set(cr, hex(0x0b0d0f), 0.9);
    cairo_fill_preserve(cr);
    set(cr, {1, 1, 1}, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Nine marks at x = 10 to 90 divide the bar into tenths; the ends need none.
    for (int i = 1; i < 10; ++i) {
      cairo_rectangle(cr, i * 10 - 0.4, -6.5, 0.8, 13);
      set(cr, {1, 1, 1}, 0.06);
      cairo_fill(cr);
    }
  });
  // The fill, scaled horizontally from its left end: 1 is a full bar.
  s.add_drawing("maska", drawing("shop/bar_fill", {0, -7, 100, 14}, [](cairo_t* cr) {
                  // The fill starts exactly at x = 0, the point that horizontal scaling leaves in
                  // place. A scale of 0.4 therefore ends at x = 40, on the fourth mark.
                  rounded_rect(cr, 0, -6.5, 100, 13, 3);
                  fill_vgradient(cr, -6.5, hex(0xffd16b), 6.5, hex(0xd98f1c));
                  cairo_rectangle(cr, 2, -5, 96, 2.5);
                  set(cr, {1, 1, 1}, 0.3);
                  cairo_fill(cr);
                }));
  s.script(1, on_pointer_off);
}

// Builds the health column around x = 0, so the screen can centre it in the house plate with one
// position. The case and scale are a fixed drawing, while the fill and the price are named
// children that can change by themselves.
void define_medic(stage::Library& lib) {
  auto& s = lib.define("shop_medic_mc", 1);
  // The bar is 200 high for the 1000 health on its scale, so one unit stands for 5 health and a
  // repair of 200 is worth 40 units. The case, marks, fill and labels derive from these two values
  // and move together.
  constexpr double top = 52, bottom = 252;
  s.drawing = drawing("shop/medic", {-60, 0, 120, 300}, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -34, 22);
    cairo_scale(cr, 1.1, 1.1);
    icon_house(cr, pal::hud_light);
    cairo_restore(cr);
    words(cr, "HOUSE", 12, 17, 11, pal::hud_light, true, 0, 70);
    words(cr, "HEALTH", 12, 30, 8, col::muted, true, 0, 70);
    // The bar's case and its scale marks.
    rounded_rect(cr, -17, top - 3, 34, bottom - top + 6, 6);
    set(cr, hex(0x0b0d0f), 0.92);
    cairo_fill_preserve(cr);
    set(cr, {1, 1, 1}, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i <= 10; ++i) {
      // Marks climb from y = 252 for i = 0 to y = 52 for i = 10, 20 apart. Those at 0, 5 and 10
      // are twice as long, the upper two standing beside the 500 and 1000 labels.
      double y = bottom - i * (bottom - top) / 10;
      cairo_rectangle(cr, 20, y - 0.5, i % 5 ? 4 : 8, 1);
      set(cr, col::muted, 0.7);
      cairo_fill(cr);
    }
    words(cr, "1000", 44, top, 7, col::muted, true, 0, 30);
    words(cr, "500", 42, (top + bottom) / 2, 7, col::muted, true, 0, 30);
    words(cr, "REPAIR +200", 0, 272, 8.5, pal::hud_light, true, 0, 110);
  });
  // The health bar grows up from the bottom of its case.
  s.add_drawing("maska",
                drawing("shop/medic_fill", {-14, -(bottom - top), 28, bottom - top},
                        [](cairo_t* cr) {
                          // The fill is drawn into negative y, with its foot at the clip's origin,
                          // and the clip is placed at `bottom`. A vertical scale of 0.5 thus ends
                          // at about y = 152, level with the 500 label.
                          rounded_rect(cr, -13, -(bottom - top) + 1, 26, bottom - top - 2, 4);
                          cairo_pattern_t* p = cairo_pattern_create_linear(-13, 0, 13, 0);
                          cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.62, 0.3);
                          cairo_pattern_add_color_stop_rgb(p, 0.45, 0.5, 0.82, 0.45);
                          cairo_pattern_add_color_stop_rgb(p, 1, 0.26, 0.5, 0.26);
                          cairo_set_source(cr, p);
                          cairo_fill(cr);
                          cairo_pattern_destroy(p);
                        }),
                1, 1, at(0, bottom));
  s.add("dolar2", text("$", 13, rgb24(col::price), true, 12, 18, 1), 1, 1, at(-16, 291));
  s.add("dolar", text("0", 13, rgb24(col::price), true, 70, 18, -1), 1, 1, at(26, 291));
  s.script(1, quiet_texts);
}

// A tab page: the items at their places, the tab's invisible button and its hint arrow.
stage::Symbol& page(stage::Library& lib, const std::string& name, int n, Rgb c,
                    const std::string& title) {
  // Tabs step by 128: page 0 starts at x = 158, page 1 at 286 and page 2 at 414.
  const double tab_x = kBodyX + 8 + n * (kTabW + 6);
  // The button's area is already in page coordinates, which is why it is placed at (0, 0) further
  // down.
  invisible_button(lib, name + "_tab", {tab_x, kTabY, kTabW, kTabH});
  auto& s = lib.define(name, 1);
  auto plate = std::make_shared<stage::Drawing>();
  plate->id = "shop/" + name;
  // The bounds leave room beyond the body for the shadow, which is shifted by 2 and 4 and reaches
  // x = 792 and y = 424; the bounds end at 794 and 426.
  plate->bounds = {kBodyX - 2, kTabY - 2, kBodyW + 6, kBodyY + kBodyH - kTabY + 8};
  // The captures are copies, including the title's string, because the painter outlives this call
  // and its arguments. The page number counts from 0 and the icon from 1, hence n + 1.
  plate->paint = [=](cairo_t* cr) { page_plate(cr, tab_x, c, title, n + 1); };
  // Only the body and the page's own tab take the pointer: the other pages' tabs beside it
  // stay reachable.
  plate->hit = [tab_x](stage::Point p) {
    // On the weapons page, for example, the point (300, 80) is above the body and right of the
    // tab's end at x = 280, so this plate does not claim it and the walls tab there can.
    const stage::Rect body{kBodyX, kBodyY, kBodyW, kBodyH}, tab{tab_x, kTabY, kTabW, kTabH};
    return body.contains(p) || tab.contains(p);
  };
  s.drawing = plate;
  // The tab lit under the pointer (the shop shows it), under the tab's button.
  stage::Key unlit = at(0, 0);
  unlit.visible = false;
  s.add_drawing("svetlo",
                drawing("shop/" + name + "_lit", {tab_x - 2, kTabY - 2, kTabW + 4, kTabH + 4},
                        [tab_x](cairo_t* cr) {
                          rounded_rect(cr, tab_x + 1, kTabY + 1, kTabW - 2, kTabH - 2, 8);
                          set(cr, {1, 1, 1}, 0.14);
                          cairo_fill_preserve(cr);
                          set(cr, pal::hud_light, 0.7);
                          cairo_set_line_width(cr, 1.5);
                          cairo_stroke(cr);
                        }),
                1, 1, unlit);
  s.add_symbol("btn", name + "_tab", 1, 1, at(0, 0));
  s.add_symbol("sipka", "shop_sipka_mc", 1, 1, at(tab_x + kTabW - 14, kTabY - 9));
  return s;
}

// The page's hint arrows blink out of step: each inner arrow starts at its own frame.
void start_arrows(stage::Clip& c, std::initializer_list<std::pair<const char*, int>> arrows) {
  // Each name is a holder on the page, and the arrow that plays is the `sipka` inside it. A holder
  // or inner arrow that is not found is skipped, so a wrong name shows only as an arrow that keeps
  // its own timing.
  for (auto [holder, frame] : arrows)
    if (stage::Clip* h = c.clip(holder))
      if (stage::Clip* a = h->clip("sipka")) a->goto_and_play(frame);
}

void define_weapons_page(stage::Library& lib) {
  auto& s = page(lib, "weapons01_mc", 0, col::weapons, "WEAPONS");
  // Cards step by 126 from x = 158, so the fifth ends at 782 and leaves the same margin of 8 as on
  // the left.
  for (int w = 1; w <= 5; ++w)
    s.add_symbol("w" + std::to_string(w), "shop_w" + std::to_string(w), 1, 1,
                 at(kBodyX + 8 + (w - 1) * (kWeaponCardW + 6), kBodyY + 8));
  // The upgrade row of the weapon in use.
  const double row_y = kBodyY + kWeaponCardH + 16;
  s.add_drawing(
      "", drawing("shop/upgrades", {kBodyX, row_y - 2, kBodyW, 130}, [row_y](cairo_t* cr) {
        section_plate(cr, kBodyX + 8, row_y, kBodyW - 16, 112, "UPGRADES FOR THE WEAPON IN USE");
        const char* names[3] = {"AMMO", "ACCURACY", "RELOAD"};
        const char* what[3] = {"more rounds per magazine", "a steadier aim", "a faster reload"};
        // The columns start at x = 166, 372 and 578. The controls added below use the same 206
        // step, so a change of spacing has to be made in both loops.
        for (int q = 0; q < 3; ++q) {
          double x0 = kBodyX + 16 + q * 206;
          words(cr, names[q], x0 + 64, row_y + 34, 11, pal::hud_light, true, -1, 120);
          words(cr, what[q], x0 + 64, row_y + 48, 8, col::muted, false, -1, 120);
          if (q) {
            cairo_rectangle(cr, x0 - 6, row_y + 26, 1, 76);
            set(cr, {1, 1, 1}, 0.08);
            cairo_fill(cr);
          }
        }
      }));
  const char* q_names[3] = {"ammo", "accuracy", "reload"};
  // The index q ties each control to its painted caption, so `q_names` must keep the order of
  // `names` above. For q = 1 this makes `accuracy_bar`, `accuracy_btn`, `accuracy_dolar2`,
  // `accuracy_dolar` and `sipka_accuracy`.
  for (int q = 0; q < 3; ++q) {
    const std::string n = q_names[q];
    const double x0 = kBodyX + 16 + q * 206;
    s.add_symbol(n + "_bar", "shop_bar_mc", 1, 1, at(x0 + 6, row_y + 74));
    s.add_symbol(n + "_btn", "shop_upgrade_btn", 1, 1, at(x0 + 154, row_y + 74));
    s.add(n + "_dolar2", text("$", 12, rgb24(col::price), true, 12, 16, 1), 1, 1,
          at(x0 + 136, row_y + 98));
    s.add(n + "_dolar", text("0", 12, rgb24(col::price), true, 60, 16, -1), 1, 1,
          at(x0 + 172, row_y + 98));
    s.add_symbol("sipka_" + n, "shop_sipka_mc", 1, 1, at(x0 + 154, row_y + 46));
  }
  s.script(1, quiet_texts);
  s.script(1, [](stage::Clip& c) {
    start_arrows(c, {{"sipka", 1}, {"sipka_ammo", 5}, {"sipka_accuracy", 10}, {"sipka_reload", 1}});
  });
}

void define_walls_page(stage::Library& lib) {
  auto& s = page(lib, "walls01_mc", 1, col::walls, "WALLS");
  // The space left by six cards is shared among five gaps: (640 - 16 - 600) / 5 = 4.8. A wider
  // card narrows the gaps, and the row still ends 8 inside the body.
  const double gap = (kBodyW - 16 - 6 * kWallCardW) / 5;
  for (int l = 1; l <= 6; ++l)
    s.add_symbol("l" + std::to_string(l), "shop_l" + std::to_string(l), 1, 1,
                 at(kBodyX + 8 + (l - 1) * (kWallCardW + gap), kBodyY + 8));
  // Defenders continue the `l` numbering after the six walls. Their rows start at y = 252, 308 and
  // 364, and the last ends at 416, just inside the body's edge at 420.
  for (int d = 7; d <= 9; ++d)
    s.add_symbol("l" + std::to_string(d), "shop_l" + std::to_string(d), 1, 1,
                 at(kBodyX + 8, kBodyY + kWallCardH + 14 + (d - 7) * (kDefenderRowH + 4)));
  s.script(1, [](stage::Clip& c) { start_arrows(c, {{"sipka", 5}}); });
}

void define_extras_page(stage::Library& lib) {
  auto& s = page(lib, "extras01_mc", 2, col::extras, "EXTRAS");
  // Four cards of 150 leave 24 for three gaps, 8 each.
  const double gap = (kBodyW - 16 - 4 * kExtraCardW) / 3;
  for (int e = 1; e <= 4; ++e)
    s.add_symbol("e" + std::to_string(e), "shop_e" + std::to_string(e), 1, 1,
                 at(kBodyX + 8 + (e - 1) * (kExtraCardW + gap), kBodyY + 8));
  const double y = kBodyY + kExtraCardH + 16;
  s.add_drawing("", drawing("shop/extras_hint", {kBodyX, y - 2, kBodyW, 70}, [y](cairo_t* cr) {
                  section_plate(cr, kBodyX + 8, y, kBodyW - 16, 56, "");
                  words(cr, "Each extra is used once: pick it on the bar at the top of the day,",
                        kBodyX + kBodyW / 2, y + 19, 9.5, pal::hud_light, false, 0, kBodyW - 40);
                  words(cr, "then tap the battlefield. What you do not use stays yours.",
                        kBodyX + kBodyW / 2, y + 36, 9.5, col::muted, false, 0, kBodyW - 40);
                }));
  s.script(1, [](stage::Clip& c) { start_arrows(c, {{"sipka", 10}}); });
}

void define_screen(stage::Library& lib) {
  // The weapons page refers to this button although it is defined only here, after that page:
  // symbols are tied together by name, so a renamed button must be renamed there too.
  labelled_button(lib, "shop_upgrade_btn", "UPGRADE", 76, 24);
  ButtonStyle green;
  green.fill = hex(0x5fb35a);
  green.text = hex(0x10240f);
  labelled_button(lib, "shop_repair_btn", "REPAIR", 104, 28, green);
  labelled_button(lib, "shop_play_btn", "PLAY  \u25b6", 150, 38, green);
  ButtonStyle outline;
  outline.fill = pal::hud_light;
  outline.outline_only = true;
  labelled_button(lib, "shop_menu_btn", "MENU", 92, 30, outline);
  labelled_button(lib, "shop_day_prev", "\u2039", 30, 26, outline);
  labelled_button(lib, "shop_day_next", "\u203a", 30, 26, outline);

  auto& s = lib.define("vyber_mc", 1);
  s.drawing = drawing("shop/backdrop", {0, 0, 800, 480}, backdrop);
  s.add("dolar", text("0", 24, rgb24(pal::hud_accent), true, 200, 32, -1), 1, 1, at(152, 28));
  s.add("lvl", text("DAY 1", 20, rgb24(pal::hud_light), true, 120, 28), 1, 1, at(400, 33));
  // The day chooser's arrows, either side of the day.
  s.add_symbol("lvl_prev", "shop_day_prev", 1, 1, at(330, 30));
  s.add_symbol("lvl_next", "shop_day_next", 1, 1, at(470, 30));
  s.add_symbol("main_menu_btn", "shop_menu_btn", 1, 1, at(738, 28));
  s.add_symbol("medic", "shop_medic_mc", 1, 1, at(75, 66));
  s.add_symbol("medic_btn", "shop_repair_btn", 1, 1, at(75, 392));
  // The pages already draw in screen coordinates, so they need no offset. All three overlap on one
  // body, and their separate tabs are what keeps each of them reachable.
  s.add_symbol("extras", "extras01_mc");
  s.add_symbol("walls", "walls01_mc");
  s.add_symbol("weapons", "weapons01_mc");
  s.add_symbol("playko", "shop_play_btn", 1, 1, at(708, 452));
  // The first visit with no money: how money is earned, over the footer's hint.
  stage::Key unseen = at(0, 0);
  // The advice starts hidden and is a named child, so showing it takes only a change of
  // visibility; it then covers both footer hints.
  unseen.visible = false;
  s.add_drawing("prva_rada",
                drawing("shop/first_visit", {140, 426, 484, 52},
                        [](cairo_t* cr) {
                          rounded_rect(cr, 144, 428, 476, 46, 10);
                          set(cr, hex(0x1a1d21));
                          cairo_fill_preserve(cr);
                          set(cr, pal::hud_accent, 0.9);
                          cairo_set_line_width(cr, 1.5);
                          cairo_stroke(cr);
                          words(cr, "NO MONEY YET: EVERY DAY YOU HOLD PAYS YOU, MORE EACH DAY.",
                                382, 443, 10.5, pal::hud_accent, true, 0, 460);
                          words(cr, "Play the day, win it, then spend the pay here.", 382, 460, 10,
                                pal::hud_light, false, 0, 460);
                        }),
                1, 1, unseen);
  s.script(1, quiet_texts);
}

}  // namespace

// Registers all the shop's symbols in one call, from the shared controls and cards up to the
// screen that holds the pages.
void define_shop(stage::Library& lib) {
  define_items(lib);
  define_upgrade_bar(lib);
  define_medic(lib);
  define_weapons_page(lib);
  define_walls_page(lib);
  define_extras_page(lib);
  define_screen(lib);
}

}  // namespace art
