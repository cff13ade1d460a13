// The man's hands: the arms with what they hold, one timeline per hand. The front hand is
// near the viewer and holds the gun; the back hand supports it, or holds and throws grenades.
// Both hands keep the same frame numbers (the rules put the back hand on the front hand's
// frame), and their origin is the shoulder.
#include <optional>
#include <string>

#include "art/figures_internal.h"
#include "stage/clip.h"

namespace art::fig {

namespace {

enum class Held { none, long_gun, pistol, grenade };

struct HandFrame {
  P near_hand, far_hand;  // fist targets from the near shoulder (du)
  Held near_holds = Held::none;
  Place weapon, flash;  // the front hand's gun and its muzzle, when it has one
  bool grenade = false;
};

HandFrame gun_frame(P grip, double angle, bool pistol, P far_hand = {}) {
  HandFrame f;
  f.near_hand = grip;
  f.near_holds = pistol ? Held::pistol : Held::long_gun;
  P g = pistol ? gun::pistol_grip : gun::grip;
  P centre = grip - rot(g, angle);
  f.weapon = {centre.x, centre.y, angle};
  P m = centre + rot(pistol ? gun::pistol_muzzle : gun::muzzle, angle);
  f.flash = {m.x, m.y, angle};
  f.far_hand = pistol ? far_hand : centre + rot(gun::fore, angle);
  return f;
}

std::vector<HandFrame> hand_frames() {
  std::vector<HandFrame> out(hand::frames + 1);
  // rifle: aimed, and a recoil that kicks back and climbs
  const P rifle_grip{11, -1.5};
  const double rifle_angle = -2;
  out[hand::riffle] = gun_frame(rifle_grip, rifle_angle, false);
  const double kick[][2] = {{-2.4, -8}, {-1.6, -5}, {-0.8, -2.5}, {-0.3, -1}, {0, 0}};
  for (int i = 0; i < 5; ++i)
    out[hand::riffle_shot + i] =
        gun_frame(rifle_grip + P{kick[i][0], 0}, rifle_angle + kick[i][1], false);
  // pistol: one arm out, the other on the hip
  const P pistol_grip{20, -2}, hip{3.5, 21};
  out[hand::pistol] = gun_frame(pistol_grip, 0, true, hip);
  const double flip[][2] = {{-1.5, -16}, {-1, -10}, {-0.5, -5}, {-0.2, -2}, {0, 0}};
  for (int i = 0; i < 5; ++i)
    out[hand::pistol_shot + i] = gun_frame(pistol_grip + P{flip[i][0], 0}, flip[i][1], true, hip);
  // grenade: hold, wind up behind the head, throw, reach for the next one at the belt
  const P far_path[] = {{8, 11},  {5, 13},   {-2, 14},  {-9, 10}, {-14, 2}, {-14, -8}, {-8, -17},
                        {1, -22}, {10, -20}, {17, -13}, {22, -5}, {19, 2},  {14, 9},   {9, 15},
                        {5, 19},  {3, 21},   {3, 20},   {4, 18},  {6, 15},  {7, 12.5}, {8, 11}};
  const P near_path[] = {{13, 9},  {15, 6}, {18, 2}, {21, -3}, {22, -6}, {22, -7}, {20, -4},
                         {16, 2},  {12, 8}, {8, 13}, {5, 16},  {6, 15},  {8, 13},  {10, 11},
                         {12, 10}, {13, 9}, {13, 9}, {13, 9},  {13, 9},  {13, 9},  {13, 9}};
  for (int f = hand::granat; f <= hand::vybranie_last; ++f) {
    HandFrame h;
    h.near_hand = near_path[f - hand::granat];
    h.far_hand = far_path[f - hand::granat];
    h.grenade = f <= hand::hodenie_end || f >= hand::vybranie + 4;
    out[f] = h;
  }
  return out;
}

struct Arm {
  Place upper, fore;
};
Arm arm_to(P shoulder, P fist) {
  P e = bend(shoulder, fist, dim::upper_arm, dim::forearm, +1);
  P u = (shoulder + e) * 0.5, f = (e + fist) * 0.5;
  return {{u.x, u.y, aim(shoulder, e)}, {f.x, f.y, aim(e, fist)}};
}

void labels(stage::Symbol& s) {
  s.label(hand::riffle, "riffle");
  s.label(hand::riffle_shot, "riffle_shot");
  s.label(hand::pistol, "pistol");
  s.label(hand::pistol_shot, "pistol_shot");
  s.label(hand::granat, "granat");
  s.label(hand::hodenie, "hodenie");
  s.label(hand::hodenie_end, "hodenie_end");
  s.label(hand::vybranie, "granat_vybranie");
}

// A track whose child is keyed on every frame from `first` to `last`.
void keyed(stage::Symbol& s, const std::string& name, const std::string& sym, int first, int last,
           const std::function<stage::Key(int)>& key, std::optional<int> child_frame) {
  stage::Track& t = s.add_symbol(name, sym, first, last, key(first));
  t.keys.clear();
  for (int f = first; f <= last; ++f) {
    stage::Key k = key(f);
    k.frame = f;
    k.child_frame = child_frame;
    t.keys.push_back(k);
  }
}

// child_frame: decorative copies show that frame of every part; `weapons` false leaves the
// hands empty (a figure that carries its own gun).
void define_hand_pair(stage::Library& lib, const std::string& suffix,
                      std::optional<int> child_frame, bool weapons) {
  static const std::vector<HandFrame> frames = hand_frames();
  const int n = hand::frames;
  auto near_arm = [&](int f) { return arm_to({0, 0}, frames[f].near_hand); };
  auto far_arm = [&](int f) {
    P s{0, 0};
    return arm_to(s, frames[f].far_hand - dim::far_shoulder);
  };
  auto flash_key = [&](int f) {
    const Place& p = frames[f].flash;
    return key_at(f, p.x * kDu, p.y * kDu, p.rot, kDu, kDu);
  };

  // front hand
  stage::Symbol& fh = lib.define("fig_hand_f" + suffix, n);
  fh.starts_stopped = true;
  labels(fh);
  if (weapons) {
    keyed(
        fh, "zbran", "fig_zbran", hand::riffle, hand::riffle_last,
        [&](int f) { return part_key(f, frames[f].weapon); }, child_frame);
    keyed(
        fh, "zbran", "fig_pistol", hand::pistol, hand::pistol_last,
        [&](int f) { return part_key(f, frames[f].weapon); }, std::nullopt);
  }
  keyed(
      fh, "arm11", "fig_arm11", 1, n, [&](int f) { return part_key(f, near_arm(f).upper); },
      child_frame);
  keyed(
      fh, "arm12", "fig_arm12", 1, n, [&](int f) { return part_key(f, near_arm(f).fore); },
      child_frame);
  if (weapons) keyed(fh, "zablesk", "fig_zablesk", 1, hand::pistol_last, flash_key, std::nullopt);
  // The fuse timer starts afresh each time the hand comes back to holding a grenade.
  fh.add_symbol("casovac", "fig_casovac", hand::granat, hand::granat);
  fh.add_symbol("casovac", "fig_casovac", hand::hodenie, hand::vybranie_last);
  fh.add_symbol("", "fig_hand_driver", hand::vybranie, hand::vybranie_last);
  fh.script(hand::riffle_last, [](stage::Clip& c) { c.goto_and_stop(hand::riffle); });
  fh.script(hand::pistol_last, [](stage::Clip& c) { c.goto_and_stop(hand::pistol); });
  fh.script(hand::hodenie_end, [](stage::Clip& c) { c.stop(); });
  fh.script(hand::vybranie_last, [](stage::Clip& c) { c.goto_and_stop(hand::granat); });

  // back hand
  stage::Symbol& bh = lib.define("fig_hand_b" + suffix, n);
  bh.starts_stopped = true;
  labels(bh);
  keyed(
      bh, "arm21", "fig_arm21", 1, n, [&](int f) { return part_key(f, far_arm(f).upper); },
      child_frame);
  keyed(
      bh, "arm22", "fig_arm22", 1, n, [&](int f) { return part_key(f, far_arm(f).fore); },
      child_frame);
  auto grenade_key = [&](int f) {
    Place fa = far_arm(f).fore;
    P fist = frames[f].far_hand - dim::far_shoulder;
    P c = fist + rot({0, 2}, fa.rot);
    return part_key(f, {c.x, c.y, fa.rot + 90});
  };
  if (weapons) {
    keyed(bh, "zbran", "fig_granat", hand::granat, hand::hodenie_end, grenade_key, std::nullopt);
    keyed(bh, "zbran", "fig_granat", hand::vybranie + 4, hand::vybranie_last, grenade_key,
          std::nullopt);
  }

  for (const char* side : {"front", "back"}) {
    bool front = side[0] == 'f';
    stage::Symbol& holder = lib.define(std::string("fig_hand_") + side + suffix, 1);
    holder.starts_stopped = true;
    holder.add_symbol("hand", (front ? "fig_hand_f" : "fig_hand_b") + suffix, 1, 1);
  }
}

}  // namespace

Place rifle_place() {
  return hand_frames()[hand::riffle].weapon;
}

void define_hands(stage::Library& lib) {
  define_hand_pair(lib, "", std::nullopt, true);
  define_hand_pair(lib, "_decor", 2, true);
  define_hand_pair(lib, "_bare", 1, false);
}

}  // namespace art::fig
