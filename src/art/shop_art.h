#pragma once
// The shop screen's art: the catalogue as the artwork shows it, and the pieces the screen file
// and the item file share.
#include <cairo.h>

#include <string>

#include "art/hud_kit.h"
#include "stage/symbol.h"

namespace art::shop {

// One item of the catalogue: its instance name, its one-line name and effect, and its price
// (written into the item's price text, which is where the shop reads it from).
struct Entry {
  const char* item;
  const char* name;
  const char* effect;
  int price;
};

// Weapons w1..w5, sandbag levels l1..l6, defenders l7..l9, extras e1..e4, in that order.
extern const Entry kCatalogue[];
extern const int kCatalogueSize;
const Entry& entry(const std::string& item);

// Colours of the screen.
namespace col {
constexpr Rgb weapons = hex(0x46533a);
constexpr Rgb walls = hex(0x5a4b35);
constexpr Rgb extras = hex(0x533b3c);
constexpr Rgb card = hex(0x1b1f23);
constexpr Rgb muted = hex(0xb9b3a3);
constexpr Rgb price = hex(0xf2b134);
constexpr Rgb ok = hex(0x6cc35f);
}  // namespace col

// Paints a 0xRRGGBB number for text fields.
uint32_t rgb24(Rgb c);

// Frame-1 script: the text fields of the clip take no hits of their own, so that a press on a
// caption goes to the control under it.
void quiet_texts(stage::Clip& c);

// Symbols shared by the items and the screen (defined by define_items):
//   shop_buy_btn, shop_equip_mc (the select control), shop_card_pick_mc (the select control
//   of an extra), shop_ok_card, shop_lock_card, shop_lock_row, shop_slot_btn1..3,
//   shop_slot_ok1..3, shop_sipka_mc (a hint arrow with its inner `sipka`), and the items
//   shop_w1..shop_w5, shop_l1..shop_l9, shop_e1..shop_e4.
void define_items(stage::Library& lib);

// The item cards' sizes, for the screen's layout.
constexpr double kWeaponCardW = 120, kWeaponCardH = 180;
constexpr double kWallCardW = 100, kWallCardH = 142;
constexpr double kDefenderRowW = 624, kDefenderRowH = 52;
constexpr double kExtraCardW = 150, kExtraCardH = 236;

}  // namespace art::shop
