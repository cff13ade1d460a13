#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/autoplay_extras.h"
#include "base/picture_names.h"
#include "base/world_object.h"
#include "stage/clip.h"

namespace app {

namespace {

constexpr int kKeyR = 82;
// Where a finger may be while it fires: below the HUD band, inside the screen.
constexpr double kLeft = 8, kRight = 792, kTop = 162, kBottom = 472;
// The paces, at the day's 24 frames/s: the bot's own (a quick drag of 90 px a frame, nothing
// else), a casual player (900 px/s, 500 ms to turn to a new enemy, 15 px off, 250 ms off the
// trigger every second), an average one (1500 px/s, 300 ms, 7 px, 150 ms) and a skilled one
// (2500 px/s, 200 ms, 4 px, never off the trigger).
constexpr Pace kPaces[] = {
    {"", 90, 0, 0, 0},
    {"casual", 900.0 / 24, 12, 15, 6},
    {"human", 1500.0 / 24, 8, 7, 4},
    {"skilled", 2500.0 / 24, 5, 4, 0},
};
// The time between trigger breaks (about a second).
constexpr int kBreakEvery = 24;
// Let go once the spread has grown this far, so that the shots hit hard again.
constexpr int kMaxSpread = 13;

using base::starts_with;

bool inside_button(const stage::DisplayObject* t) {
  for (; t && t->parent(); t = t->parent())
    if (t->button_mode()) return true;
  return false;
}

struct Center {
  double x, y;
};
Center center_of(const stage::DisplayObject& o) {
  stage::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Where to shoot an enemy: the head of a soldier (it counts twice), the crew of a car, or the
// middle of its picture.
// Asked of every enemy on every frame: the parts are looked up by names made once.
const stage::Name kHlava("hlava"), kCiel("ciel");
// The same for the scene's pictures the bot reads on every frame.
const stage::Name kSceneGame("scene_game"), kWellDone("well_done"), kRe("re"), kKurzor("kurzor"),
    kNaboje("naboje"), kNabijanie("nabijanie_mc"), kZbrane("zbrane"), kBtn("btn");
const stage::Name kGuns[] = {stage::Name("w1"), stage::Name("w2"), stage::Name("w3"),
                             stage::Name("w4")};

Center aim_point(const stage::DisplayObject& enemy) {
  if (starts_with(base::meno(&enemy), "vojak"))
    if (auto* h = enemy.child_ptr(kHlava)) return center_of(*h);
  if (auto* c = enemy.child_ptr(kCiel)) return center_of(*c);
  return center_of(enemy);
}

bool is_enemy(const stage::DisplayObject& o) {
  const std::string& tag = base::meno(&o);
  return starts_with(tag, "vojak") || starts_with(tag, "auto");
}

bool in_field(Center c) {
  return c.x >= 4 && c.x <= 696 && c.y >= kTop && c.y <= kBottom;
}

}  // namespace

const Pace* pace_named(const std::string& name) {
  for (const Pace& p : kPaces)
    if (name == p.name) return &p;
  return nullptr;
}

bool Autoplay::decided(const stage::DisplayObject& scene) {
  if (auto w = parts_.get(scene, kWellDone); w && w->visible()) return true;
  if (auto re = parts_.get(scene, kRe); re && re->visible() && re->y() > -300) return true;
  return false;
}

const std::vector<SeenEnemy>& Autoplay::enemies(const stage::DisplayObject& scene) {
  if (!looked_) {
    look_for_enemies(scene, seen_);
    aims_.clear();
    looked_ = true;
  }
  return seen_;
}

Autoplay::Pt Autoplay::aim_at(size_t i) {
  while (aims_.size() <= i) {
    const Center c = aim_point(*seen_[aims_.size()].picture);
    aims_.push_back({c.x, c.y});
  }
  return aims_[i];
}

stage::ObjectPtr Autoplay::pick_target(const stage::DisplayObject& scene, Pt aim) {
  stage::DisplayObject* best = nullptr;
  double best_x = -1e9;
  const std::vector<SeenEnemy>& seen = enemies(scene);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Pt p = aim_at(i);
    if (!in_field({p.x, p.y}) || !seen_long_enough(*seen[i].picture)) continue;
    // The nearest to the house first; between equals the nearest to the cross-hair.
    double score = p.x - 0.05 * std::hypot(p.x - aim.x, p.y - aim.y);
    if (score > best_x) best_x = score, best = seen[i].picture;
  }
  return best ? best->shared_from_this() : nullptr;
}

namespace {
using Seen = std::pair<const stage::DisplayObject*, long>;
bool by_picture(const Seen& a, const stage::DisplayObject* b) {
  return std::less<const stage::DisplayObject*>()(a.first, b);
}
}  // namespace

bool Autoplay::seen_long_enough(const stage::DisplayObject& enemy) const {
  if (!human_) return true;
  auto it = std::lower_bound(first_seen_.begin(), first_seen_.end(), &enemy, by_picture);
  return it != first_seen_.end() && it->first == &enemy &&
         frame_ - it->second >= pace_.react_frames;
}

void Autoplay::note_enemies(const stage::DisplayObject& scene) {
  if (!human_) return;
  seen_now_.clear();
  const std::vector<SeenEnemy>& seen = enemies(scene);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Pt p = aim_at(i);
    if (!in_field({p.x, p.y})) continue;
    const stage::DisplayObject* c = seen[i].picture;
    auto it = std::lower_bound(first_seen_.begin(), first_seen_.end(), c, by_picture);
    seen_now_.push_back({c, it != first_seen_.end() && it->first == c ? it->second : frame_});
  }
  std::sort(seen_now_.begin(), seen_now_.end(),
            [](const Seen& a, const Seen& b) { return by_picture(a, b.first); });
  first_seen_.swap(seen_now_);
}

void Autoplay::release(stage::Stage& stage) {
  if (!down_) return;
  stage.pointer_up(finger_.x, finger_.y);
  down_ = false;
}

bool Autoplay::switch_weapon(stage::Stage& stage, const stage::DisplayObject& scene) {
  auto bar = parts_.get(scene, kZbrane);
  if (!bar) return false;
  // The guns on the bar are the ones owned: the others lie out of view.
  stage::ObjectPtr best;
  int owned = 0;
  // (Two are enough to know: the rest are not measured.)
  for (int k = 4; k >= 1 && owned < 2; --k) {
    auto b = bar->child(kGuns[k - 1]);
    if (!b || !b->visible()) continue;
    stage::Rect r = b->stage_bounds();
    if (r.x + r.w <= 0 || r.x >= stage::Stage::kWidth) continue;
    ++owned;
    if (!best) best = b;
  }
  if (owned < 2 || !best) return false;
  auto* c = stage::clip_of(best);
  if (!c || c->current_frame() == 2) return false;
  auto btn = best->child(kBtn);
  Center p = center_of(btn ? *btn : *best);
  stage.pointer_move(p.x, p.y);
  stage.pointer_down(p.x, p.y);
  stage.pointer_up(p.x, p.y);
  finger_ = {p.x, p.y};
  click_cooldown_ = 12;
  return true;
}

void Autoplay::step(stage::Stage& stage) {
  auto scene = stage.child(kSceneGame);
  if (!scene) {
    down_ = false;
    return;
  }
  if (done_) return;
  if (decided(*scene)) {
    release(stage);
    if (r_down_) stage.key_up(kKeyR), r_down_ = false;
    done_ = true;
    return;
  }
  if (stage.frame_rate() == 0) return;  // paused
  ++frame_;
  looked_ = false;
  note_enemies(*scene);
  if (r_down_) {
    stage.key_up(kKeyR);
    r_down_ = false;
  }
  if (click_cooldown_ > 0) --click_cooldown_;

  auto kurzor = parts_.get(*scene, kKurzor);
  if (!kurzor) return;
  // The cross-hair's centre ("mc.stred") and its spread clip ("mc").
  stage::DisplayObject* mc = kurzor->child_ptr(base::picture_names::kMcName);
  const stage::DisplayObject* stred = mc ? mc->child_ptr(base::picture_names::kStredName) : nullptr;
  const Center a = stred ? center_of(*stred) : Center{kurzor->x(), kurzor->y()};
  auto* spread = mc ? mc->as_clip() : nullptr;
  auto* naboje = stage::clip_of(parts_.get(*scene, kNaboje));
  auto* nabijanie = stage::clip_of(parts_.get(*scene, kNabijanie));
  const bool reloading = nabijanie && nabijanie->current_frame() > 1;

  // The extras and the heavy weapon first, while the finger is up; then the best gun.
  if (!down_ && click_cooldown_ == 0 && use_extras(stage, *scene, enemies(*scene), parts_)) {
    click_cooldown_ = human_ ? std::max(2, pace_.react_frames) : 2;
    return;
  }
  if (!down_ && click_cooldown_ == 0 && switch_weapon(stage, *scene)) return;
  // The heavy weapon just taken up is for the group use_extras taps once the click's pause has
  // run: a press of the aim meanwhile would fire it wherever the cross-hair stands.
  if (!down_ && click_cooldown_ > 0 && heavy_in_hand(*scene)) return;

  auto target = target_.lock();
  if (!target || target->parent() != scene.get() || !is_enemy(*target) || !target->visible() ||
      !in_field(aim_point(*target))) {
    target = pick_target(*scene, {a.x, a.y});
    // A person takes a moment to turn to the next one.
    if (human_ && target) react_frames_ = pace_.react_frames;
  }
  target_ = target;

  // A low magazine is reloaded between targets, or when nearly empty.
  if (naboje && !reloading && !r_down_) {
    const int left = naboje->current_frame();
    if ((left < 30 && !target) || left < 10) {
      stage.key_down(kKeyR);
      r_down_ = true;
    }
  }
  if (!target) {
    release(stage);
    return;
  }
  if (human_) {
    if (react_frames_ > 0) {
      --react_frames_;
      return;
    }
    // A person's finger tires: a short break about once a second.
    if (break_frames_ > 0) {
      --break_frames_;
      return;
    }
    if (pace_.break_frames > 0 && frame_ >= next_break_) {
      next_break_ = frame_ + kBreakEvery - 4 + long(random_() % 9);
      if (down_) {
        release(stage);
        break_frames_ = pace_.break_frames - 1;
        return;
      }
    }
    if (frame_ >= next_error_) {
      std::normal_distribution<double> err(0, pace_.aim_error);
      aim_error_ = {err(random_), err(random_)};
      next_error_ = frame_ + 10 + long(random_() % 8);
    }
  }
  if (rest_frames_ > 0) {
    --rest_frames_;
    return;
  }
  if (down_ && spread && spread->current_frame() >= kMaxSpread) {
    release(stage);
    rest_frames_ = 1;
    return;
  }
  // A person aims at the middle of what they see; the bot at a head.
  const Center t = human_ ? center_of(*target) : aim_point(*target);
  double dx = t.x + aim_error_.x - a.x, dy = t.y + aim_error_.y - a.y;
  if (!down_) {
    // Put the finger down where the whole drag fits on the screen.
    double px = std::clamp(400 - dx, kLeft, kRight), py = std::clamp(330 - dy, kTop, kBottom);
    // (Each place is searched once: the last one's answer still holds after the loop.)
    bool on_button = inside_button(stage.hit_target(px, py));
    for (int tries = 0; tries < 8 && on_button; ++tries) {
      py = std::clamp(py + 40, kTop, kBottom), px = std::clamp(px - 30, kLeft, kRight);
      on_button = inside_button(stage.hit_target(px, py));
    }
    if (on_button) return;
    stage.pointer_down(px, py);
    finger_ = {px, py};
    down_ = true;
  }
  const double d = std::hypot(dx, dy);
  const double most = pace_.drag;
  if (d > most) dx *= most / d, dy *= most / d;
  const Pt next{finger_.x + dx, finger_.y + dy};
  if (next.x < kLeft || next.x > kRight || next.y < kTop || next.y > kBottom) {
    release(stage);  // out of room: lift the finger and take a new grip
    return;
  }
  if (d > 0.5) stage.pointer_move(next.x, next.y);
  finger_ = next;
  ++held_frames_;
}

}  // namespace app
