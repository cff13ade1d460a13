#include "app/gamepad_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/focus_ring.h"
#include "combat/aim.h"
#include "stage/clip.h"
#include "stage/focus.h"
#include "stage/text_field.h"

namespace app {

using platform::PadButton;

namespace {

constexpr int kKeyR = 82;
constexpr double kFirstRepeat = 0.35, kRepeat = 0.14;  // a held stick steps the focus again
constexpr double kStickStep = 0.6;                     // how far out the stick steps the focus
// Where the cross-hair may go: the field below the HUD band, as a finger may drag it.
constexpr double kAimLeft = 0, kAimRight = 700, kAimBottom = 480;

bool within(const stage::DisplayObject* o, const stage::DisplayObject* of) {
  for (; o; o = o->parent())
    if (o == of) return true;
  return false;
}

bool on_screen(const stage::DisplayObject& o) {
  if (!o.visible()) return false;
  const stage::Point p = stage::focus_point(o);
  return p.x >= 0 && p.x <= stage::Stage::kWidth && p.y >= 0 && p.y <= stage::Stage::kHeight;
}

int frame_of(const stage::ObjectPtr& o) {
  auto* c = stage::clip_of(o);
  return c ? c->current_frame() : 0;
}

}  // namespace

PadControl::~PadControl() {
  if (ring_) ring_->remove_from_parent();
}

double PadControl::aim_speed(double m, double held) {
  m = std::clamp(m, 0.0, 1.0);
  // Squared: half way out is a quarter of the speed, for fine aim; held right out it gathers
  // pace over half a second, from 500 to 1500 px/s.
  const double top = 500 + 1000 * std::clamp(held / 0.5, 0.0, 1.0);
  return m * m * top;
}

bool PadControl::aiming() const {
  if (!gs_) return false;
  auto scene = stage_.child("scene_game");
  if (!scene || stage_.frame_rate() <= 0) return false;
  if (gs_->options_menu && gs_->options_menu->stage()) return false;
  // The day's outcome panels take the focus.
  if (auto w = scene->child("well_done"); w && w->visible()) return false;
  if (auto re = scene->child("re"); re && re->visible() && re->y() > -300) return false;
  return scene->child("kurzor") != nullptr;
}

bool PadControl::focus_shown() const {
  return ring_ && ring_->parent() && ring_->visible();
}

void PadControl::pointer_used() {
  active_ = false;
  if (ring_) ring_->set_visible(false);
}

void PadControl::key(int code, bool down) {
  if (down)
    stage_.key_down(code);
  else
    stage_.key_up(code);
}

void PadControl::press(const platform::PadPress& p) {
  active_ = true;
  if (p.button == PadButton::b || p.button == PadButton::back || p.button == PadButton::start) {
    // The back key: the pause panel in a day, the options panel in the menus.
    if (firing_ && p.down) {
      stage_.pointer_up(finger_.x, finger_.y);
      firing_ = false;
    }
    key(stage::key::back, p.down);
    return;
  }
  if (aiming())
    aim_press(p);
  else
    focus_press(p);
}

void PadControl::aim_press(const platform::PadPress& p) {
  auto kurzor = base::scene_child(*gs_, "kurzor");
  switch (p.button) {
    case PadButton::right_trigger:
      if (p.down && !firing_) {
        // The finger goes down on the cross-hair, so the drag starts where it is aimed (and a
        // heavy blast or an armed extra lands there).
        finger_ = {kurzor->x(), std::max(kurzor->y(), combat::kHudBand + 1)};
        stage_.pointer_move(finger_.x, finger_.y);
        stage_.pointer_down(finger_.x, finger_.y);
        firing_ = true;
      } else if (!p.down && firing_) {
        stage_.pointer_up(finger_.x, finger_.y);
        firing_ = false;
      }
      break;
    case PadButton::a:
      // An armed extra goes where the cross-hair is.
      if (p.down && !firing_ && gs_->strielanie_granatu > 0) {
        const stage::Point at{kurzor->x(), std::max(kurzor->y(), combat::kHudBand + 1)};
        stage_.pointer_move(at.x, at.y);
        stage_.pointer_down(at.x, at.y);
        stage_.pointer_up(at.x, at.y);
      }
      break;
    case PadButton::left_trigger:
      key(stage::key::space, p.down);
      break;
    case PadButton::x:
      key(kKeyR, p.down);
      break;
    case PadButton::left_shoulder:
    case PadButton::right_shoulder:
      if (p.down && !firing_) step_bar(p.button == PadButton::right_shoulder ? 1 : -1);
      break;
    default:
      break;
  }
}

void PadControl::step_bar(int by) {
  auto scene = stage_.child("scene_game");
  auto zbrane = scene ? scene->child("zbrane") : nullptr;
  if (!zbrane) return;
  // The bar as it shows: the guns owned, then the extras in stock.
  std::vector<stage::ObjectPtr> entries;
  int current = -1;
  for (int k = 1; k <= 5; ++k) {
    auto w = zbrane->child("w" + std::to_string(k));
    if (!w || !on_screen(*w)) continue;
    if (frame_of(w) == 2 && gs_->strielanie_granatu == 0) current = int(entries.size());
    entries.push_back(w);
  }
  if (auto granaty = scene->child("granaty"))
    for (int k = 1; k <= 4; ++k) {
      auto e = granaty->child("e" + std::to_string(k));
      auto kusy = e ? e->child("kusy") : nullptr;
      if (!e || !on_screen(*e) || !kusy || !kusy->as_text() ||
          std::atoi(kusy->as_text()->text().c_str()) <= 0)
        continue;
      if (gs_->strielanie_granatu == k) current = int(entries.size());
      entries.push_back(e);
    }
  if (entries.empty()) return;
  const int n = int(entries.size());
  const int next = current < 0 ? (by > 0 ? 0 : n - 1) : ((current + by) % n + n) % n;
  if (next == current) return;
  auto btn = entries[size_t(next)]->child("btn");
  const stage::Point c = stage::focus_point(btn ? *btn : *entries[size_t(next)]);
  stage_.pointer_move(c.x, c.y);
  stage_.pointer_down(c.x, c.y);
  stage_.pointer_up(c.x, c.y);
}

void PadControl::move_cross_hair(double dx, double dy) {
  auto kurzor = base::scene_child(*gs_, "kurzor");
  if (!kurzor || (dx == 0 && dy == 0)) return;
  if (firing_) {
    // A held trigger drags, as a finger does.
    finger_.x = std::clamp(finger_.x + dx, 0.0, stage::Stage::kWidth);
    finger_.y = std::clamp(finger_.y + dy, combat::kHudBand, stage::Stage::kHeight);
    stage_.pointer_move(finger_.x, finger_.y);
    return;
  }
  // Aiming without firing: the cross-hair goes where the stick puts it, by the aim's own rule
  // (the pointer stays where it was; the drag's offset takes up the difference).
  const double x = std::clamp(kurzor->x() + dx, kAimLeft, kAimRight);
  const double y = std::clamp(kurzor->y() + dy, combat::kHudBand, kAimBottom);
  gs_->rozdiel_x = stage_.mouse_x() - x;
  gs_->rozdiel_y = stage_.mouse_y() - y;
  combat::myska(*gs_, false);
  combat::zamier2(*gs_);
}

void PadControl::focus_press(const platform::PadPress& p) {
  if (!p.down) return;
  switch (p.button) {
    case PadButton::up:
      return move_focus(0, -1);
    case PadButton::down:
      return move_focus(0, 1);
    case PadButton::left:
      return move_focus(-1, 0);
    case PadButton::right:
      return move_focus(1, 0);
    case PadButton::a:
      return press_focus();
    default:
      return;
  }
}

void PadControl::move_focus(double dx, double dy) {
  auto buttons = stage::reachable_buttons(stage_);
  if (buttons.empty()) return;
  auto* now = focus();
  const bool here = now && std::find(buttons.begin(), buttons.end(), now) != buttons.end();
  stage::DisplayObject* next = nullptr;
  if (!here || !focus_shown()) {
    // The first press shows the focus where it was, or on the biggest button (the one the
    // screen is about).
    if (here) {
      next = now;
    } else {
      double area = -1;
      for (auto* b : buttons) {
        const stage::Rect r = b->stage_bounds();
        if (r.w * r.h > area) area = r.w * r.h, next = b;
      }
    }
  } else {
    next = stage::next_in_direction(buttons, stage::focus_point(*now), dx, dy, now);
  }
  if (!next) return;
  focus_ = next->weak_from_this();
  // The pointer comes along: a button lights up under the focus as under a mouse, and the
  // shop's tabs turn their pages as they do when the pointer goes over them.
  const stage::Point c = stage::focus_point(*next);
  stage_.pointer_move(c.x, c.y);
  show_ring();
}

void PadControl::press_focus() {
  auto* now = focus();
  if (!now || !focus_shown() || !now->stage()) return move_focus(0, 0);
  const stage::Point c = stage::focus_point(*now);
  if (!within(stage_.hit_target(c.x, c.y), now)) return;  // something came over it
  auto keep = now->weak_from_this().lock();
  stage_.pointer_move(c.x, c.y);
  stage_.pointer_down(c.x, c.y);
  stage_.pointer_up(c.x, c.y);
}

void PadControl::show_ring() {
  auto* now = focus();
  const bool want = active_ && now && now->stage() && !aiming();
  if (!want) {
    if (ring_) ring_->set_visible(false);
    return;
  }
  const stage::Rect r = now->stage_bounds();
  if (!ring_) {
    ring_ = stage::DisplayObject::make("pad_focus");
    ring_->pointer_off();
  }
  if (std::abs(r.w - ring_w_) > 0.5 || std::abs(r.h - ring_h_) > 0.5) {
    ring_->set_drawing(art::focus_ring(r.w, r.h));
    ring_w_ = r.w, ring_h_ = r.h;
  }
  ring_->set_position(std::round(r.x), std::round(r.y));
  ring_->set_visible(true);
  // Above every scene and panel.
  if (ring_->parent() != &stage_ || stage_.child_at(stage_.num_children() - 1) != ring_)
    stage_.add_child(ring_);
}

void PadControl::update(platform::PadStick stick, double dt) {
  const double m = std::hypot(stick.x, stick.y);
  if (m > 0) active_ = true;
  if (aiming()) {
    stick_dir_ = -1;
    full_for_ = m > 0.95 ? full_for_ + dt : 0;
    if (m > 0) {
      const double v = aim_speed(m, full_for_) * dt / m;
      move_cross_hair(stick.x * v, stick.y * v);
    }
  } else {
    if (firing_) {
      stage_.pointer_up(finger_.x, finger_.y);
      firing_ = false;
    }
    full_for_ = 0;
    // The stick steps the focus like the d-pad: once as it is pushed out, then again while it
    // is held.
    int dir = -1;
    if (m > kStickStep)
      dir = std::abs(stick.x) > std::abs(stick.y) ? (stick.x > 0 ? 1 : 3) : (stick.y > 0 ? 2 : 0);
    if (dir < 0) {
      stick_dir_ = -1;
    } else if (dir != stick_dir_ || (repeat_in_ -= dt) <= 0) {
      repeat_in_ = dir != stick_dir_ ? kFirstRepeat : kRepeat;
      stick_dir_ = dir;
      static const double dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
      move_focus(dx[dir], dy[dir]);
    }
  }
  show_ring();
}

}  // namespace app
