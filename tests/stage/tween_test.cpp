#include <gtest/gtest.h>

#include "stage/clip.h"
#include "stage/stage.h"

using namespace stage;

TEST(Tween, NewTweenOfSamePropertyReplacesRunningOneOtherPropertyRunsOn) {
  auto st = Stage::create();
  st->set_frame_rate(10);
  auto o = DisplayObject::make("o");
  st->add_child(o);
  bool first_done = false, y_done = false;
  st->tweens().to(o, TweenProperty::x, 100, 1.0, {.on_complete = [&] { first_done = true; }});
  st->tweens().to(o, TweenProperty::y, 50, 1.0, {.on_complete = [&] { y_done = true; }});
  for (int i = 0; i < 5; ++i) st->advance_frame();
  EXPECT_NEAR(o->x(), 50, 1e-9);
  st->tweens().to(o, TweenProperty::x, -50, 1.0);  // takes over x from 50
  for (int i = 0; i < 5; ++i) st->advance_frame();
  EXPECT_NEAR(o->x(), 0, 1e-9);
  EXPECT_NEAR(o->y(), 50, 1e-9);  // y ran on to its end
  EXPECT_TRUE(y_done);
  for (int i = 0; i < 10; ++i) st->advance_frame();
  EXPECT_NEAR(o->x(), -50, 1e-9);
  EXPECT_FALSE(first_done);  // a replaced tween never completes
}

TEST(Tween, DelayFadeAndFrameTween) {
  auto st = Stage::create();
  st->set_frame_rate(4);
  Library lib;
  lib.define("strip", 100).starts_stopped = true;
  auto clip = lib.make("strip");
  auto o = DisplayObject::make("o");
  st->add_child(o);
  st->add_child(clip);
  int done = 0;
  st->tweens().fade_out(o, 0.5, {.delay = 0.5, .on_complete = [&] { ++done; }});
  st->tweens().to(clip, TweenProperty::frame, 100, 1.0);
  st->advance_frame();
  st->advance_frame();
  EXPECT_DOUBLE_EQ(o->alpha(), 1);  // still waiting
  EXPECT_TRUE(o->visible());
  st->advance_frame();
  EXPECT_NEAR(o->alpha(), 0.5, 1e-9);
  st->advance_frame();
  EXPECT_DOUBLE_EQ(o->alpha(), 0);
  EXPECT_FALSE(o->visible());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(clip->current_frame(), 100);
  st->tweens().fade_in(o, 0.25);
  EXPECT_TRUE(o->visible());  // shown at once, then raised
  st->advance_frame();
  EXPECT_DOUBLE_EQ(o->alpha(), 1);
}

TEST(Tween, RemovingAPictureStopsItsTweensAndThoseOfItsChildren) {
  auto st = Stage::create();
  auto parent = DisplayObject::make("p");
  auto kid = DisplayObject::make("k");
  parent->add_child(kid);
  st->add_child(parent);
  bool called = false;
  st->tweens().to(kid, TweenProperty::x, 10, 1, {.on_complete = [&] { called = true; }});
  int calls = 0;
  st->tweens().delayed_call(0.1, [&] { ++calls; });
  st->remove_child(parent.get());
  for (int i = 0; i < 48; ++i) st->advance_frame();
  EXPECT_DOUBLE_EQ(kid->x(), 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(calls, 1);  // delayed calls are not tied to a picture
}

TEST(Tween, EasesStartAtZeroAndEndAtOne) {
  for (Ease e :
       {Ease::linear, Ease::quad_in, Ease::quad_out, Ease::quad_in_out, Ease::cubic_out,
        Ease::quint_out, Ease::sine_in_out, Ease::back_out, Ease::bounce_out, Ease::elastic_out}) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-9) << int(e);
    EXPECT_NEAR(ease(e, 1), 1, 1e-9) << int(e);
  }
  EXPECT_GT(ease(Ease::back_out, 0.7), 1.0);      // overshoots
  EXPECT_GT(ease(Ease::elastic_out, 0.15), 1.0);  // springs past
}

// Taking out a picture marks dead every tween whose picture has died meanwhile, and stops the
// tweens of the picture taken out: also when it has no children, was never tweened, or was.
TEST(Tween, ARemovalMarksTheTweensOfDeadPicturesAndOfThePictureTakenOut) {
  auto st = Stage::create();
  auto leaf = [&] {
    auto o = DisplayObject::make("leaf");
    st->add_child(o);
    return o;
  };
  TweenOptions later;
  later.delay = 5;
  auto gone = DisplayObject::make("gone");  // off the stage: no removal stops its tween
  st->tweens().to(gone, TweenProperty::x, 10, 1, later);
  st->remove_child(leaf().get());  // nothing died yet: the tween runs on
  EXPECT_EQ(st->tweens().active(), 1u);
  gone.reset();
  EXPECT_EQ(st->tweens().active(), 1u);  // dead, not yet marked
  st->remove_child(leaf().get());        // a picture never tweened, with no children
  EXPECT_EQ(st->tweens().active(), 0u);

  // A tween of no picture at all counts as one of a dead picture.
  st->tweens().to(nullptr, TweenProperty::x, 10, 1, later);
  EXPECT_EQ(st->tweens().active(), 1u);
  st->remove_child(leaf().get());
  EXPECT_EQ(st->tweens().active(), 0u);

  // The same for a picture with children.
  auto holder = leaf();
  holder->add_child(DisplayObject::make("kid"));
  gone = DisplayObject::make("gone");
  st->tweens().to(gone, TweenProperty::x, 10, 1, later);
  gone.reset();
  EXPECT_EQ(st->tweens().active(), 1u);
  st->remove_child(holder.get());
  EXPECT_EQ(st->tweens().active(), 0u);

  // A leaf that has its own tween loses it, and so does a picture whose child has one.
  auto tweened = leaf();
  st->tweens().to(tweened, TweenProperty::x, 10, 1);
  st->remove_child(leaf().get());
  EXPECT_TRUE(st->tweens().is_tweening(tweened.get()));
  st->remove_child(tweened.get());
  EXPECT_FALSE(st->tweens().is_tweening(tweened.get()));
  auto kid = DisplayObject::make("kid");
  holder = leaf();
  holder->add_child(DisplayObject::make("other"));
  holder->add_child(kid);
  st->tweens().to(kid, TweenProperty::x, 10, 1);
  st->remove_child(holder.get());
  EXPECT_FALSE(st->tweens().is_tweening(kid.get()));
}

// A tween holds its picture only while code may run that could let it go: a frame's scripts, and
// the callback at the end (the picture is let go once the callback returns).
TEST(Tween, APictureLetGoByItsFrameScriptOrCallbackLivesToTheTweensEnd) {
  auto st = Stage::create();
  st->set_frame_rate(10);
  Library lib;
  Symbol& s = lib.define("leaver", 4);
  s.starts_stopped = true;
  s.script(3, [](Clip& c) { c.remove_from_parent(); });
  auto holder = DisplayObject::make("holder");
  st->add_child(holder);
  std::weak_ptr<DisplayObject> clip, dot;
  bool alive_in_callback = false;
  {
    auto c = lib.make("leaver");
    auto d = DisplayObject::make("dot");
    holder->add_child(c);
    holder->add_child(d);
    clip = c, dot = d;
    // The frame comes first: the move after it is set on the clip its script let go.
    st->tweens().to(c, {{TweenProperty::frame, 3}, {TweenProperty::x, 5}}, 0.1);
    st->tweens().to(d, TweenProperty::y, 2, 0.1, {.on_complete = [&] {
                      if (auto p = dot.lock()) p->remove_from_parent();
                      alive_in_callback = !dot.expired();
                    }});
  }
  st->advance_frame();
  EXPECT_TRUE(alive_in_callback);
  EXPECT_TRUE(clip.expired());
  EXPECT_TRUE(dot.expired());
  EXPECT_EQ(holder->num_children(), 0);
}
