#include "combat/firing.h"

#include <algorithm>

#include "base/picture_names.h"
#include "combat/hits.h"
#include "stage/tween.h"
#include "world/shake.h"

using namespace base::picture_names;

namespace combat {

using base::game_state;
using base::scene_child;
using base::whole;

namespace {

// The gun picture: the `mc` of the gun group `puska`.
stage::ObjectPtr gun_picture(const game_state& gs) {
  auto puska = scene_child(gs, kPuskaName);
  return puska ? puska->child(kMcName) : nullptr;
}

const char* const kShotSound[4] = {"vystrel01_zvuk", "vystrel02_zvuk", "vystrel03_zvuk",
                                   "vystrel04_zvuk"};
const int32_t kBaseDamage[4] = {17, 20, 24, 30};
const int32_t kBlastDamage[5] = {30, 30, 40, 60, 100};

// Moves an object's y to `y` over `T` seconds, then back to 0 over `back` seconds after
// `delay` (from the start).
void dip(game_state& gs, const stage::ObjectPtr& o, double y, double first, double back,
         double delay) {
  if (!o) return;
  stage::Tweener& tw = gs.stage->tweens();
  tw.to(o, stage::TweenProperty::y, y, first,
        {0, stage::Ease::linear, [&gs, wo = std::weak_ptr(o), back, delay, first] {
           auto p = wo.lock();
           if (!p) return;
           stage::TweenOptions opt;
           opt.delay = delay - first > 0 ? delay - first : 0;
           gs.stage->tweens().to(p, stage::TweenProperty::y, 0, back, opt);
         }});
}

// Advance a clip's frame to its last over `seconds` after `delay`, from where it stands.
void run_frames(game_state& gs, stage::Clip* c, int to, double seconds, double delay = 0) {
  if (!c) return;
  stage::TweenOptions opt;
  opt.delay = delay;
  gs.stage->tweens().to(std::static_pointer_cast<stage::DisplayObject>(c->shared_from_this()),
                        stage::TweenProperty::frame, to, seconds, opt);
}

// The heavy weapon's reload: indicators from frame 2 to full over 2 s after 0.5 s, the ring
// likewise, the gun and the scope dipped for the blast.
void heavy_reload(game_state& gs) {
  auto* naboje = stage::clip_of(scene_child(gs, kNabojeName));
  auto* nabijanie = stage::clip_of(scene_child(gs, kNabijanieMcName));
  for (stage::Clip* c : {naboje, nabijanie}) {
    if (!c) continue;
    c->goto_and_stop(2);
    run_frames(gs, c, 100, 2, 0.5);
  }
  if (auto* mc = spread_clip(gs))
    if (auto* kruh = mc->clip(kKruhName)) {
      kruh->set_visible(true);
      kruh->goto_and_stop(1);
      run_frames(gs, kruh, kruh->total_frames(), 2, 0.5);
    }
  auto kurzor = scene_child(gs, kKurzorName);
  dip(gs, scene_child(gs, kPuskaName), 300, 0.2, 1, 2);
  if (kurzor) dip(gs, kurzor->child(kSniperName), 300, 0.2, 1, 2);
  gs.strielanie = false;
}

void recoil(game_state& gs) {
  auto gun = gun_picture(gs);
  if (!gun) return;
  const double rx = gun->props().num("zaloha_x", gun->x());
  const double ry = gun->props().num("zaloha_y", gun->y());
  const double dx = gs.random.real() * 10 - 5;
  const double dy = gs.random.real() * 30;
  gun->set_position(gun->x() + dx, gun->y() + dy);
  gs.stage->tweens().to(gun, {{stage::TweenProperty::x, rx}, {stage::TweenProperty::y, ry}}, 0.1);
}

}  // namespace

int32_t magazine_of(const game_state& gs, int weapon) {
  switch (weapon) {
    case 1:
      return gs.ammo_pocet1;
    case 2:
      return gs.ammo_pocet2;
    case 3:
      return gs.ammo_pocet3;
    case 4:
      return gs.ammo_pocet4;
    default:
      return 1;
  }
}

double reload_time(const game_state& gs, int weapon) {
  switch (weapon) {
    case 1:
      return 2.5 - gs.reload_pocet1 / 100.0;
    case 2:
      return 2 - gs.reload_pocet2 / 100.0;
    case 3:
      return 2 - gs.reload_pocet3 / 100.0;
    case 4:
      return 1.5 - gs.reload_pocet4 / 100.0;
    default:
      return 2;
  }
}

int32_t shot_damage(int weapon, int f, bool scope) {
  if (weapon < 1 || weapon > 4) return 0;
  int32_t d = whole(kBaseDamage[weapon - 1] - whole(1.5 * f) / 6.0);
  d = whole(d * 0.9);
  if (scope) d = whole(d * 1.2);
  return d;
}

int32_t shot_scatter(int f) {
  return f < 10 ? 10 : 10 + whole(1.5 * f);
}

double spread_rate(int32_t accuracy) {
  return std::clamp(1 - 0.5 * (accuracy - 30) / 70.0, 0.5, 1.0);
}

int32_t accuracy_of(const game_state& gs, int weapon) {
  switch (weapon) {
    case 1:
      return gs.accuracy_pocet1;
    case 2:
      return gs.accuracy_pocet2;
    case 3:
      return gs.accuracy_pocet3;
    case 4:
      return gs.accuracy_pocet4;
    case 5:
      return gs.accuracy_pocet5;
    default:
      return 0;
  }
}

void spread_step(game_state& gs) {
  auto* mc = spread_clip(gs);
  if (!mc) return;
  const int f = mc->current_frame();
  // The animation moved one frame on from the frame shown for the spread: the spread grows by
  // its rate instead. Any other frame (a press, a release, a reload) is taken as it is.
  if (mc->playing() && f == gs.rozptyl_snimka + 1) {
    gs.rozptyl = std::min<double>(gs.rozptyl + spread_rate(accuracy_of(gs, gs.weapon_akt)),
                                  mc->total_frames());
    const int shown = std::max(1, int(gs.rozptyl));
    // Held back a frame: its frame's own script (the first frame stops) must not stop it.
    if (shown != f) {
      mc->goto_and_stop(shown);
      mc->play();
    }
  } else if (f != gs.rozptyl_snimka) {
    gs.rozptyl = f;
  }
  gs.rozptyl_snimka = mc->current_frame();
}

stage::Clip* spread_clip(const game_state& gs) {
  auto kurzor = scene_child(gs, kKurzorName);
  return kurzor ? kurzor->clip(kMcName) : nullptr;
}

int spread_frame(const game_state& gs) {
  auto* mc = spread_clip(gs);
  return mc ? mc->current_frame() : 1;
}

bool reload_running(const game_state& gs) {
  auto* c = stage::clip_of(scene_child(gs, kNabijanieMcName));
  return c && c->current_frame() > 1;
}

bool extras_timer_running(const game_state& gs) {
  auto timer = scene_child(gs, kCasovacGranatName);
  auto* mc = timer ? timer->clip(kMcName) : nullptr;
  return mc && mc->current_frame() > 1;
}

void start_reload(game_state& gs, double T, bool from_empty) {
  auto* naboje = stage::clip_of(scene_child(gs, kNabojeName));
  auto* nabijanie = stage::clip_of(scene_child(gs, kNabijanieMcName));
  // 1. An empty magazine shows its empty frame first.
  if (from_empty && naboje) naboje->goto_and_stop(2);
  // 2. Both indicators fill over T.
  run_frames(gs, naboje, 100, T);
  run_frames(gs, nabijanie, 100, T);
  // 3. The reload ring.
  if (auto* mc = spread_clip(gs))
    if (auto* kruh = mc->clip(kKruhName)) {
      kruh->set_visible(true);
      kruh->goto_and_stop(1);
      run_frames(gs, kruh, kruh->total_frames(), T);
    }
  // 4. Gun and scope lowered and raised again.
  dip(gs, scene_child(gs, kPuskaName), 200, T / 4, T / 4, 0.75 * T);
  if (auto kurzor = scene_child(gs, kKurzorName))
    dip(gs, kurzor->child(kSniperName), 200, T / 4, T / 4, 0.75 * T);
}

void strielaj(game_state& gs, int kind) {
  const int weapon = gs.weapon_akt;
  // 1., 2., 3. Damage and scatter from the spread.
  if (weapon == 5) kind = 5;
  const int f = spread_frame(gs);
  const int32_t S = shot_scatter(f);
  auto kurzor = scene_child(gs, kKurzorName);
  auto sniper = kurzor ? kurzor->child(kSniperName) : nullptr;
  int32_t D = shot_damage(weapon, f, sniper && sniper->visible());
  // 4. Blasts have their own damage.
  if (kind > 0) D = kBlastDamage[(kind > 5 ? 5 : kind) - 1];
  // 5., 6. Cadence.
  if (gs.cas_strielania < 2) gs.cas_strielania = 2;
  const bool go =
      (kind == 0 && gs.cas_strielania % 2 == 0) || (kind > 0 && extras_timer_running(gs));
  if (!go) return;
  // 7. Magazine, recoil and sound.
  if (kind == 0 || kind == 5) {
    gs.ammo_pocet_akt -= 1;
    if (weapon == 5) gs.ammo_pocet_akt = 0;
    const int32_t P =
        gs.ammo_pocet > 0 ? whole(double(gs.ammo_pocet_akt) / gs.ammo_pocet * 100) : 0;
    if (P <= 0) {
      if (weapon >= 1 && weapon <= 4)
        start_reload(gs, reload_time(gs, weapon), true);
      else if (weapon == 5)
        heavy_reload(gs);
    } else if (auto* naboje = stage::clip_of(scene_child(gs, kNabojeName))) {
      naboje->goto_and_stop(P);
    }
    recoil(gs);
    world::zatras(gs, 2);
    if (gs.ammo_pocet_akt > 0 && weapon >= 1 && weapon <= 4)
      gs.sound->play(kShotSound[weapon - 1], gs.transform2);
  }
  // 8. What the shot hits.
  combat::strielaj_hit(gs, kind, D, S);
}

}  // namespace combat

namespace combat {

void reload_step(game_state& gs) {
  auto* mc = combat::spread_clip(gs);
  auto* nabijanie = gs.scene ? gs.scene->clip(kNabijanieMcName) : nullptr;
  // 1. No spread while the reload runs.
  if (nabijanie && nabijanie->current_frame() > 1 && mc) mc->goto_and_stop(1);
  // 2. The reload is done.
  if (nabijanie && nabijanie->current_frame() == nabijanie->total_frames()) {
    gs.ammo_pocet = combat::magazine_of(gs, gs.weapon_akt);
    gs.ammo_pocet_akt = gs.ammo_pocet;
    nabijanie->goto_and_stop(1);
    if (gs.strielanie && mc) mc->play();
  }
}

void trigger_step(game_state& gs) {
  combat::spread_step(gs);
  auto puska = scene_child(gs, kPuskaName);
  auto gun = puska ? puska->child(kMcName) : nullptr;
  auto zablesk = gun ? gun->child(kZableskName) : nullptr;
  const double py = gs.stage ? gs.stage->mouse_y() : 0;
  const bool reloading = combat::reload_running(gs);
  if (gs.weapon_akt >= 1 && gs.weapon_akt <= 4) {
    // 1. Guns fire while held; the muzzle fire flickers on every held frame.
    if (gs.strielanie && !reloading && py >= 150) {
      combat::strielaj(gs, 0);
      if (zablesk) {
        zablesk->set_visible(true);
        zablesk->set_alpha(0.3 + 0.3 * gs.random.real());
        const double sx = 1 + 0.3 * gs.random.real();
        const double sy = 1 + 0.3 * gs.random.real();
        zablesk->set_scale(sx, sy);
      }
    } else if (zablesk) {
      zablesk->set_visible(false);
    }
  } else if (gs.weapon_akt == 5) {
    // 2. The heavy weapon: one blast per tap.
    auto* z = zablesk ? zablesk->as_clip() : nullptr;
    if (z && z->current_frame() == 1 && gs.strielanie && !reloading && py > 150) {
      combat::strielaj(gs, 0);
      z->set_visible(true);
      z->goto_and_play(2);
    }
  }
}

}  // namespace combat
