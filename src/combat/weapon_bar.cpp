/*
 * Sets up the in-day HUD and answers the pointer on its two button bars. nakresli stacks the
 * scene's pictures by moving named ones to the top in turn, places both bars and hides the gun;
 * the handlers then change game_state and the clips together. A clip's frame carries the choice, 2
 * for chosen and 1 for not, and zbrane_odznac reads it back before dimming. An armed extra is held
 * in strielanie_granatu, beside weapon_akt rather than in its place.
 */
#include "combat/weapon_bar.h"

#include <cstdlib>

#include "combat/aim.h"
#include "combat/defenders.h"
#include "combat/firing.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace combat {

using base::game_state;
using base::scene_child;

namespace {

// Repeated calls build the depth order: the last name moved stands in front. A name the scene
// lacks is skipped.
void to_top(game_state& gs, const char* name) {
  if (auto c = scene_child(gs, name))
    gs.scene->set_child_index(c.get(), gs.scene->num_children() - 1);
}

std::string text_of(const stage::ObjectPtr& o) {
  return o && o->as_text() ? o->as_text()->text() : std::string();
}

// The digit that ends a bar clip's name ("w3" -> 3).
int digit_of(const std::string& name) {
  // The one-letter prefix is skipped; a name with no digits after it gives 0.
  return name.size() >= 2 ? std::atoi(name.c_str() + 1) : 0;
}

// The chosen look: frame 2, brightness back to normal, fully opaque.
void choose(game_state& gs, stage::DisplayObject* clip) {
  if (auto* c = clip->as_clip()) c->goto_and_stop(2);
  gs.stage->tweens().to(clip->shared_from_this(), stage::TweenProperty::brightness, 1, 0.6);
  // A fade begun by zbrane_odznac would go on pulling alpha towards 0.5, so it is ended before
  // alpha is set.
  gs.stage->tweens().kill_of(clip, stage::TweenProperty::alpha);
  clip->set_alpha(1);
}

// Gaps in the numbering are skipped. Brightness is left alone, so a tween on it can still finish.
void unchoose_all(game_state& gs, const stage::ObjectPtr& bar, const char* prefix, int n) {
  if (!bar) return;
  for (int k = 1; k <= n; ++k)
    if (auto b = bar->child(prefix + std::to_string(k))) {
      if (auto* c = b->as_clip()) c->goto_and_stop(1);
      gs.stage->tweens().kill_of(b.get(), stage::TweenProperty::alpha);
      b->set_alpha(0.6);
    }
}

}  // namespace

void unchoose_extras(game_state& gs) {
  combat::unchoose_all(gs, scene_child(gs, "granaty"), "e", 4);
}

// strtod stops at the first character that cannot belong to a number, so "3x" reads as 3 and an
// empty text as 0.
int32_t count_of(const std::string& text) {
  return base::whole(std::strtod(text.c_str(), nullptr));
}

void lay_out_weapon_bar(game_state& gs) {
  auto zbrane = scene_child(gs, "zbrane");
  if (!zbrane) return;
  auto w5 = zbrane->child("w5");
  const double step = 0.9 * (w5 ? w5->width() : 0);
  double p = 100;
  // The order must match the loop below, where index i stands for clip 5 - i: w5 first, w2 last.
  const bool owned[4] = {gs.w5_kupene, gs.w4_kupene, gs.w3_kupene, gs.w2_kupene};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    // A weapon not owned takes no slot. With w5 100 wide and only w5 and w3 owned, the step is 90:
    // they land at 100 and 190, and w1 follows at 280.
    if (!owned[i]) continue;
    if (auto b = zbrane->child("w" + std::to_string(5 - i))) b->set_x(p);
    p += step;
    any = true;
  }
  // With no other weapon owned, w1 keeps the x it already has.
  if (any)
    if (auto w1 = zbrane->child("w1")) w1->set_x(p);
  // The current weapon gets the chosen frame and alpha at once, without the brightness tween that
  // choose starts.
  if (auto* cur = stage::clip_of(zbrane->child("w" + std::to_string(gs.weapon_akt)))) {
    cur->goto_and_stop(2);
    cur->set_alpha(1);
  }
}

void lay_out_extras_bar(game_state& gs) {
  auto granaty = scene_child(gs, "granaty");
  if (!granaty) return;
  auto e1 = granaty->child("e1");
  const double step = 0.9 * (e1 ? e1->width() : 0);
  double p = 160;
  const int32_t stock[4] = {gs.e1_kupene, gs.e2_kupene, gs.e3_kupene, gs.e4_kupene};
  for (int k = 1; k <= 4; ++k) {
    // With e1 100 wide and only e2 and e4 in stock, they stand at 160 and 250.
    if (stock[k - 1] <= 0) continue;
    auto b = granaty->child("e" + std::to_string(k));
    if (!b) continue;
    b->set_x(p);
    p += step;
    if (auto kusy = b->child("kusy"); kusy && kusy->as_text())
      kusy->as_text()->set_text(std::to_string(stock[k - 1]));
  }
}

}  // namespace combat

namespace combat {

// The order of the steps sets the depths: a later to_top covers the earlier ones, so moving a name
// between the lists changes what hides it.
void nakresli(game_state& gs) {
  if (!gs.scene) return;
  // 1. The hand and the low-health overlay above the world.
  combat::to_top(gs, "ruka");
  combat::to_top(gs, "blood");
  // 2. The house's health.
  if (auto bar = scene_child(gs, "zdravie_bar"))
    if (auto maska = bar->child("maska")) maska->set_scale_x(gs.zdravie / 1000.0);
  // 3. Both bars above them.
  combat::to_top(gs, "zbrane");
  combat::to_top(gs, "granaty");
  // 4., 5. The weapon bar; 6. the extras bar.
  combat::lay_out_weapon_bar(gs);
  combat::lay_out_extras_bar(gs);
  // 7. The walls and defenders the house owns.
  show_walls_and_defenders(gs);
  // 8. Depths; the gun waits for the first aim.
  for (const char* name : {"casovac_granat", "naboje", "zdravie_bar"}) combat::to_top(gs, name);
  // Only the inner `mc` is hidden, not `puska` itself; zbrane_vyber makes it visible again.
  if (auto puska = scene_child(gs, "puska"))
    if (auto gun = puska->child("mc")) gun->set_visible(false);
  for (const char* name :
       {"puska", "kurzor", "rest1", "menu1", "text_level", "text_time", "text_bonus", "efekty5",
        "hudba5", "efekty5_nev", "hudba5_nev", "otazka", "logo", "tien", "day", "kkk"})
    combat::to_top(gs, name);
  // 9. The restart button and the day's title.
  if (auto rest1 = scene_child(gs, "rest1")) rest1->set_visible(true);
  if (auto t = scene_child(gs, "text_level"); t && t->as_text())
    t->as_text()->set_text("DAY " + std::to_string(gs.levelka));
}

void zbrane_vyber(game_state& gs, stage::Event& e) {
  // 1. The gun shows again and the magazine indicator is full.
  if (auto puska = scene_child(gs, "puska"))
    if (auto gun = puska->child("mc")) {
      gun->set_visible(true);
      gun->props().set("prva_viditelnost", false);
    }
  if (auto* naboje = stage::clip_of(scene_child(gs, "naboje"))) naboje->goto_and_stop(100);
  // 2. The magazine is refilled, with the size of the weapon current until now.
  gs.ammo_pocet = combat::magazine_of(gs, gs.weapon_akt);
  gs.ammo_pocet_akt = gs.ammo_pocet;
  // 3. The choice itself.
  if (!e.target || e.target->name() != "btn" || !e.current_target) return;
  stage::DisplayObject* clip = e.current_target;
  const std::string& name = clip->name();
  const int n = combat::digit_of(name);
  if (name.rfind("w", 0) == 0) {
    // Picking a weapon disarms the extra, so the extras bar loses its highlight as well.
    gs.strielanie_granatu = 0;
    combat::unchoose_all(gs, scene_child(gs, "zbrane"), "w", 5);
    combat::unchoose_extras(gs);
    gs.weapon_akt = n;
    if (auto* c = stage::clip_of(scene_child(gs, "puska"))) c->goto_and_stop(n);
    if (auto* c = stage::clip_of(scene_child(gs, "kurzor"))) c->goto_and_stop(n);
    combat::choose(gs, clip);
  } else if (name.rfind("e", 0) == 0 &&
             combat::count_of(combat::text_of(clip->child("kusy"))) > 0) {
    // The weapon bar and weapon_akt stay as they are while an extra is armed. An extra whose count
    // reads 0 does not get here.
    combat::unchoose_all(gs, scene_child(gs, "granaty"), "e", 4);
    combat::choose(gs, clip);
    gs.extra_akt = n;
    gs.strielanie_granatu = gs.extra_akt;
    if (auto* c = stage::clip_of(scene_child(gs, "casovac_granat"))) c->goto_and_stop(n);
    if (auto kurzor = scene_child(gs, "kurzor"))
      if (auto* c = kurzor->clip("kurzor2")) c->goto_and_stop(n);
  }
  // 4. The gun shown (or changed) above is posed towards the cross-hair.
  combat::pose_gun(gs);
}

void zbrane_vyznac(game_state& gs, stage::Event& e) {
  if (!e.target || e.target->name() != "btn" || !e.current_target) return;
  stage::DisplayObject* clip = e.current_target;
  // A tween from zbrane_odznac may still be running and would pull the brightness back to 1.
  gs.stage->tweens().kill_of(clip, stage::TweenProperty::brightness);
  clip->set_brightness(1.6);
  // Weapons are spaced at nine tenths of w5's width and can overlap, so the one under the pointer
  // is raised above its neighbours.
  if (clip->name().rfind("w", 0) == 0 && clip->parent())
    clip->parent()->set_child_index(clip, clip->parent()->num_children() - 1);
}

void zbrane_odznac(game_state& gs, stage::Event& e) {
  if (!e.target || e.target->name() != "btn" || !e.current_target) return;
  stage::DisplayObject* clip = e.current_target;
  auto self = clip->shared_from_this();
  gs.stage->tweens().to(self, stage::TweenProperty::brightness, 1, 0.6);
  // Frame 1 means not chosen; a chosen clip is on frame 2 and keeps its full alpha.
  if (auto* c = clip->as_clip(); c && c->current_frame() == 1)
    gs.stage->tweens().to(self, stage::TweenProperty::alpha, 0.5, 1);
}

}  // namespace combat
