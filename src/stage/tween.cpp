#include "stage/tween.h"

#include <algorithm>
#include <cmath>

#include "stage/clip.h"

namespace stage {

double ease(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::linear:
      return t;
    case Ease::quad_in:
      return t * t;
    case Ease::quad_out:
      return t * (2 - t);
    case Ease::quad_in_out:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::cubic_in:
      return t * t * t;
    case Ease::cubic_out: {
      double u = t - 1;
      return u * u * u + 1;
    }
    case Ease::cubic_in_out:
      return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::quint_out: {
      double u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::sine_in_out:
      return -(std::cos(M_PI * t) - 1) / 2;
    case Ease::back_in: {
      const double s = 1.70158;
      return t * t * ((s + 1) * t - s);
    }
    case Ease::back_out: {
      const double s = 1.70158;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::bounce_out: {
      const double n = 7.5625, d = 2.75;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
      }
      if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
      }
      t -= 2.625 / d;
      return n * t * t + 0.984375;
    }
    case Ease::elastic_out: {
      if (t == 0 || t == 1) return t;
      const double p = 0.3;
      return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * M_PI) / p) + 1;
    }
  }
  return t;
}

double Tweener::get(DisplayObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::x:
      return o.x();
    case TweenProperty::y:
      return o.y();
    case TweenProperty::rotation:
      return o.rotation();
    case TweenProperty::scale_x:
      return o.scale_x();
    case TweenProperty::scale_y:
      return o.scale_y();
    case TweenProperty::alpha:
      return o.alpha();
    case TweenProperty::brightness:
      return o.brightness();
    case TweenProperty::tint_amount:
      return o.tint_amount();
    case TweenProperty::blur_x:
      return o.blur_x();
    case TweenProperty::frame:
      return o.as_clip() ? o.as_clip()->current_frame() : 1;
  }
  return 0;
}

void Tweener::set(DisplayObject& o, TweenProperty p, double v) {
  switch (p) {
    case TweenProperty::x:
      o.set_x(v);
      break;
    case TweenProperty::y:
      o.set_y(v);
      break;
    case TweenProperty::rotation:
      o.set_rotation(v);
      break;
    case TweenProperty::scale_x:
      o.set_scale_x(v);
      break;
    case TweenProperty::scale_y:
      o.set_scale_y(v);
      break;
    case TweenProperty::alpha:
      o.set_alpha(v);
      break;
    case TweenProperty::brightness:
      o.set_brightness(v);
      break;
    case TweenProperty::tint_amount:
      o.set_tint_amount(v);
      break;
    case TweenProperty::blur_x:
      o.set_blur_x(v);
      break;
    case TweenProperty::frame:
      if (Clip* c = o.as_clip()) c->goto_and_stop(int(std::lround(v)));
      break;
  }
}

Tweener::Tween Tweener::prepare(const ObjectPtr& obj, std::initializer_list<PropTarget> targets,
                                double seconds, TweenOptions& opt) {
  Tween t;
  t.obj = obj;
  t.key = obj.get();
  if (obj) obj->tweened_ = true;
  for (auto& pt : targets) t.channels.push_back({pt.prop, 0, pt.value});
  t.duration = std::max(0.0, seconds);
  t.delay = std::max(0.0, opt.delay);
  t.ease = opt.ease;
  t.on_complete = std::move(opt.on_complete);
  return t;
}

TweenId Tweener::to(const ObjectPtr& obj, std::initializer_list<PropTarget> targets, double seconds,
                    TweenOptions opt) {
  return add(prepare(obj, targets, seconds, opt));
}

TweenId Tweener::tint_to(const ObjectPtr& obj, uint32_t rgb, double amount, double seconds,
                         TweenOptions opt) {
  if (obj) obj->set_tint(rgb, obj->tint_amount());
  return to(obj, TweenProperty::tint_amount, amount, seconds, std::move(opt));
}

TweenId Tweener::fade_out(const ObjectPtr& obj, double seconds, TweenOptions opt) {
  Tween t = prepare(obj, {{TweenProperty::alpha, 0}}, seconds, opt);
  t.hide_at_end = true;
  return add(std::move(t));
}

TweenId Tweener::fade_in(const ObjectPtr& obj, double seconds, TweenOptions opt) {
  Tween t = prepare(obj, {{TweenProperty::alpha, 1}}, seconds, opt);
  t.show_at_start = true;
  return add(std::move(t));
}

TweenId Tweener::delayed_call(double seconds, std::function<void()> fn) {
  Tween t;
  t.is_call = true;
  t.delay = std::max(0.0, seconds);
  t.on_complete = std::move(fn);
  return add(std::move(t));
}

TweenId Tweener::add(Tween t) {
  t.id = next_id_++;
  // A tween of no object at all is one of a dead object for kill_tree: the next one looks.
  if (!t.is_call && !t.key) deaths_seen_ = ~uint64_t{0};
  tweens_.push_back(std::make_unique<Tween>(std::move(t)));
  Tween& nt = *tweens_.back();
  if (!nt.is_call && nt.delay <= 0) start(nt);
  return nt.id;
}

void Tweener::start(Tween& t) {
  t.started = true;
  auto obj = t.obj.lock();
  if (!obj) {
    t.dead = true;
    return;
  }
  // A tween that starts takes its properties over from any running tween of the same object.
  for (auto& other : tweens_) {
    if (other.get() == &t || other->dead || other->is_call || !other->started ||
        other->key != t.key)
      continue;
    auto& ch = other->channels;
    ch.erase(std::remove_if(ch.begin(), ch.end(),
                            [&](const Channel& c) {
                              return std::any_of(
                                  t.channels.begin(), t.channels.end(),
                                  [&](const Channel& mine) { return mine.prop == c.prop; });
                            }),
             ch.end());
    if (ch.empty()) other->dead = true;
  }
  if (t.show_at_start) obj->set_visible(true);
  for (auto& c : t.channels) c.from = get(*obj, c.prop);
}

void Tweener::advance(double dt) {
  size_t n = tweens_.size();  // tweens added by callbacks wait for the next advance
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->dead) continue;
    t->elapsed += dt;
    if (t->elapsed + 1e-9 < t->delay) continue;
    if (t->is_call) {
      t->dead = true;
      if (t->on_complete) t->on_complete();
      continue;
    }
    if (!t->started) {
      start(*t);
      if (t->dead) continue;
    }
    if (t->obj.expired()) {
      t->dead = true;
      continue;
    }
    double run = t->elapsed - t->delay;
    double p = t->duration > 0 ? std::min(1.0, run / t->duration) : 1.0;
    if (p > 1 - 1e-9) p = 1;
    // The picture is held while code may run that could let it go: a frame's scripts, or the
    // callback at the end (it is let go after the callback, as ever). Setting any other
    // property runs nothing.
    std::shared_ptr<DisplayObject> held;
    if ((p >= 1 && t->on_complete) ||
        std::any_of(t->channels.begin(), t->channels.end(),
                    [](const Channel& c) { return c.prop == TweenProperty::frame; }))
      held = t->obj.lock();
    DisplayObject* obj = const_cast<DisplayObject*>(t->key);
    double e = ease(t->ease, p);
    for (auto& c : t->channels) set(*obj, c.prop, c.from + (c.to - c.from) * e);
    if (p >= 1) {
      t->dead = true;
      if (t->hide_at_end) obj->set_visible(false);
      if (t->on_complete) {
        auto fn = std::move(t->on_complete);
        fn();  // may add tweens: the vector may grow, so t is not used after this
      }
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->dead; }),
                tweens_.end());
}

void Tweener::kill(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id) t->dead = true;
}

void Tweener::kill_of(const DisplayObject* obj) {
  for (auto& t : tweens_)
    if (!t->is_call && t->key == obj) t->dead = true;
}

void Tweener::kill_of(const DisplayObject* obj, TweenProperty p) {
  for (auto& t : tweens_) {
    if (t->is_call || t->key != obj) continue;
    auto& ch = t->channels;
    ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const Channel& c) { return c.prop == p; }),
             ch.end());
    if (ch.empty()) t->dead = true;
  }
}

namespace {
// Was a tween ever made for an object of this subtree?
bool tweened_within(const DisplayObject& o, bool DisplayObject::*tweened) {
  if (o.*tweened) return true;
  for (auto& c : o.children())
    if (tweened_within(*c, tweened)) return true;
  return false;
}
}  // namespace

void Tweener::kill_tree(const DisplayObject* root) {
  // Runs on every removal. A subtree none of whose objects was ever tweened holds no tween's
  // key (a dead object's key is the same as a live one's only for a tween whose object died),
  // so when no tweened object died since the last look, there is nothing to mark.
  if (tweens_.empty()) return;
  const uint64_t deaths = DisplayObject::tweened_deaths();
  if (deaths == deaths_seen_ && !tweened_within(*root, &DisplayObject::tweened_)) return;
  deaths_seen_ = deaths;
  const bool leaf = root->num_children() == 0;
  for (auto& t : tweens_) {
    if (t->is_call || t->dead) continue;
    // Whether the object lives is read without taking a reference (a live one is the tween's
    // key); the root of no children holds no other object.
    if (t->obj.expired() || (leaf ? t->key == root : root->contains(t->key))) t->dead = true;
  }
}

bool Tweener::is_tweening(const DisplayObject* obj) const {
  for (auto& t : tweens_)
    if (!t->dead && !t->is_call && t->key == obj) return true;
  return false;
}

bool Tweener::is_tweening(const DisplayObject* obj, TweenProperty p) const {
  for (auto& t : tweens_) {
    if (t->dead || t->is_call || t->key != obj) continue;
    for (auto& c : t->channels)
      if (c.prop == p) return true;
  }
  return false;
}

size_t Tweener::active() const {
  size_t n = 0;
  for (auto& t : tweens_) n += !t->dead;
  return n;
}

}  // namespace stage
