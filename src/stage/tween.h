#pragma once
// Tweens of display-object properties, keyed by (object, property): a new tween of a property
// replaces the running tween of that property (a tween left with no properties is dropped and
// its callback never runs); tweens of other properties run on. Time advances only through
// advance(), once per stage frame, by 1 / frame rate seconds.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "stage/display_object.h"

namespace stage {

enum class TweenProperty {
  x,
  y,
  rotation,
  scale_x,
  scale_y,
  alpha,
  brightness,
  tint_amount,
  blur_x,
  frame
};

enum class Ease {
  linear,
  quad_in,
  quad_out,
  quad_in_out,
  cubic_in,
  cubic_out,
  cubic_in_out,
  quint_out,  // "strong"
  sine_in_out,
  back_in,
  back_out,
  bounce_out,
  elastic_out,
};

double ease(Ease e, double t);  // t in 0..1 -> eased progress

struct TweenOptions {
  double delay = 0;
  Ease ease = Ease::linear;
  std::function<void()> on_complete;
};

struct PropTarget {
  TweenProperty prop;
  double value;
};

using TweenId = uint64_t;

class Tweener {
 public:
  // Tween the given properties of obj to their values over `seconds`.
  TweenId to(const ObjectPtr& obj, std::initializer_list<PropTarget> targets, double seconds,
             TweenOptions opt = {});
  TweenId to(const ObjectPtr& obj, TweenProperty p, double value, double seconds,
             TweenOptions opt = {}) {
    return to(obj, {{p, value}}, seconds, std::move(opt));
  }
  // Tint: the colour is set at once and the amount tweens.
  TweenId tint_to(const ObjectPtr& obj, uint32_t rgb, double amount, double seconds,
                  TweenOptions opt = {});
  // Alpha to 0, then hidden.
  TweenId fade_out(const ObjectPtr& obj, double seconds, TweenOptions opt = {});
  // Shown, then alpha to 1 (from its current alpha).
  TweenId fade_in(const ObjectPtr& obj, double seconds, TweenOptions opt = {});
  // A call after `seconds` of stage time.
  TweenId delayed_call(double seconds, std::function<void()> fn);

  void kill(TweenId id);
  void kill_of(const DisplayObject* obj);                   // every tween of obj
  void kill_of(const DisplayObject* obj, TweenProperty p);  // only that property
  void kill_tree(const DisplayObject* root);                // obj and its descendants
  bool is_tweening(const DisplayObject* obj) const;
  bool is_tweening(const DisplayObject* obj, TweenProperty p) const;
  size_t active() const;

  void advance(double dt);
  void clear() { tweens_.clear(); }

  static double get(DisplayObject& o, TweenProperty p);
  static void set(DisplayObject& o, TweenProperty p, double v);

 private:
  struct Channel {
    TweenProperty prop;
    double from = 0, to = 0;
  };
  struct Tween {
    TweenId id = 0;
    std::weak_ptr<DisplayObject> obj;
    const DisplayObject* key = nullptr;
    std::vector<Channel> channels;
    double duration = 0, delay = 0, elapsed = 0;
    bool started = false, hide_at_end = false, show_at_start = false, is_call = false;
    bool dead = false;
    Ease ease = Ease::linear;
    std::function<void()> on_complete;
  };
  static Tween prepare(const ObjectPtr& obj, std::initializer_list<PropTarget> targets,
                       double seconds, TweenOptions& opt);
  TweenId add(Tween t);
  void start(Tween& t);
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId next_id_ = 1;
  // DisplayObject::tweened_deaths() when kill_tree last marked the tweens of dead objects: while
  // it is the same, no tween here has an object that died unmarked.
  uint64_t deaths_seen_ = 0;
};

}  // namespace stage
