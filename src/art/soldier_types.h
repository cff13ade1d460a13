#pragma once
// The soldier types, one row each: what the rules know of a type (its endurance, gait, stance
// at the stop line, weapon and grenade) and how the figure art dresses it. The figure's parts
// have one frame per row, so a new type is a new row here and nothing else.
#include <array>
#include <cstdint>

namespace art {

enum class Gait { walk, run };
// What a man does when he halts at the stop line: stands, ducks (and drops from a run to a
// walk on the approach) or crouches low (from a crouching run on the approach).
enum class Stance { stand, duck, crouch };
// The weapon in the front hand; a grenadier holds his grenade there instead.
enum class Weapon { rifle, pistol, grenade };
// The grenade a grenadier throws: none, the round one (granat01) or the stick (granat02).
enum class Grenade { none, round, stick };

// The look: uniform colours (0xRRGGBB) and the pieces of kit the figure art draws.
enum class Headgear { helmet, field_cap, beret, netted_helmet, bush_hat, peaked_cap, hood };
enum class ChestKit {
  shoulder_strap,     // and belt pouches
  magazine_pouches,   // on the chest
  chest_rig,          //
  ammunition_belt,    // across the chest
  grenade_bandolier,  //
  cross_strap,        //
  stick_grenades,     // two in the belt
};
// The cut of the uniform: plain field dress, camouflage (with knee pads), an officer's coat
// (gold trim, tall boots) or quilted winter dress (parka, fur trim).
enum class Cut { field, camouflage, officer, winter };
enum class Pack { none, blanket_roll, large };

struct SoldierLook {
  uint32_t cloth, trousers, gear, boots;
  uint32_t glove;  // 0: bare hands
  uint32_t hat;
  Headgear headgear;
  ChestKit chest;
  Cut cut;
  Pack pack;
  bool cargo_pockets, puttees, unit_patch;
};

struct SoldierType {
  int vydrz;  // endurance: a shot's damage counts vydrz / 100 times less
  Gait gait;
  Stance stance;
  Weapon weapon;
  int gun_frame;  // the frame of the front hand's `zbran` (a long gun's kind, 1 for the pistol)
  Grenade grenade;
  SoldierLook look;
};

inline constexpr std::array<SoldierType, 7> kSoldierTypes = {{
    // 1: rifleman in olive field dress, puttees and a blanket roll
    {100,
     Gait::run,
     Stance::stand,
     Weapon::rifle,
     1,
     Grenade::none,
     {0x5d6b3a, 0x535f35, 0xb19e6c, 0x3b2b20, 0, 0x4b5632, Headgear::helmet,
      ChestKit::shoulder_strap, Cut::field, Pack::blanket_roll, true, true, false}},
    // 2: scout in a field cap; ducks at the line
    {120,
     Gait::run,
     Stance::duck,
     Weapon::rifle,
     2,
     Grenade::none,
     {0x86694a, 0x735a40, 0x3e3226, 0x33261b, 0, 0x75593d, Headgear::field_cap,
      ChestKit::magazine_pouches, Cut::field, Pack::none, false, false, false}},
    // 3: paratrooper in grey-blue with a red beret and a unit patch
    {150,
     Gait::run,
     Stance::stand,
     Weapon::rifle,
     3,
     Grenade::none,
     {0x5f6f80, 0x525e6b, 0x2d3035, 0x222428, 0, 0xa3262b, Headgear::beret, ChestKit::chest_rig,
      Cut::field, Pack::none, true, false, true}},
    // 4: machine gunner in camouflage with a netted helmet; walks, crouches at the line
    {200,
     Gait::walk,
     Stance::crouch,
     Weapon::rifle,
     4,
     Grenade::none,
     {0x4a5a34, 0x43512f, 0x6b5a3a, 0x2e2a22, 0x3a3a30, 0x3d4a2c, Headgear::netted_helmet,
      ChestKit::ammunition_belt, Cut::camouflage, Pack::large, true, false, false}},
    // 5: grenadier in desert dress and a bush hat; walks and throws round grenades
    {200,
     Gait::walk,
     Stance::stand,
     Weapon::grenade,
     1,
     Grenade::round,
     {0xc4ab78, 0xb39b69, 0x7a6a45, 0x6b5238, 0, 0xb39a66, Headgear::bush_hat,
      ChestKit::grenade_bandolier, Cut::field, Pack::none, true, false, false}},
    // 6: navy officer with a pistol
    {320,
     Gait::run,
     Stance::stand,
     Weapon::pistol,
     1,
     Grenade::none,
     {0x2f3a4f, 0x283247, 0x5a3a22, 0x15161a, 0x1a1a1e, 0x2a3447, Headgear::peaked_cap,
      ChestKit::cross_strap, Cut::officer, Pack::none, false, false, false}},
    // 7: winter grenadier in a hooded parka; throws stick grenades, crouches at the line
    {320,
     Gait::run,
     Stance::crouch,
     Weapon::grenade,
     1,
     Grenade::stick,
     {0xdfe3e6, 0xc9ced2, 0x5d646a, 0x50565c, 0x8a9298, 0xe8ecee, Headgear::hood,
      ChestKit::stick_grenades, Cut::winter, Pack::none, false, false, false}},
}};

inline constexpr int kSoldierTypeCount = int(kSoldierTypes.size());

// The row of type t (counted from 1), or null for a type the table lacks.
constexpr const SoldierType* find_soldier_type(int t) {
  return t >= 1 && t <= kSoldierTypeCount ? &kSoldierTypes[size_t(t - 1)] : nullptr;
}

}  // namespace art
