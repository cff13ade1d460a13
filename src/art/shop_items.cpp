// The shop's items: one card per weapon, sandbag level and extra, one row per defender, each
// with its picture, its name and effect, its price and the controls the shop's rules drive
// (`buy`, `btn`, `zamok`, `dolar`, `dolar2`, `ok`, `kusy`, `buy1`..`buy3`, `ok1`..`ok3`).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/shop_art.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace art::shop {

using namespace hud;
using stage::place;

// Prices: with 500 + 140 x day paid per day won, the first wall and the first extras are
// within reach after day 1 and weapon 2 after day 2; a player who saves for them has every
// sandbag level by about day 11, a defender of the top level on all three posts by about day
// 22, the machine gun by about day 10 and the rocket launcher by about day 25 (around day 30
// for one who buys other things on the way).
const Entry kCatalogue[] = {
    {"w1", "SUBMACHINE GUN", "168 damage a second", 0},
    {"w2", "ASSAULT RIFLE", "204 damage a second", 1500},
    {"w3", "BATTLE RIFLE", "240 damage a second", 4000},
    {"w4", "MACHINE GUN", "312 damage a second", 9000},
    {"w5", "ROCKET LAUNCHER", "a blast of 100 per tap", 36000},
    {"l1", "SANDBAGS", "house takes 6% less", 400},
    {"l2", "SANDBAG BANK", "house takes 13% less", 900},
    {"l3", "SANDBAG WALL", "house takes 19% less", 1500},
    {"l4", "WIRED WALL", "house takes 25% less", 2300},
    {"l5", "HIGH WALL", "house takes 31% less", 3400},
    {"l6", "BUNKER WALL", "house takes 38% less", 5000},
    {"l7", "RIFLEMAN", "10 a shot \u00b7 house takes 44% less", 1800},
    {"l8", "MACHINE GUNNER", "20 a shot \u00b7 house takes 50% less", 4000},
    {"l9", "GUN NEST", "30 a shot \u00b7 house takes 56% less", 7500},
    {"e1", "HAND GRENADE", "one blast of 30 where you tap", 250},
    {"e2", "MINE", "one blast of 30 where you tap", 400},
    {"e3", "MORTAR", "one heavy blast of 40", 700},
    {"e4", "AIR STRIKE", "a barrage of blasts of 60", 1100},
};
// Taken from the array itself, so adding an entry needs no second edit; with the rows above it is
// 18.
const int kCatalogueSize = int(sizeof kCatalogue / sizeof kCatalogue[0]);

// Looks an item up by its instance name with a plain scan, which is enough for a table this small.
// The reference points into the static table and stays valid for the life of the program.
const Entry& entry(const std::string& item) {
  for (const Entry& e : kCatalogue)
    if (item == e.item) return e;
  // An unknown name throws instead of returning a blank entry, so a card without a catalogue row
  // stops the building of the library at once.
  throw std::out_of_range("no shop item " + item);
}

uint32_t rgb24(Rgb c) {
  // Channels are clamped to 0..1 first, so a shade brighter than 1 cannot spill into its
  // neighbour's bits. Rounding is to the nearest: 0.5 gives 127.5 and becomes 128, so (1, 0.5, 0)
  // packs to 0xFF8000.
  auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

void quiet_texts(stage::Clip& c) {
  // Only the clip's direct children are visited. A text inside a nested symbol, such as the lock's
  // `chyba`, is left to that symbol's own script.
  for (const auto& k : c.children())
    if (k->as_text()) k->set_interactive(false);
}

namespace {

stage::Key at(double x, double y, double s = 1) {
  return place(x, y, s, s);
}
// For controls that exist from the start but wait unseen: the child keeps its name and place, and
// showing it takes only a change of visibility.
stage::Key hidden_at(double x, double y) {
  stage::Key k = place(x, y);
  k.visible = false;
  return k;
}

// --- painters

void card_plate(cairo_t* cr, double w, double h, double pic_h) {
  // Paints shadow, plate, rim and showcase in that order, each over the last. The showcase is
  // inset by 5 and is `pic_h` high, the same box the locks' veils are given in define_items.
  rounded_rect(cr, 1.5, 3, w - 1, h - 1.5, 9);
  set(cr, pal::ink, 0.45);
  cairo_fill(cr);
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 9);
  fill_vgradient(cr, 0, shade(col::card, 1.35), h, col::card, 0.96);
  rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 9);
  set(cr, {1, 1, 1}, 0.1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The lit showcase behind the picture.
  rounded_rect(cr, 5, 5, w - 10, pic_h, 6);
  // The light is centred a little below the picture's middle and reaches 0.62 of the longer side:
  // on a weapon card, 120 wide with a 78 high picture, the radius is 74.4.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, pic_h * 0.55, 4, w / 2, pic_h * 0.55,
                                                   std::max(w, pic_h) * 0.62);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.44, 0.42);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.17, 0.19, 0.2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A thin divider under the showcase.
  cairo_rectangle(cr, 10, pic_h + 7.5, w - 20, 1);
  set(cr, {1, 1, 1}, 0.07);
  cairo_fill(cr);
}

// A gun fitted into a box (cx, cy, w, h), keeping its shape.
void fitted_gun(cairo_t* cr, int weapon, double cx, double cy, double w, double h) {
  // The gun is first recorded on a surface without bounds, because its painter takes no size. The
  // recording yields the extents of what was really inked, and can then be replayed at another
  // scale without blurring.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* r = cairo_create(rec);
  paint_gun(r, weapon);
  // Only the drawing context ends here; the recording lives on until it has been measured and
  // painted.
  cairo_destroy(r);
  double x0 = 0, y0 = 0, gw = 1, gh = 1;
  cairo_recording_surface_ink_extents(rec, &x0, &y0, &gw, &gh);
  // The tighter side decides, so the gun fits without being stretched. In the weapon card's box of
  // 102 x 52, ink of 204 x 52 gives min(0.5, 1) = 0.5. The floor of 1 keeps an empty recording
  // from dividing by zero.
  double s = std::min(w / std::max(gw, 1.0), h / std::max(gh, 1.0));
  cairo_save(cr);
  // A soft shadow on the showcase floor.
  ellipse(cr, cx, cy + gh * s / 2 + 3, gw * s * 0.42, 3);
  set(cr, pal::ink, 0.35);
  cairo_fill(cr);
  // Moves the middle of the ink, not the painter's own origin, onto (cx, cy), so guns drawn around
  // different origins all sit centred.
  cairo_translate(cr, cx - (x0 + gw / 2) * s, cy - (y0 + gh / 2) * s);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // Released only after the paint, and after the restore has put back the earlier source.
  cairo_surface_destroy(rec);
}

// The position is the pill's centre, and its corners follow its height: a height of 20 gives a
// radius of 6.
void pill(cairo_t* cr, double cx, double cy, double w, double h, Rgb fill, double alpha = 1) {
  rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3);
  set(cr, fill, alpha);
  cairo_fill(cr);
}

// --- shared controls

void define_controls(stage::Library& lib) {
  labelled_button(lib, "shop_buy_btn", "BUY", 80, 24);
  ButtonStyle outline;
  outline.fill = col::ok;
  outline.outline_only = true;
  labelled_button(lib, "shop_equip_btn", "EQUIP", 80, 24, outline);
  {
    // The button is wrapped in a clip of its own, as the extras' pick area is below, so a card's
    // `btn` is a clip with one button inside in both cases.
    auto& s = lib.define("shop_equip_mc", 1);
    s.add_symbol("", "shop_equip_btn");
  }
  {
    // An unseen press area of 136 x 96 around the origin. Placed at (75, 55) on an extra's card it
    // covers x 7 to 143 and y 7 to 103, just inside the showcase.
    invisible_button(lib, "shop_pick_btn", {-68, -48, 136, 96});
    auto& s = lib.define("shop_card_pick_mc", 1);
    s.add_symbol("", "shop_pick_btn");
  }
  // Button and mark of a post share the size 76 x 24, so either can stand in the same place on a
  // defender's row.
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string n = std::to_string(slot);
    labelled_button(lib, "shop_slot_btn" + n, "POST " + n, 76, 24);
    auto& s = lib.define("shop_slot_ok" + n, 1);
    // The post's number is copied into the painter, since `n` is gone by the time the drawing is
    // made.
    s.drawing = drawing("shop/slot_ok" + n, {-40, -14, 80, 28}, [n](cairo_t* cr) {
      rounded_rect(cr, -38, -12, 76, 24, 7);
      set(cr, col::ok, 0.22);
      cairo_fill_preserve(cr);
      set(cr, col::ok);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      words(cr, "\u2713 POST " + n, 0, 0.5, 10, col::ok, true, 0, 76);
    });
    s.script(1, on_pointer_off);
  }
  // A hint arrow: the holder keeps still and lets every press through; the inner arrow blinks.
  {
    auto& s = lib.define("shop_sipka_mc", 1);
    // The inner name must stay `sipka`: the pages look it up inside the holder to set the arrow's
    // starting frame.
    s.add_symbol("sipka", "sipka_mc", 1, 1, at(0, 0, 0.62));
    s.script(1, on_pointer_off);
  }
}

// The lock of an item: a veil over its picture and a plate where its buy button sits, whose
// text `chyba` the shop fills with what the item still needs ("NEED $1,360").
void define_lock(stage::Library& lib, const std::string& name, stage::Rect veil, double slot_x,
                 double slot_y, double slot_w) {
  auto& s = lib.define(name, 1);
  stage::Rect b{std::min(veil.x, slot_x - slot_w / 2) - 2, veil.y - 2, 0, 0};
  // The width runs to whichever reaches further right, veil or plate, plus a margin of 2 beyond
  // it. For a weapon the veil ends at 115 and the plate at 112, so b.w = 115 - 3 + 4 = 116 and the
  // bounds end at 119.
  b.w = std::max(veil.x + veil.w, slot_x + slot_w / 2) - b.x + 4;
  b.h = slot_y + 16 - b.y;
  s.drawing = drawing("shop/" + name, b, [=](cairo_t* cr) {
    rounded_rect(cr, veil.x, veil.y, veil.w, veil.h, 6);
    set(cr, hex(0x0d0f11), 0.58);
    cairo_fill(cr);
    rounded_rect(cr, slot_x - slot_w / 2, slot_y - 12, slot_w, 24, 7);
    set(cr, hex(0x0d0f11), 0.75);
    cairo_fill_preserve(cr);
    set(cr, {1, 1, 1}, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  // The field is 6 narrower than its plate, which keeps a long message off the plate's rounded
  // ends.
  s.add("chyba", text("LOCKED", 9.5, rgb24(col::muted), true, slot_w - 6, 18), 1, 1,
        at(slot_x, slot_y + 0.5));
  s.script(1, on_pointer_off);
}

// The selected mark of a card: a bright frame and an "IN USE" plate over its select control.
void define_ok(stage::Library& lib, const std::string& name, double w, double h, double slot_y) {
  auto& s = lib.define(name, 1);
  s.drawing = drawing("shop/" + name, {-2, -2, w + 4, h + 4}, [=](cairo_t* cr) {
    // The inset is half the line's width of 2.5, so the frame's outer edge falls exactly on the
    // card's edge.
    rounded_rect(cr, 1.25, 1.25, w - 2.5, h - 2.5, 9);
    set(cr, col::ok);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dark pill goes down first to cover the select control under it; the green outline and
    // words are then drawn on top. `slot_y` must therefore equal the height at which the card
    // places its `btn`.
    pill(cr, w / 2, slot_y, 80, 24, hex(0x24361f));
    rounded_rect(cr, w / 2 - 40, slot_y - 12, 80, 24, 7);
    set(cr, col::ok);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    words(cr, "\u2713 IN USE", w / 2, slot_y + 0.5, 10, col::ok, true, 0, 80);
  });
  s.script(1, on_pointer_off);
}

// Name, effect and price of a card, centred on x = cx.
void card_texts(stage::Symbol& s, const Entry& e, double cx, double name_y, double w,
                double price_y, bool price_shown = true) {
  s.add("", text(e.name, 10, rgb24(pal::hud_light), true, w - 8, 16), 1, 1, at(cx, name_y));
  s.add("", text(e.effect, 8, rgb24(col::muted), false, w - 6, 14), 1, 1, at(cx, name_y + 15));
  stage::Key sign = at(cx - 25, price_y), cost = at(cx + 13, price_y);
  // A price that is not shown is hidden, not left out, so `dolar` still exists and holds its
  // number for whoever reads the price from the card.
  sign.visible = cost.visible = price_shown;
  s.add("dolar2", text("$", 13, rgb24(col::price), true, 12, 18, 1), 1, 1, sign);
  s.add("dolar", text(std::to_string(e.price), 13, rgb24(col::price), true, 64, 18, -1), 1, 1,
        cost);
}

void define_weapon(stage::Library& lib, int w) {
  const Entry& e = entry("w" + std::to_string(w));
  // P is the height of the picture's showcase; the veil of `shop_lock_w` repeats the value 78 and
  // has to change with it.
  constexpr double W = kWeaponCardW, H = kWeaponCardH, P = 78;
  auto& s = lib.define("shop_w" + std::to_string(w), 1);
  s.drawing = drawing("shop/w" + std::to_string(w), {-2, -2, W + 6, H + 8}, [=](cairo_t* cr) {
    card_plate(cr, W, H, P);
    fitted_gun(cr, w, W / 2, P / 2 + 6, W - 18, P - 26);
    // The weapon's number, as on the day's weapon bar.
    ellipse(cr, 15, 15, 8, 8);
    set(cr, pal::hud_dark, 0.85);
    cairo_fill(cr);
    words(cr, std::to_string(w), 15, 15.5, 10, pal::hud_accent, true, 0, 16);
  });
  // The first weapon costs 0 and hides its price; the line "ALWAYS OWNED" takes the same place at
  // y = 134.
  card_texts(s, e, W / 2, 96, W, 134, w > 1);
  const double slot = 160;
  // Both branches create `zamok`, `buy` and `btn`, so the names are the same on every weapon card.
  // Only the opening state differs: weapon 1 starts unlocked with its select control showing, the
  // others start under their lock.
  if (w == 1) {
    s.add("", text("ALWAYS OWNED", 9, rgb24(col::muted), true, W - 10, 16), 1, 1, at(W / 2, 134));
    s.add_symbol("zamok", "shop_lock_w", 1, 1, hidden_at(0, 0));
    s.add_symbol("buy", "shop_buy_btn", 1, 1, hidden_at(W / 2, slot));
    s.add_symbol("btn", "shop_equip_mc", 1, 1, at(W / 2, slot));
  } else {
    s.add_symbol("zamok", "shop_lock_w", 1, 1, at(0, 0));
    s.add_symbol("buy", "shop_buy_btn", 1, 1, hidden_at(W / 2, slot));
    s.add_symbol("btn", "shop_equip_mc", 1, 1, hidden_at(W / 2, slot));
  }
  // Added after `btn`, so that the "IN USE" plate lies over the select control when it is shown.
  s.add_symbol("ok", "shop_ok_w", 1, 1, hidden_at(0, 0));
  s.script(1, quiet_texts);
}

void define_wall(stage::Library& lib, int l) {
  const Entry& e = entry("l" + std::to_string(l));
  constexpr double W = kWallCardW, H = kWallCardH, P = 60;
  auto& s = lib.define("shop_l" + std::to_string(l), 1);
  s.drawing = drawing("shop/l" + std::to_string(l), {-2, -2, W + 6, H + 8}, [=](cairo_t* cr) {
    card_plate(cr, W, H, P);
    // The ground the wall stands on.
    ellipse(cr, W / 2, P - 2, W * 0.4, 4);
    set(cr, hex(0x5e4a33), 0.9);
    cairo_fill(cr);
    // One dot per level, 6.5 apart from x = 14: level 3 has dots at 14, 20.5 and 27.
    for (int i = 0; i < l; ++i) {
      ellipse(cr, 14 + i * 6.5, 12, 2.2, 2.2);
      set(cr, pal::hud_accent);
      cairo_fill(cr);
    }
  });
  // The wall as the day shows it at this level.
  stage::Key pic = at(W / 2, P - 1, 0.78);
  // The wall's picture is one frame ahead of its level: level 1 shows frame 2 and level 6 shows
  // frame 7.
  pic.child_frame = l + 1;
  s.add_symbol("", "vreca_mc", 1, 1, pic);
  card_texts(s, e, W / 2, 74, W, 108);
  const double slot = 128;
  s.add_symbol("zamok", "shop_lock_l", 1, 1, at(0, 0));
  s.add_symbol("buy", "shop_buy_btn", 1, 1, hidden_at(W / 2, slot));
  s.add_symbol("btn", "shop_equip_mc", 1, 1, hidden_at(W / 2, slot));
  s.add_symbol("ok", "shop_ok_l", 1, 1, hidden_at(0, 0));
  s.script(1, quiet_texts);
}

// Takes the catalogue numbers 7 to 9, and d - 6 turns them into the rank 1 to 3 used for the
// chevrons and the picture's frame. Unlike a card, a row has three posts, each with its own button
// and mark, and one price that applies to each post.
void define_defender(stage::Library& lib, int d) {
  const Entry& e = entry("l" + std::to_string(d));
  constexpr double W = kDefenderRowW, H = kDefenderRowH;
  auto& s = lib.define("shop_l" + std::to_string(d), 1);
  s.drawing = drawing("shop/l" + std::to_string(d), {-2, -2, W + 6, H + 8}, [=](cairo_t* cr) {
    rounded_rect(cr, 1.5, 3, W - 1, H - 1.5, 9);
    set(cr, pal::ink, 0.45);
    cairo_fill(cr);
    rounded_rect(cr, 0.5, 0.5, W - 1, H - 1, 9);
    fill_vgradient(cr, 0, shade(col::card, 1.35), H, col::card, 0.96);
    rounded_rect(cr, 5, 5, 82, H - 10, 6);
    fill_vgradient(cr, 5, hex(0x545a55), H - 5, hex(0x2b3032));
    // Rank chevrons: one to three.
    for (int i = 0; i < d - 6; ++i) {
      double y = 12 + i * 5;
      poly(cr, {{10, y}, {15, y + 3.5}, {20, y}}, false);
      set(cr, pal::hud_accent);
      cairo_set_line_width(cr, 1.8);
      cairo_stroke(cr);
    }
  });
  // The figure's origin is set 6 above the row's lower edge, and the third rank is drawn slightly
  // smaller than the other two.
  stage::Key pic = at(48, H - 6, d == 9 ? 0.52 : 0.55);
  pic.child_frame = d - 6;
  s.add_symbol("pic", "obrana_slot_mc", 1, 1, pic);
  s.add("", text(e.name, 11, rgb24(pal::hud_light), true, 180, 16, -1), 1, 1, at(190, 17));
  s.add("", text(e.effect, 8.5, rgb24(col::muted), false, 180, 14, -1), 1, 1, at(190, 34));
  s.add("", text("$", 13, rgb24(col::price), true, 12, 18, 1), 1, 1, at(291, H / 2));
  s.add("dolar", text(std::to_string(e.price), 13, rgb24(col::price), true, 64, 18, -1), 1, 1,
        at(329, H / 2));
  s.add("", text("EACH POST", 7.5, rgb24(col::muted), true, 64, 12, -1), 1, 1, at(329, H / 2 + 14));
  // One lock serves the whole row: its plate, centred at 486 and 248 wide, spans x 362 to 610,
  // exactly the three post buttons with their gaps of 10.
  s.add_symbol("zamok", "shop_lock_row", 1, 1, at(0, 0));
  // Posts stand at x = 400, 486 and 572. Mark and button of a post share one place and both start
  // hidden, so the two should not be shown together.
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string n = std::to_string(slot);
    const double x = 400 + (slot - 1) * 86;
    s.add_symbol("ok" + n, "shop_slot_ok" + n, 1, 1, hidden_at(x, H / 2));
  }
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string n = std::to_string(slot);
    const double x = 400 + (slot - 1) * 86;
    s.add_symbol("buy" + n, "shop_slot_btn" + n, 1, 1, hidden_at(x, H / 2));
  }
  s.script(1, quiet_texts);
  // The defender stands still in the shop.
  s.script(1, [](stage::Clip& c) {
    // The inner clip is stopped, not the holder, because the movement belongs to `mc`; either one
    // missing is passed over.
    if (stage::Clip* p = c.clip("pic"))
      if (stage::Clip* man = p->clip("mc")) man->stop();
  });
}

// An extra is bought by the piece, so its card has a stock count, `kusy`, where weapons and walls
// have an `ok` mark. Pressing the picture selects it through the unseen pick area.
void define_extra(stage::Library& lib, int x) {
  const Entry& e = entry("e" + std::to_string(x));
  constexpr double W = kExtraCardW, H = kExtraCardH, P = 100;
  auto& s = lib.define("shop_e" + std::to_string(x), 1);
  s.drawing = drawing("shop/e" + std::to_string(x), {-2, -2, W + 6, H + 8}, [=](cairo_t* cr) {
    card_plate(cr, W, H, P);
    ellipse(cr, W / 2, P - 10, 34, 4);
    set(cr, pal::ink, 0.35);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, W / 2, P / 2 + 2);
    cairo_scale(cr, 1.75, 1.75);
    paint_extra_icon(cr, x);
    cairo_restore(cr);
    // The stock plate.
    pill(cr, W / 2, 164, 104, 20, hex(0x0d0f11), 0.6);
    words(cr, "IN STOCK", W / 2 - 14, 164.5, 8.5, col::muted, true, 0, 70);
  });
  s.add_symbol("btn", "shop_card_pick_mc", 1, 1, at(W / 2, P / 2 + 5));
  card_texts(s, e, W / 2, 120, W, 188);
  // Only the number is a live field; the words "IN STOCK" are part of the painted card, and this
  // position continues their line.
  s.add("kusy", text("0", 12, rgb24(pal::hud_light), true, 30, 18, -1), 1, 1, at(W / 2 + 38, 164));
  const double slot = 214;
  s.add_symbol("zamok", "shop_lock_e", 1, 1, at(0, 0));
  s.add_symbol("buy", "shop_buy_btn", 1, 1, hidden_at(W / 2, slot));
  s.script(1, quiet_texts);
}

}  // namespace

void define_items(stage::Library& lib) {
  define_controls(lib);
  // The veil repeats the showcase of card_plate, and the last three numbers are the plate's centre
  // and width. The heights 160, 128 and 214 must match `slot` in define_weapon, define_wall and
  // define_extra.
  define_lock(lib, "shop_lock_w", {5, 5, kWeaponCardW - 10, 78}, kWeaponCardW / 2, 160, 104);
  define_lock(lib, "shop_lock_l", {5, 5, kWallCardW - 10, 60}, kWallCardW / 2, 128, 92);
  define_lock(lib, "shop_lock_e", {5, 5, kExtraCardW - 10, 100}, kExtraCardW / 2, 214, 120);
  define_lock(lib, "shop_lock_row", {5, 5, 82, kDefenderRowH - 10}, 486, kDefenderRowH / 2, 248);
  define_ok(lib, "shop_ok_w", kWeaponCardW, kWeaponCardH, 160);
  define_ok(lib, "shop_ok_l", kWallCardW, kWallCardH, 128);
  // The loops cover all 18 catalogue entries. A number beyond them would make entry() throw, so a
  // new item needs its row in the table before its loop is extended.
  for (int w = 1; w <= 5; ++w) define_weapon(lib, w);
  for (int l = 1; l <= 6; ++l) define_wall(lib, l);
  for (int d = 7; d <= 9; ++d) define_defender(lib, d);
  for (int x = 1; x <= 4; ++x) define_extra(lib, x);
}

}  // namespace art::shop
