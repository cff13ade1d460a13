#include "app/autoplay_pad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/screen_text.h"
#include "base/world_object.h"
#include "stage/clip.h"
#include "stage/focus.h"
#include "stage/text_field.h"

namespace app {

namespace {

constexpr double kDeadZone = 8000.0 / 32767;  // as the pad reads its stick
constexpr int kMaxSpread = 13;                // let go once the spread has grown this far
constexpr int kReactFrames = 8;               // the human kind: 300 ms to turn to a new enemy

using base::starts_with;

bool shown(const stage::ObjectPtr& o) {
  if (!o) return false;
  for (const stage::DisplayObject* p = o.get(); p; p = p->parent())
    if (!p->visible() || p->alpha() <= 0) return false;
  return true;
}

stage::ObjectPtr kid(const stage::ObjectPtr& o, const char* name) {
  return o ? o->child(name) : nullptr;
}

bool within(const stage::DisplayObject* o, const stage::DisplayObject* of) {
  for (; o; o = o->parent())
    if (o == of) return true;
  return false;
}

bool is_enemy(const stage::DisplayObject& o) {
  const std::string& tag = base::meno(&o);
  return starts_with(tag, "vojak") || starts_with(tag, "auto");
}

// Where to shoot: a soldier's head, a car's crew, or the middle of the picture.
stage::Point aim_point(const stage::DisplayObject& enemy) {
  if (starts_with(base::meno(&enemy), "vojak"))
    if (auto h = enemy.child("hlava")) return stage::focus_point(*h);
  if (auto c = enemy.child("ciel")) return stage::focus_point(*c);
  return stage::focus_point(enemy);
}

bool in_field(stage::Point p) {
  return p.x >= 4 && p.x <= 696 && p.y >= 162 && p.y <= 472;
}

int frame_of(const stage::ObjectPtr& o) {
  auto* c = stage::clip_of(o);
  return c ? c->current_frame() : 0;
}

// The stick's raw value (-1..1) that the pad reads as `v` past its dead zone.
double raw_of(double v) {
  if (std::abs(v) < 1e-3) return 0;
  const double r = kDeadZone + std::min(1.0, std::abs(v)) * (1 - kDeadZone);
  return v < 0 ? -r : r;
}

}  // namespace

void PadBot::tap(SDL_GameControllerButton b) {
  pad_.set_button(b, true);
  tapped_ = b;
}

void PadBot::release_all() {
  pad_.set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad_.set_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  if (firing_) pad_.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), firing_ = false;
}

void PadBot::step(stage::Stage& stage, const base::game_state* gs, const PadControl& control) {
  if (tapped_ >= 0) {
    pad_.set_button(SDL_GameControllerButton(tapped_), false);
    tapped_ = -1;
    return;  // a press and its release are two frames apart, as a thumb makes them
  }
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  auto scene = stage.child("scene_game");
  if (scene && day_scene_.lock() != scene) {
    day_scene_ = scene;
    decided_ = false;
    day_ = gs ? gs->levelka : day_ + 1;
    if (log) log("day " + std::to_string(day_) + " begins");
  }
  if (scene && control.aiming()) return day_step(stage, *scene);
  release_all();
  if (scene) {
    auto well_done = scene->child("well_done");
    const bool won = shown(well_done);
    auto re = scene->child("re");
    const bool lost = shown(re) && re->y() > -300;
    if ((won || lost) && !decided_) {
      decided_ = true;
      won ? ++won_ : ++lost_;
      if (log) log("day " + std::to_string(day_) + (won ? " won" : " lost"));
      cooldown_ = human_ ? 36 : 12;  // a look at the panel
      return;
    }
    if (won) menu_step(stage, kid(well_done, "well_done_nevid"), control);
    if (lost) menu_step(stage, kid(re, "restartuj_ma"), control);
    return;  // a pause panel the bot did not open: the day goes on when it closes
  }
  if (auto menu = stage.child("scene_level")) {
    auto shop = menu->child("vyber");
    const bool shop_open =
        shop && shown(shop) && std::abs(shop->x()) < 2 && std::abs(shop->y()) < 2;
    if (shop_open) return shop_step(stage, shop, control);
    shopped_ = false;
    menu_step(stage, menu->child("play_nev"), control);
  }
}

void PadBot::shop_step(stage::Stage& stage, const stage::ObjectPtr& shop,
                       const PadControl& control) {
  // One upgrade of the gun's magazine when the money is there, then play: enough to walk the
  // focus across the shop and back.
  auto weapons = shop->child("weapons");
  const int money = number_of(text_of(shop->child("dolar")), 0);
  const int price = number_of(text_of(kid(weapons, "ammo_dolar")), -1);
  if (!shopped_ && price > 0 && price <= money) {
    if (menu_step(stage, kid(weapons, "ammo_btn"), control)) shopped_ = true;
    return;
  }
  menu_step(stage, shop->child("playko"), control);
}

bool PadBot::menu_step(stage::Stage& stage, const stage::ObjectPtr& want,
                       const PadControl& control) {
  if (!shown(want)) return false;
  // The button the focus can rest on: `want` itself or a button inside it.
  stage::DisplayObject* target = nullptr;
  for (auto* b : stage::reachable_buttons(stage))
    if (within(b, want.get()) || within(want.get(), b)) target = b;
  if (!target) return false;  // not there yet (its panel still slides in)
  auto* focus = control.focus();
  if (focus == target && control.focus_shown()) {
    if (log) log("A on " + want->name());
    tap(SDL_CONTROLLER_BUTTON_A);
    cooldown_ = human_ ? 12 : 4;
    tries_ = 0;
    return true;
  }
  if (!focus || !control.focus_shown()) {
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press only shows the focus
    last_focus_ = nullptr;
    return false;
  }
  // Towards the target along its larger offset first; when a step did not move the focus,
  // along the other one.
  if (focus == last_focus_)
    ++tries_;
  else
    tries_ = 0;
  last_focus_ = focus;
  const stage::Point f = stage::focus_point(*focus), t = stage::focus_point(*target);
  const double dx = t.x - f.x, dy = t.y - f.y;
  bool across = std::abs(dx) > std::abs(dy);
  if (tries_ % 2 == 1) across = !across;
  if (tries_ >= 4) across = (tries_ / 2) % 2 == 0;
  SDL_GameControllerButton b;
  if (across)
    b = dx > 0 || (dx == 0 && tries_ % 4 < 2) ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                              : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  else
    b = dy > 0 || (dy == 0 && tries_ % 4 < 2) ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                              : SDL_CONTROLLER_BUTTON_DPAD_UP;
  tap(b);
  cooldown_ = human_ ? 4 : 1;
  return false;
}

void PadBot::day_step(stage::Stage& stage, const stage::DisplayObject& scene) {
  auto kurzor = scene.child("kurzor");
  if (!kurzor) return;
  auto stred = kurzor->find("mc.stred");
  const stage::Point a =
      stred ? stage::focus_point(*stred) : stage::Point{kurzor->x(), kurzor->y()};
  auto* naboje = stage::clip_of(scene.child("naboje"));
  const bool reloading = frame_of(scene.child("nabijanie_mc")) > 1;

  auto target = target_.lock();
  if (!target || target->parent() != &scene || !target->visible() ||
      !in_field(aim_point(*target))) {
    target = nullptr;
    double best = -1e9;
    for (const auto& c : scene.children()) {
      if (!c->visible() || !is_enemy(*c)) continue;
      const stage::Point p = aim_point(*c);
      if (!in_field(p)) continue;
      const double score = p.x - 0.05 * std::hypot(p.x - a.x, p.y - a.y);
      if (score > best) best = score, target = c;
    }
    target_ = target;
    if (target && human_) react_ = kReactFrames;
  }
  // A low magazine is reloaded between targets, or when nearly empty.
  if (naboje && !reloading) {
    const int left = naboje->current_frame();
    if ((left < 30 && !target) || left < 10) {
      release_all();
      tap(SDL_CONTROLLER_BUTTON_X);
      return;
    }
  }
  if (!target || react_-- > 0) {
    release_all();
    return;
  }
  const stage::Point t = aim_point(*target);
  const double dx = t.x - a.x, dy = t.y - a.y, d = std::hypot(dx, dy);
  // The stick pushed so that the cross-hair covers the distance in about a tenth of a second
  // (the pad's speed grows with the square of the push, 500 px/s at the most to begin with).
  const double m = d < 1 ? 0 : std::sqrt(std::min(1.0, d * 10 / 500));
  pad_.set_axis(SDL_CONTROLLER_AXIS_LEFTX, raw_of(d > 0 ? m * dx / d : 0));
  pad_.set_axis(SDL_CONTROLLER_AXIS_LEFTY, raw_of(d > 0 ? m * dy / d : 0));
  if (rest_ > 0) {
    --rest_;
    return;
  }
  auto* spread = kurzor->clip("mc");
  if (firing_ && spread && spread->current_frame() >= kMaxSpread) {
    pad_.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    firing_ = false;
    rest_ = 1;
    return;
  }
  const bool on_it = d < 30;
  if (on_it != firing_) {
    pad_.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, on_it ? 1 : 0);
    firing_ = on_it;
  }
}

}  // namespace app
