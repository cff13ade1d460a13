/*
 * Fills a stage with a small animated scene that answers the pointer. build_demo_stage runs once
 * and returns; from then on frame listeners, pointer handlers and tween callbacks carry the scene.
 * They share one Demo, which the demo_info frame listener owns, while the other callbacks hold it
 * weakly. Objects are mostly added from back to front, so the order of the calls is also the
 * stacking order, and blasts are slipped in at a chosen index.
 */
#include "app/demo_stage.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "stage/clip.h"
#include "stage/text_field.h"

namespace app {

namespace {

using stage::Ease;
using stage::EventType;
using stage::TweenProperty;

// Shared state of the scene. The stage and the library are borrowed and must outlive it.
struct Demo {
  stage::Stage* stage = nullptr;
  const stage::Library* lib = nullptr;
  // One generator serves the clouds, the distant blasts and the clicks, so a click also changes
  // where and when the later distant blasts come.
  std::mt19937_64 rng;
  int shots = 0;
  std::shared_ptr<stage::TextField> counter, info;
  std::shared_ptr<stage::Clip> walker, crosshair;
  // Kept as members so that each can start its own next round. They capture Demo weakly: a strong
  // capture would make Demo own itself and never be freed.
  std::function<void()> patrol, distant;

  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

  // Puts a blast at the given child index, so the caller decides what stands in front of it. Each
  // one is turned by up to 8 either way so that repeats look different. When the library has no
  // such symbol, nothing happens.
  void burst(double x, double y, double scale, uint32_t haze, double haze_amount, int index) {
    auto b = lib->make("demo_burst");
    if (!b) return;
    b->set_position(x, y);
    b->set_scale(scale, scale);
    b->set_rotation(uniform(-8, 8));
    b->set_tint(haze, haze_amount);
    b->pointer_off();
    stage->add_child_at(b, index);
  }
};

stage::TextStyle label(std::string text, double size, uint32_t color, int align, double w) {
  stage::TextStyle t;
  t.text = std::move(text);
  t.size = size;
  t.color = color;
  t.align = align;
  t.box_w = w;
  t.box_h = size * 1.6;
  return t;
}

}  // namespace

void build_demo_stage(stage::Stage& s, const stage::Library& lib, uint64_t seed) {
  auto d = std::make_shared<Demo>();
  d->stage = &s;
  d->lib = &lib;
  d->rng.seed(seed);

  auto add = [&](const std::string& name, double x, double y) {
    auto c = lib.make(name);
    if (c) {
      c->set_position(x, y);
      s.add_child(c);
    }
    return c;
  };

  add("demo_backdrop", 0, 0);
  // Clouds drift right and come round again.
  for (int i = 0; i < 3; ++i) {
    auto c = add("demo_cloud", d->uniform(40, 760), d->uniform(40, 150));
    // Bigger clouds drift faster, which suggests depth: scale 0.6 moves 0.3 a frame, scale 1.1
    // moves 0.425.
    double k = d->uniform(0.6, 1.1), speed = 0.15 + 0.25 * k;
    c->set_scale(k, k);
    c->pointer_off();
    // Held weakly, so the frame listener doesn't keep a removed cloud alive. The number in the
    // listener's name keeps the three clouds apart.
    std::weak_ptr<stage::DisplayObject> w = c;
    s.on_enter_frame("demo_cloud" + std::to_string(i), [w, speed] {
      if (auto c = w.lock()) c->set_x(c->x() > 880 ? -80 : c->x() + speed);
    });
  }
  auto pump = add("demo_windpump", 150, 352);
  pump->set_scale(0.85, 0.85);
  const int far_layer = s.num_children();  // distant blasts go behind the pump and the house
  add("demo_house", 672, 400);

  // A soldier patrols the field, turning at each end.
  d->walker = add("demo_walker", 60, 400);
  std::weak_ptr<Demo> wd = d;
  // One leg of the walk. The sign of the horizontal scale is the only record of the direction:
  // positive heads for 540, negative for 60. Dividing the distance by 55 keeps the pace even: the
  // first leg, 480 long, takes about 8.7 seconds.
  d->patrol = [wd] {
    auto d = wd.lock();
    if (!d) return;
    bool right = d->walker->scale_x() > 0;
    double to = right ? 540 : 60;
    double secs = std::abs(to - d->walker->x()) / 55.0;
    d->stage->tweens().to(d->walker, TweenProperty::x, to, secs,
                          {0, Ease::linear, [wd] {
                             if (auto d = wd.lock()) {
                               // The flip has to come before the next leg, or patrol would pick
                               // the end just reached and have no distance to walk.
                               d->walker->set_scale_x(-d->walker->scale_x());
                               d->patrol();
                             }
                           }});
  };
  d->patrol();

  // Blasts on the far hill now and then, hazed by the distance.
  d->distant = [wd, far_layer] {
    auto d = wd.lock();
    if (!d) return;
    d->burst(d->uniform(40, 560), d->uniform(318, 340), 0.55, 0x9fc9e8, 0.35, far_layer);
    // Books the next blast after a random pause, so there is one pending call at a time. Once Demo
    // is gone the lock above fails and the chain ends.
    d->stage->tweens().delayed_call(d->uniform(1.8, 3.2), d->distant);
  };
  s.tweens().delayed_call(1.85, d->distant);

  // The title drops in and bounces; the line under it fades in.
  auto title = add("demo_title", 400, -70);
  title->pointer_off();
  s.tweens().to(title, TweenProperty::y, 72, 1.3, {0.2, Ease::bounce_out, {}});
  auto sub = std::make_shared<stage::TextField>(
      label("engine demo  \u00b7  press FIRE or click the field", 16, 0x1D1F24, 0, 520));
  sub->set_position(400, 122);
  // Invisible from the start, so that the line doesn't show before its fade begins.
  sub->set_alpha(0);
  sub->pointer_off();
  s.add_child(sub);
  s.tweens().fade_in(sub, 0.8, {1.1, Ease::quad_out, {}});

  // The button: up / over / down frames, an elastic swell under the pointer.
  auto button = add("demo_button", 400, 438);
  button->set_button_mode(true);
  button->set_mouse_children(false);
  // The handlers are stored on the button itself; a strong pointer in them would keep it alive in
  // a cycle.
  std::weak_ptr<stage::Clip> wb = button;
  button->on(EventType::pointer_over, "demo_button", [&s, wb](stage::Event&) {
    auto b = wb.lock();
    // A pointer that comes in already held shows the pressed frame, as when it slides off the
    // button and back on.
    b->goto_and_stop(s.pointer_held() ? "down" : "over");
    s.tweens().to(b, {{TweenProperty::scale_x, 1.12}, {TweenProperty::scale_y, 1.12}}, 0.7,
                  {0, Ease::elastic_out, {}});
  });
  button->on(EventType::pointer_out, "demo_button", [&s, wb](stage::Event&) {
    auto b = wb.lock();
    b->goto_and_stop("up");
    s.tweens().to(b, {{TweenProperty::scale_x, 1.0}, {TweenProperty::scale_y, 1.0}}, 0.25,
                  {0, Ease::quad_out, {}});
  });
  button->on(EventType::pointer_down, "demo_button", [wb](stage::Event& e) {
    wb.lock()->goto_and_stop("down");
    e.stop_propagation();  // the field's own fire handler is not for presses here
  });
  // The pointer is still on the button when it is released there, so the frame goes back to "over"
  // and not to "up".
  button->on(EventType::pointer_up, "demo_button",
             [wb](stage::Event&) { wb.lock()->goto_and_stop("over"); });
  button->on(EventType::click, "demo_button", [wd](stage::Event&) {
    auto d = wd.lock();
    ++d->shots;
    d->counter->set_text("shots  " + std::to_string(d->shots));
    // The blast lands within 30 of the walker, one place in front of it. The index is looked up on
    // each click because distant blasts inserted lower down push the walker's index up.
    d->burst(d->walker->x() + d->uniform(-30, 30), 398, 1, 0, 0,
             d->stage->child_index(d->walker.get()) + 1);
    // A quick flash: up to 1.8 in 0.05 seconds, then back to 1 over 0.4 once that tween completes.
    d->stage->tweens().to(d->walker, TweenProperty::brightness, 1.8, 0.05,
                          {0, Ease::linear, [wd] {
                             if (auto d = wd.lock())
                               d->stage->tweens().to(d->walker, TweenProperty::brightness, 1, 0.4);
                           }});
  });

  d->counter = std::make_shared<stage::TextField>(label("shots  0", 16, 0xF2EFE6, -1, 140));
  d->counter->set_position(560, 440);
  d->counter->pointer_off();
  s.add_child(d->counter);
  // Empty for now; the frame listener at the end writes its text on each frame.
  d->info = std::make_shared<stage::TextField>(label("", 11, 0xE6D8BC, -1, 240));
  d->info->set_position(132, 464);
  d->info->pointer_off();
  s.add_child(d->info);

  // A click on the field itself drops a blast there.
  s.on(EventType::pointer_down, "demo_fire", [wd](stage::Event& e) {
    auto d = wd.lock();
    // Presses above y 150 are ignored; 150 itself still counts as the field.
    if (!d || e.stage_y < 150) return;
    d->burst(e.stage_x, e.stage_y, 0.8, 0, 0, d->stage->child_index(d->walker.get()) + 1);
  });

  // The cross-hair follows the pointer; over the button the system's hand shows instead.
  d->crosshair = add("demo_crosshair", 330, 330);
  // The cross-hair sits right under the pointer, so it must not catch the presses meant for the
  // button or the field.
  d->crosshair->pointer_off();
  s.set_system_pointer_visible(false);
  s.on(EventType::pointer_move, "demo_aim", [wd](stage::Event& e) {
    auto d = wd.lock();
    if (!d) return;
    d->crosshair->set_position(e.stage_x, e.stage_y);
    // Exactly one of the two pointers shows at a time: both calls take their answer from the same
    // flag.
    bool hand = d->stage->hand_pointer();
    d->crosshair->set_visible(!hand);
    d->stage->set_system_pointer_visible(hand);
  });

  // Keep the demo's state alive as long as the stage runs its frames.
  s.on_enter_frame("demo_info", [d] {
    // The int cast cuts off any fraction of the frame rate. This listener's copy of d is the one
    // strong reference that outlasts the function; without it the patrol and the distant blasts
    // would stop at their next callback.
    d->info->set_text("frame " + std::to_string(d->stage->frame_count()) + "  \u00b7  " +
                      std::to_string(int(d->stage->frame_rate())) + " fps");
  });
}

}  // namespace app
