// How the HUD pictures behave when the game drives them: the spread and its hit zone, the
// reload ring, the header toggles, the extras' timers, the victory panel, the gun and the
// day scene's lay-out.
#include <gtest/gtest.h>

#include "art/library.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace {

using stage::Clip;

// Each test gets its pictures by name from one shared library and then drives them by hand with
// gotos and advance(), so no stage or game loop is needed.
struct Hud : ::testing::Test {
  // The lambda runs on the first call only. Later calls return the same filled library by
  // reference, so the three define steps run once per process.
  static stage::Library& lib() {
    static stage::Library l = [] {
      stage::Library x;
      art::define_hud(x);
      art::define_panels(x);
      art::define_scenes(x);
      return x;
    }();
    return l;
  }
  // An unknown name is recorded as a failure here, with the name in the message, and the pointer
  // still goes back to the caller. An ASSERT cannot be used because it returns without a value.
  std::shared_ptr<Clip> make(const std::string& n) {
    auto c = lib().make(n);
    EXPECT_TRUE(c) << n;
    return c;
  }
};

// A missing object measures -1, which fails the range and growth checks below instead of
// dereferencing null.
double width_of(const stage::ObjectPtr& o) {
  return o ? o->width() : -1;
}

TEST_F(Hud, SpreadHitZoneGrowsFromAFewPixelsToAboutFortyAndHolds) {
  auto mc = make("kurzor01_mc");
  EXPECT_EQ(mc->total_frames(), 38);
  EXPECT_FALSE(mc->playing());
  EXPECT_FALSE(mc->mouse_enabled());
  EXPECT_FALSE(mc->mouse_children());
  double w = width_of(mc->child("stred"));
  EXPECT_GE(w, 3);
  EXPECT_LE(w, 6);
  mc->play();
  // The clip rests on frame 1, so the first advance lands on 2 and f matches the frame through 37
  // advances. Each width must beat the one before, which w carries along. A wrong frame ends the
  // test, since later widths would be compared out of step.
  for (int f = 2; f <= 38; ++f) {
    mc->advance();
    ASSERT_EQ(mc->current_frame(), f);
    double now = width_of(mc->child("stred"));
    EXPECT_GT(now, w) << "frame " << f;
    w = now;
  }
  EXPECT_NEAR(w, 40, 3);
  // One advance beyond the last frame tells a clip that stops from one that loops back to 1.
  mc->advance();
  EXPECT_EQ(mc->current_frame(), 38) << "the spread stops at its widest";
  ASSERT_TRUE(mc->child("okraj"));
  EXPECT_EQ(mc->clip("okraj")->current_frame(), 38) << "the ring follows the spread";
}

TEST_F(Hud, ReloadRingHidesItselfWhenFull) {
  auto mc = make("kurzor01_mc");
  Clip* kruh = mc->clip("kruh");
  ASSERT_TRUE(kruh);
  // Shown by the test itself, so the half-way check proves that earlier frames leave the ring
  // visible, and the hidden state at the end must come from the jump to the last frame.
  kruh->set_visible(true);
  kruh->goto_and_stop(1);
  kruh->goto_and_stop(kruh->total_frames() / 2);
  EXPECT_TRUE(kruh->visible());
  kruh->goto_and_stop(kruh->total_frames());
  EXPECT_FALSE(kruh->visible());
}

TEST_F(Hud, HeaderTogglesSettleOnTheNewState) {
  for (const char* name : {"efekty5_mc", "hudba5_mc"}) {
    auto icon = make(name);
    // switching on: shown off (frame 2), played from frame 2, ends on frame 1
    icon->goto_and_stop(2);
    icon->goto_and_play(2);
    // Four advances are more than the change needs, to prove that it stops. A plain two-frame loop
    // would go 2, 1, 2, 1, 2 and end where it began, failing the next check.
    for (int i = 0; i < 4; ++i) icon->advance();
    EXPECT_EQ(icon->current_frame(), 1) << name;
    EXPECT_FALSE(icon->playing()) << name;
    // switching off: shown on (frame 1), played from frame 1, ends on frame 2
    icon->goto_and_play(1);
    for (int i = 0; i < 4; ++i) icon->advance();
    EXPECT_EQ(icon->current_frame(), 2) << name;
    EXPECT_FALSE(icon->playing()) << name;
    // the set-up's plain goto shows either state and stays
    icon->goto_and_stop(1);
    // The goto starts from frame 2, where the switching-off run ended, so it really changes the
    // state. The advance then shows that a stopped icon does not run on.
    icon->advance();
    EXPECT_EQ(icon->current_frame(), 1) << name;
  }
}

// The kind is also the frame of the group clip that holds this extra's timer.
struct TimerCase {
  int kind;
  int explosion_frame;  // a frame the rules of the extras read
};

TEST_F(Hud, ExtrasTimersRunOnceWithAHitZoneOnTheirBlastFrames) {
  const TimerCase cases[] = {{1, 56}, {2, 56}, {3, 29}, {4, 63}, {5, 2}};
  auto group = make("casovac_granat_mc");
  EXPECT_EQ(group->total_frames(), 5);
  for (auto& tc : cases) {
    SCOPED_TRACE("extra " + std::to_string(tc.kind));
    group->goto_and_stop(tc.kind);
    // Fetched again after every goto, because the group's frame decides which timer is there.
    Clip* mc = group->clip("mc");
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->current_frame(), 1);
    EXPECT_FALSE(mc->visible());
    EXPECT_FALSE(mc->playing());
    // At least two frames must follow the blast frame: kind 5, with its blast on 2, needs 4
    // frames, and kind 1 needs 58.
    EXPECT_GE(mc->total_frames(), tc.explosion_frame + 2);
    // started the way the game starts it: played from frame 1
    mc->goto_and_play(1);
    // Frames on which the hit zone exists, in the order played, so the front is the earliest.
    std::vector<int> zone_frames;
    bool barrage_centre = true;
    // With n frames, n - 1 advances reach the last and the nth wraps to 1. The bound also ends the
    // loop for a timer that sticks, which the check for frame 1 afterwards reports.
    for (int step = 0; step < mc->total_frames(); ++step) {
      mc->advance();
      // Leaves before the visibility check, since the idle frame is meant to be hidden.
      if (mc->current_frame() == 1) break;
      EXPECT_TRUE(mc->visible()) << "frame " << mc->current_frame();
      if (auto z = mc->child("stred")) {
        zone_frames.push_back(mc->current_frame());
        EXPECT_GE(z->width(), 60);
      }
      // Kind 4 must keep its "granat" child on every frame played from 63 on. The flag gathers any
      // gap and is checked once after the run; for other kinds it stays true.
      if (tc.kind == 4 && mc->current_frame() >= 63 && !mc->child("granat")) barrage_centre = false;
    }
    EXPECT_EQ(mc->current_frame(), 1) << "the timer comes back to its idle frame";
    EXPECT_FALSE(mc->visible());
    EXPECT_FALSE(mc->playing());
    ASSERT_FALSE(zone_frames.empty());
    EXPECT_NE(std::find(zone_frames.begin(), zone_frames.end(), tc.explosion_frame),
              zone_frames.end());
    EXPECT_GE(zone_frames.front(), 2);
    EXPECT_TRUE(barrage_centre);
  }
}

TEST_F(Hud, VictoryPanelStartsQuietHoldsAtSixtyFiveAndCloses) {
  auto p = make("well_done_mc");
  for (const char* b : {"well_done_nevid", "play_more_nevid"}) {
    ASSERT_TRUE(p->child(b)) << b;
    EXPECT_FALSE(p->child(b)->visible()) << b;
    EXPECT_EQ(p->child(b)->alpha(), 0) << b;
  }
  EXPECT_FALSE(p->child("base")->visible());
  EXPECT_FALSE(p->child("completed")->visible());
  EXPECT_EQ(p->child("well_done2")->alpha(), 0);
  Clip* mc = p->clip("mc");
  ASSERT_TRUE(mc);
  EXPECT_FALSE(mc->playing());
  mc->play();
  // Frame 65 is 64 advances from frame 1, so 100 would overrun it if the clip did not stop there.
  for (int i = 0; i < 100; ++i) mc->advance();
  EXPECT_EQ(mc->current_frame(), 65);
  mc->play();
  for (int i = 0; i < 200; ++i) mc->advance();
  // Needed beside the next check: a clip of just 65 frames would also sit on its last frame, but
  // would have no closing part.
  EXPECT_GT(mc->current_frame(), 65);
  EXPECT_EQ(mc->current_frame(), mc->total_frames()) << "the closing part ends and stays";
}

TEST_F(Hud, EachGunRemembersItsRestAndKeepsItsFireHidden) {
  auto puska = make("puska_mc");
  EXPECT_EQ(puska->total_frames(), 5);
  for (int w = 1; w <= 5; ++w) {
    SCOPED_TRACE("weapon " + std::to_string(w));
    puska->goto_and_stop(w);
    Clip* mc = puska->clip("mc");
    ASSERT_TRUE(mc);
    ASSERT_TRUE(mc->child("ruka"));
    ASSERT_TRUE(mc->child("zablesk"));
    // Presence is checked first, then the stored values must equal the clip's own placed position.
    // The default of -1 stands in for a value that is absent.
    EXPECT_TRUE(mc->props().has("zaloha_x"));
    EXPECT_EQ(mc->props().num("zaloha_x", -1), mc->x());
    EXPECT_EQ(mc->props().num("zaloha_y", -1), mc->y());
    EXPECT_FALSE(mc->child("zablesk")->visible());
  }
  // the heavy weapon's blast plays from frame 2 and comes back to frame 1 hidden
  Clip* z = puska->clip("mc")->clip("zablesk");
  ASSERT_TRUE(z);
  // The loop left the gun on frame 5, so this is weapon 5's blast.
  z->goto_and_play(2);
  EXPECT_TRUE(z->visible());
  // Stops at the first return to frame 1. From frame 2 of n that takes n - 1 advances, so the
  // bound of n is enough and still ends a blast that never returns.
  for (int i = 0; i < z->total_frames() && z->current_frame() != 1; ++i) z->advance();
  EXPECT_EQ(z->current_frame(), 1);
  EXPECT_FALSE(z->visible());
}

TEST_F(Hud, BarsKeepUnplacedButtonsOutOfViewAndIndicatorsStopped) {
  auto scene = make("scene_game");
  scene->goto_and_stop(2);
  auto zbrane = scene->clip("zbrane");
  ASSERT_TRUE(zbrane);
  for (int w = 1; w <= 5; ++w) {
    auto b = zbrane->clip("w" + std::to_string(w));
    ASSERT_TRUE(b) << w;
    EXPECT_TRUE(b->button_mode()) << w;
    EXPECT_EQ(b->total_frames(), 2);
    ASSERT_TRUE(b->child("btn"));
    auto r = b->stage_bounds();
    // True when the button's box overlaps the 800 x 480 view at all, so a button that fails it is
    // wholly outside.
    bool in_view = r.right() > 0 && r.x < 800 && r.bottom() > 0 && r.y < 480;
    // Only w1 starts in view; w2 to w5 must lie outside on any side.
    EXPECT_EQ(in_view, w == 1) << "w" << w;
  }
  EXPECT_NEAR(zbrane->child("w5")->width(), 60, 0.5);
  auto granaty = scene->clip("granaty");
  for (int e = 1; e <= 4; ++e) {
    auto b = granaty->clip("e" + std::to_string(e));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->button_mode());
    ASSERT_TRUE(b->child("kusy") && b->child("kusy")->as_text());
    EXPECT_EQ(b->child("kusy")->as_text()->text(), "0");
    // A right edge below 0 puts the whole button left of the view.
    EXPECT_LT(b->stage_bounds().right(), 0) << "e" << e;
  }
  for (const char* n : {"naboje", "nabijanie_mc"}) {
    Clip* c = scene->clip(n);
    ASSERT_TRUE(c) << n;
    EXPECT_EQ(c->total_frames(), 100) << n;
    EXPECT_FALSE(c->playing()) << n;
    // in the top band, where no enemy stands: it is also the blast zone of frames without one
    EXPECT_LT(c->stage_bounds().bottom(), 150) << n;
  }
  EXPECT_EQ(scene->clip("naboje")->current_frame(), 100) << "a day starts loaded";
  EXPECT_EQ(scene->clip("nabijanie_mc")->current_frame(), 1);
}

TEST_F(Hud, DayScenePlacesTheHudOnEveryFrame) {
  auto scene = make("scene_game");
  EXPECT_EQ(scene->total_frames(), 41);
  EXPECT_FALSE(scene->playing()) << "the set-up chooses the frame";
  const char* names[] = {"kurzor",      "puska",
                         "zbrane",      "granaty",
                         "naboje",      "nabijanie_mc",
                         "zdravie_bar", "blood",
                         "tien",        "zemetras",
                         "day",         "rest1",
                         "menu1",       "kkk",
                         "re",          "des",
                         "otazka",      "efekty5",
                         "efekty5_nev", "hudba5",
                         "hudba5_nev",  "casovac_granat",
                         "text_level",  "text_time",
                         "text_bonus",  "logo",
                         "ruka"};
  // Kept from before the jumps, to be compared by identity after them: a cursor rebuilt on some
  // frame would be a different object.
  auto kurzor = scene->child("kurzor");
  // The first and last frames and two between them.
  for (int f : {1, 2, 20, 41}) {
    scene->goto_and_stop(f);
    for (auto* n : names) EXPECT_TRUE(scene->child(n)) << n << " on frame " << f;
  }
  EXPECT_EQ(scene->child("kurzor"), kurzor) << "the same pictures live through every frame";
  EXPECT_FALSE(scene->child("blood")->visible());
  EXPECT_FALSE(scene->child("zemetras")->visible());
  EXPECT_FALSE(scene->child("otazka")->visible());
  EXPECT_TRUE(scene->child("tien")->visible());
  // The shade must cover the whole 800 x 480 view, with no uncovered strip at any edge.
  auto t = scene->child("tien")->stage_bounds();
  EXPECT_TRUE(t.x <= 0 && t.y <= 0 && t.right() >= 800 && t.bottom() >= 480);
  for (const char* off : {"re", "des"})
    EXPECT_LT(scene->child(off)->stage_bounds().bottom(), 0) << off;
  for (const char* tf : {"text_level", "text_time", "text_bonus"})
    EXPECT_TRUE(scene->child(tf)->as_text()) << tf;
  ASSERT_TRUE(scene->find("day.den.mc"));
  EXPECT_TRUE(scene->find("day.den.mc")->as_text());
  // Each dot steps down one child, so "kurzor.mc.stred" also proves that "kurzor" and its "mc"
  // exist.
  for (const char* p : {"rest1.rest", "menu1.menu_nev", "re.restartuj_ma", "re.shop",
                        "re.main_menu", "otazka.yes_nev", "otazka.no_nev", "otazka.cancel_nev",
                        "blood.mc1", "blood.mc2", "kurzor.mc.stred", "kurzor.mc.kruh",
                        "kurzor.mc.okraj", "kurzor.sniper", "kurzor.kurzor2", "zdravie_bar.maska"})
    EXPECT_TRUE(scene->find(p)) << p;
  // Both flags are needed: one takes the cursor itself out of mouse handling, the other its
  // children.
  EXPECT_FALSE(scene->clip("kurzor")->mouse_enabled());
  EXPECT_FALSE(scene->clip("kurzor")->mouse_children());
  EXPECT_EQ(scene->clip("kurzor")->clip("kurzor2")->total_frames(), 4);
}

TEST_F(Hud, DayOptionsPanelHasEveryControl) {
  auto p = make("options_menu_mc2");
  const char* buttons[] = {"close1", "resume1", "sound_effects", "music", "low",
                           "middle", "high",    "shop",          "rest",  "main_menu"};
  for (auto* b : buttons) {
    Clip* c = p->clip(b);
    ASSERT_TRUE(c) << b;
    EXPECT_TRUE(c->button_mode()) << b;
  }
  for (const char* t : {"sound_effects", "music"}) {
    // The length is checked before the jump, so that frame 3 is known to exist. The advance then
    // shows that the state holds.
    EXPECT_GE(p->clip(t)->total_frames(), 3) << t;
    p->clip(t)->goto_and_stop(3);
    p->clip(t)->advance();
    EXPECT_EQ(p->clip(t)->current_frame(), 3) << t;
  }
  // The quality buttons go through the same steps as the toggles above, but need a fourth frame.
  for (const char* q : {"low", "middle", "high"}) {
    EXPECT_GE(p->clip(q)->total_frames(), 4) << q;
    p->clip(q)->goto_and_stop(4);
    p->clip(q)->advance();
    EXPECT_EQ(p->clip(q)->current_frame(), 4) << q;
  }
}

}  // namespace
