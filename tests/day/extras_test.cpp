// The extras and the heavy weapon on a real day with the game's art: placing, stock, the
// timer's explosions on their frames, disarming, and the heavy weapon's reload.
#include "combat/extras.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/library.h"
#include "combat/aim.h"
#include "combat/weapon_bar.h"
#include "day/day_runner.h"
#include "fight_fixture.h"
#include "game_art.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace {

// Far right of the field, before the house: no enemy stands there early in day 1.
constexpr double kSpotX = 640, kSpotY = 420;

struct Strikes {
  std::shared_ptr<stage::Stage> st = stage::Stage::create();
  std::shared_ptr<fighttest::RecordingSound> sound = std::make_shared<fighttest::RecordingSound>();
  std::unique_ptr<base::game_state> gs;

  explicit Strikes(int stock = 3) {
    day::DayOptions opt;
    opt.log = [](const std::string&) {};
    opt.sound = sound;
    opt.prepare = [stock](base::game_state& g) {
      g.e1_kupene = g.e2_kupene = g.e3_kupene = g.e4_kupene = stock;
      g.w5_kupene = true;
    };
    gs = day::start_day(*st, testart::library(), opt);
    frames(40);  // past the opening fade, when the day takes input
  }
  ~Strikes() { day::leave_day(*gs); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) st->advance_frame();
  }
  stage::ObjectPtr button(const std::string& name) const {
    auto bar = gs->scene->child(name[0] == 'e' ? "granaty" : "zbrane");
    return bar->child(name);
  }
  void click(const std::string& name) {
    auto btn = button(name)->child("btn");
    const stage::Rect r = btn->stage_bounds();
    tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  void tap(double x, double y) {
    st->pointer_move(x, y);
    st->pointer_down(x, y);
    st->pointer_up(x, y);
  }
  int stock(int k) const {
    return combat::count_of(button("e" + std::to_string(k))->child("kusy")->as_text()->text());
  }
  stage::Clip* timer() const { return combat::extras_timer(*gs); }
  int timer_frame() const { return timer() ? timer()->current_frame() : 0; }
  int explosions() const { return sound->count("mina_vybuch"); }

  // Runs the timer out; returns the timer frames on which an explosion came.
  std::vector<int> run_out(int limit = 200) {
    std::vector<int> at;
    for (int i = 0; i < limit; ++i) {
      const int before = explosions();
      frames(1);
      if (timer_frame() <= 1) break;
      if (explosions() > before) at.push_back(timer_frame());
    }
    return at;
  }
};

std::vector<int> every_third(int from, int to) {
  std::vector<int> v;
  for (int f = from; f <= to; f += 3) v.push_back(f);
  return v;
}

TEST(Extras, EachKindExplodesOnItsOwnFramesAndIsDisarmedAtTheEnd) {
  struct Case {
    int kind;
    std::vector<int> frames;
    int applause;  // potlesk2 sounds at the placing
  } cases[] = {{1, {56}, 0}, {2, {56}, 0}, {3, {29}, 1}, {4, every_third(63, 108), 2}};
  for (const Case& c : cases) {
    Strikes s;
    s.click("e" + std::to_string(c.kind));
    ASSERT_EQ(s.gs->strielanie_granatu, c.kind);
    s.frames(1);
    s.tap(kSpotX, kSpotY);
    // The timer starts where the tap was.
    ASSERT_TRUE(s.timer()->playing()) << c.kind;
    const stage::Point placed = s.gs->scene->child("casovac_granat")->global_position();
    EXPECT_EQ(placed.x, kSpotX) << c.kind;
    EXPECT_EQ(placed.y, kSpotY) << c.kind;
    s.frames(1);
    EXPECT_EQ(s.timer_frame(), 2) << c.kind;
    EXPECT_EQ(s.stock(c.kind), 2) << c.kind;
    EXPECT_EQ(s.gs->strielanie_granatu, c.kind) << "armed while it runs";
    EXPECT_EQ(s.sound->count("potlesk2"), c.applause) << c.kind;
    std::vector<int> at = s.run_out();
    EXPECT_EQ(at, c.frames) << c.kind;
    EXPECT_EQ(s.gs->strielanie_granatu, 0) << c.kind;
    EXPECT_EQ(s.gs->e1_kupene + s.gs->e2_kupene + s.gs->e3_kupene + s.gs->e4_kupene, 12)
        << "the stock on the bar is the day's record; the economy waits for a victory";
  }
}

TEST(Extras, TheBarrageIsAnnouncedInTwoLoopsHalfASecondApart) {
  Strikes s;
  s.click("e4");
  s.frames(1);
  s.tap(kSpotX, kSpotY);
  std::vector<std::pair<int, int>> applause;
  for (auto& p : s.sound->played)
    if (p.name == "potlesk2") applause.push_back({p.start_ms, p.loops});
  EXPECT_EQ(applause, (std::vector<std::pair<int, int>>{{0, 3}, {500, 4}}));
  EXPECT_EQ(s.sound->volumes("potlesk2"), (std::vector<double>{1, 1})) << "effects volume";
  // With the effects off they start silent.
  Strikes quiet;
  quiet.gs->transform2 = 0;
  quiet.gs->transform3 = 0;
  quiet.click("e4");
  quiet.frames(1);
  quiet.tap(kSpotX, kSpotY);
  EXPECT_EQ(quiet.sound->volumes("potlesk2"), (std::vector<double>{0, 0}));
}

TEST(Extras, TapsThatPlaceNothing) {
  // In the HUD band, its edge at y 150 included, nothing is placed and no stock is used;
  // just below it the extra is placed.
  for (double y : {140.0, 150.0, 151.0}) {
    SCOPED_TRACE(y);
    Strikes s;
    s.click("e1");
    s.frames(1);
    s.tap(kSpotX, y);
    const bool placed = y > 150;
    EXPECT_EQ(s.timer()->playing(), placed);
    EXPECT_EQ(s.stock(1), placed ? 2 : 3);
  }
  // A second press while the timer runs places nothing; the gun fires instead.
  {
    Strikes s;
    s.click("e1");
    s.frames(1);
    s.tap(kSpotX, kSpotY);
    s.frames(5);
    const int running = s.timer_frame();
    s.st->pointer_move(300, 300);
    s.st->pointer_down(300, 300);
    EXPECT_TRUE(s.gs->strielanie) << "the press holds the trigger";
    EXPECT_EQ(s.stock(1), 2);
    EXPECT_EQ(s.timer_frame(), running);
    s.st->pointer_up(300, 300);
  }
}

TEST(Extras, ChoosingAWeaponMidRunDisarmsButTheRunGoesOn) {
  struct Case {
    int kind;
    std::vector<int> frames;                    // explosions after the weapon is chosen
  } cases[] = {{1, {56}}, {3, {}}, {4, {56}}};  // frame 56 goes off whenever a gun is current
  for (const Case& c : cases) {
    Strikes s;
    s.click("e" + std::to_string(c.kind));
    s.frames(1);
    s.tap(kSpotX, kSpotY);
    s.frames(10);
    s.click("w1");
    EXPECT_EQ(s.gs->strielanie_granatu, 0) << c.kind;
    EXPECT_GT(s.timer_frame(), 1) << c.kind;
    EXPECT_EQ(s.run_out(), c.frames) << c.kind;
  }
}

TEST(Extras, ChoosingAnotherExtraMidRunStopsTheBlast) {
  Strikes s;
  s.click("e1");
  s.frames(1);
  s.tap(kSpotX, kSpotY);
  s.frames(20);
  s.click("e2");
  EXPECT_EQ(s.gs->strielanie_granatu, 2);
  EXPECT_EQ(s.timer_frame(), 1) << "the new extra's timer is idle";
  const int before = s.explosions();
  s.frames(60);
  EXPECT_EQ(s.explosions(), before);
  EXPECT_EQ(s.stock(2), 3);
}

TEST(Extras, TheLastOneTakesItsButtonOffTheBarWhileItsTimerRuns) {
  Strikes s(1);
  s.click("e3");
  s.frames(1);
  s.tap(kSpotX, kSpotY);
  EXPECT_EQ(s.stock(3), 0);
  EXPECT_EQ(s.button("e3")->x(), -500);
  s.frames(1);
  EXPECT_GT(s.timer_frame(), 1);
  EXPECT_EQ(s.run_out(), std::vector<int>{29});
}

TEST(Extras, ThePlacementCursorStandsWhereTheExtraWillLand) {
  Strikes s;
  // The gun's cross-hair was dragged somewhere else before.
  s.st->pointer_move(300, 300);
  s.st->pointer_down(300, 300);
  s.st->pointer_move(200, 380);
  s.st->pointer_up(200, 380);
  s.click("e1");
  s.frames(1);
  // A mouse hovering with the extra armed: the cursor is under the pointer, in the field
  // and (held at the HUD band's edge) over the HUD.
  auto kurzor = s.gs->scene->child("kurzor");
  s.st->pointer_move(kSpotX, kSpotY);
  EXPECT_EQ(kurzor->x(), kSpotX);
  EXPECT_EQ(kurzor->y(), kSpotY);
  EXPECT_TRUE(kurzor->visible());
  EXPECT_FALSE(s.st->system_pointer_visible());
  s.st->pointer_move(500, 60);
  EXPECT_TRUE(s.st->system_pointer_visible()) << "the HUD's buttons take the pointer";
  s.st->pointer_move(kSpotX, kSpotY);
  s.st->pointer_down(kSpotX, kSpotY);
  s.st->pointer_up(kSpotX, kSpotY);
  auto timer = s.gs->scene->child("casovac_granat");
  const stage::Point at = timer->global_position();
  EXPECT_EQ(at.x, kurzor->x());
  EXPECT_EQ(at.y, kurzor->y());
}

TEST(Extras, AfterTheRunTheGunIsPosedAndTheExtrasButtonRests) {
  for (const char* first : {"", "w1"}) {
    SCOPED_TRACE(first);
    Strikes s;
    if (*first) s.click(first);  // a weapon chosen again gives a fresh gun picture
    s.click("e1");
    s.frames(1);
    s.tap(kSpotX, kSpotY);
    s.frames(2);
    // While the timer runs the gun is back: posed towards the cross-hair, below the HUD
    // band, not hanging from the top-left corner.
    auto puska = s.gs->scene->child("puska");
    auto gun = puska->child("mc");
    ASSERT_TRUE(puska->visible());
    ASSERT_TRUE(gun->visible());
    EXPECT_GT(gun->global_position().y, combat::kHudBand);
    EXPECT_GT(gun->global_position().x, 50);
    s.run_out();
    EXPECT_EQ(s.gs->strielanie_granatu, 0);
    auto* e1 = stage::clip_of(s.button("e1"));
    EXPECT_EQ(e1->current_frame(), 1) << "no longer shown as chosen";
    EXPECT_NEAR(e1->alpha(), 0.6, 1e-9);
  }
}

TEST(HeavyWeapon, BlastsAtOnceAndIsLoadedAgainOnlyAfterItsReload) {
  Strikes s;
  s.click("w5");
  s.frames(1);
  ASSERT_EQ(s.gs->weapon_akt, 5);
  s.tap(kSpotX, kSpotY);
  EXPECT_EQ(s.explosions(), 2) << "the explosion's own sound and the blast's";
  EXPECT_EQ(s.sound->volumes("mina_vybuch"), (std::vector<double>{1, 1})) << "effects volume";
  EXPECT_EQ(s.timer_frame(), 1) << "played from frame 1";
  EXPECT_FALSE(s.gs->strielanie);
  s.frames(1);
  EXPECT_GT(s.timer_frame(), 1);
  int blast_frames = 1;
  for (; s.timer_frame() > 1 && blast_frames < 200; ++blast_frames) {
    const int before = s.explosions();
    s.frames(1);
    EXPECT_EQ(s.explosions(), before) << "no further explosion from the timer";
  }
  // The reload restarts on every frame of the blast: it fills 2.5 s (60 frames) after the
  // blast's last frame, not after the shot. The blast is long enough to tell the two apart.
  ASSERT_GT(blast_frames, 12);
  auto* naboje = stage::clip_of(s.gs->scene->child("naboje"));
  int to_loaded = 0;
  for (; naboje->current_frame() != 100 && to_loaded < 200; ++to_loaded) {
    if (to_loaded == 24) {  // one second after the blast's end a tap does nothing
      s.tap(kSpotX, kSpotY);
      EXPECT_EQ(s.explosions(), 2);
      EXPECT_EQ(s.timer_frame(), 1);
    }
    s.frames(1);
  }
  EXPECT_NEAR(to_loaded, 60, 2);
  s.tap(kSpotX, kSpotY);
  EXPECT_EQ(s.explosions(), 4) << "loaded, it fires again";
}

}  // namespace
