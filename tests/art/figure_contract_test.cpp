// The man figure and the soldier picture hold every name, frame, label and child the enemy and
// ragdoll rules drive, and their sizes agree with the world's draw scales.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/library.h"
#include "art/soldier_types.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

class Figure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    lib_ = new stage::Library;
    art::define_figures(*lib_);
  }
  static void TearDownTestSuite() { delete lib_; }

  std::shared_ptr<Clip> make(const std::string& name) {
    auto c = lib_->make(name);
    EXPECT_TRUE(c) << name;
    return c;
  }
  static Clip* hand(Clip& man, const char* side) {
    auto h = man.find(std::string(side) + ".hand");
    return h ? h->as_clip() : nullptr;
  }
  // The soldier as the world draws it: picture scale 1.69125 (initwidth 30.75 at 5.5).
  std::shared_ptr<stage::Stage> on_stage(const std::shared_ptr<Clip>& soldier) {
    auto st = stage::Stage::create();
    soldier->set_position(400, 300);
    soldier->set_scale(1.69125, 1.69125);
    st->add_child(soldier);
    return st;
  }

  static stage::Library* lib_;
};
stage::Library* Figure::lib_ = nullptr;

const char* const kLoops[] = {"stand", "walk", "run", "duck", "duck2", "duck_crouch", "granat"};

TEST_F(Figure, EveryAnimationLoopsThroughItsEndLabel) {
  auto man = make("chlap");
  for (const char* l : kLoops) {
    SCOPED_TRACE(l);
    auto start = man->symbol().frame_of(l);
    auto end = man->symbol().frame_of(std::string(l) + "_end");
    ASSERT_TRUE(start && end);
    EXPECT_GE(*end - *start, 12);
    man->goto_and_play(*end - 1);
    man->advance();  // onto the "_end" frame, whose script jumps back
    EXPECT_EQ(man->current_frame(), *start);
    EXPECT_TRUE(man->playing());
  }
  // A hit hands over to the stance: the soldier stands again, stopped.
  ASSERT_TRUE(man->has_label("pain_left"));
  man->goto_and_play("pain_left");
  for (int i = 0; i < 40 && man->playing(); ++i) man->advance();
  EXPECT_EQ(man->current_label(), "stand");
  EXPECT_FALSE(man->playing());
}

TEST_F(Figure, GaitsSurviveTheRandomStartOffset) {
  // Soldiers start up to 24 frames past their gait's label; they must still be in the gait.
  auto man = make("chlap");
  for (const char* gait : {"walk", "run"}) {
    int start = *man->symbol().frame_of(gait);
    for (int k = 0; k <= 24; ++k) {
      man->goto_and_play(start + k);
      EXPECT_NE(man->current_label().find(gait), std::string::npos) << gait << " +" << k;
    }
  }
}

TEST_F(Figure, PartsHaveOneFramePerSoldierType) {
  auto man = make("chlap");
  for (const char* p : {"head", "body", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2"}) {
    ASSERT_TRUE(man->clip(p)) << p;
    EXPECT_EQ(man->clip(p)->total_frames(), art::kSoldierTypeCount) << p;
  }
  Clip* front = hand(*man, "hand_front");
  Clip* back = hand(*man, "hand_back");
  ASSERT_TRUE(front && back);
  for (auto [h, p] :
       {std::pair{front, "arm11"}, {front, "arm12"}, {back, "arm21"}, {back, "arm22"}}) {
    ASSERT_TRUE(h->clip(p)) << p;
    EXPECT_EQ(h->clip(p)->total_frames(), art::kSoldierTypeCount) << p;
  }
}

TEST_F(Figure, HandsHoldWhatEachLabelNeeds) {
  auto man = make("chlap");
  Clip* front = hand(*man, "hand_front");
  Clip* back = hand(*man, "hand_back");
  for (const char* l : {"riffle", "riffle_shot", "pistol", "pistol_shot", "granat", "hodenie",
                        "hodenie_end", "granat_vybranie"})
    EXPECT_TRUE(front->has_label(l)) << l;
  struct Case {
    const char* label;
    int front_gun_frames;  // 0: no gun in the front hand
    bool fuse, grenade;
  };
  for (Case c : {Case{"riffle", 4, false, false}, Case{"pistol", 1, false, false},
                 Case{"granat", 0, true, true}, Case{"hodenie", 0, true, true}}) {
    SCOPED_TRACE(c.label);
    front->goto_and_stop(c.label);
    back->goto_and_stop(front->current_frame());
    for (const char* ch : {"arm11", "arm12"}) EXPECT_TRUE(front->child(ch));
    EXPECT_TRUE(front->child("zablesk") || !c.front_gun_frames);
    Clip* gun = front->clip("zbran");
    EXPECT_EQ(gun ? gun->total_frames() : 0, c.front_gun_frames);
    EXPECT_EQ(bool(front->clip("casovac")), c.fuse);
    Clip* g = back->clip("zbran");
    EXPECT_EQ(bool(g), c.grenade);
    if (g) {
      EXPECT_EQ(g->total_frames(), 2);
    }
  }
}

TEST_F(Figure, ShotsReturnToTheHoldAndFireFlashes) {
  auto man = make("chlap");
  Clip* front = hand(*man, "hand_front");
  for (auto [shot, hold, flash_from] :
       {std::tuple{"riffle_shot", "riffle", 1}, std::tuple{"pistol_shot", "pistol", 4}}) {
    SCOPED_TRACE(shot);
    front->goto_and_play(shot);
    Clip* flash = front->clip("zablesk");
    ASSERT_TRUE(flash);
    flash->goto_and_play(flash_from);
    bool lit = false;
    for (int i = 0; i < 12; ++i) {
      front->advance();
      flash->advance();
      lit = lit || flash->num_children() > 0;
    }
    EXPECT_EQ(front->current_label(), hold);
    EXPECT_FALSE(front->playing());
    EXPECT_TRUE(lit);
    EXPECT_EQ(flash->current_frame(), 1);
    EXPECT_FALSE(flash->playing());
  }
}

TEST_F(Figure, GrenadeThrowCycleAsTheRulesDriveIt) {
  auto soldier = make("panak01_obj");
  auto st = on_stage(soldier);
  Clip* man = soldier->clip("chlap");
  Clip* front = hand(*man, "hand_front");
  front->goto_and_stop("granat");
  auto fuse_at = [&] { return front->clip("casovac")->current_frame(); };
  int frames = 0;
  while (fuse_at() <= 20 && frames < 100) st->advance_frame(), ++frames;
  EXPECT_GE(frames, 15);  // a fresh grenade is not thrown at once
  EXPECT_LT(frames, 40);
  front->goto_and_play("hodenie");
  for (frames = 0; front->current_label() != "hodenie_end" && frames < 40; ++frames)
    st->advance_frame();
  ASSERT_EQ(front->current_label(), "hodenie_end");
  st->advance_frame();
  EXPECT_EQ(front->current_label(), "hodenie_end");  // waits there for the rules
  front->goto_and_stop("granat_vybranie");
  for (frames = 0; front->current_label() != "granat" && frames < 40; ++frames) st->advance_frame();
  EXPECT_EQ(front->current_label(), "granat");
  EXPECT_LE(fuse_at(), 3);  // the fuse starts again for the next grenade
}

// Each joint marker sits in its part and on the partner part it joins, in every frame.
TEST_F(Figure, JointMarkersJoinTheRightParts) {
  struct Joint {
    const char* holder;  // path from the man
    const char* marker;
    const char* partner;
  };
  const Joint joints[] = {
      {"body", "klb_head", "head"},
      {"body", "klb_leg11", "leg11"},
      {"body", "klb_leg21", "leg21"},
      {"leg11", "klb_leg12", "leg12"},
      {"leg12", "klb_foot1", "foot1"},
      {"leg21", "klb_leg22", "leg22"},
      {"leg22", "klb_foot2", "foot2"},
      {"hand_front.hand.arm11", "klb_body", "body"},
      {"hand_front.hand.arm12", "klb_arm11", "hand_front.hand.arm11"},
  };
  auto man = make("chlap");
  for (int f = 1; f <= man->total_frames(); ++f) {
    man->goto_and_stop(f);
    for (const char* h : {"riffle", "granat"}) {
      hand(*man, "hand_front")->goto_and_stop(h);
      for (const Joint& j : joints) {
        auto holder = man->find(j.holder);
        auto partner = man->find(j.partner);
        ASSERT_TRUE(holder && partner) << j.holder;
        auto m = holder->child(j.marker);
        ASSERT_TRUE(m) << j.marker;
        EXPECT_FALSE(m->visible());
        stage::Point p = m->global_position();
        stage::Rect in_holder = holder->bounds_in(nullptr), other = partner->bounds_in(nullptr);
        EXPECT_TRUE(in_holder.contains(p)) << j.marker << " frame " << f;
        EXPECT_TRUE(other.contains(p)) << j.marker << " off " << j.partner << " frame " << f;
      }
    }
  }
}

// A ragdoll part is drawn at 0.6886 x 0.7786 of its picture, with a box one fifth of its size
// in its parent: for an upright part the two are the same.
TEST_F(Figure, RagdollBoxesMatchTheDrawnParts) {
  auto man = make("chlap");
  man->goto_and_stop("stand");
  int upright = 0;
  for (const char* p : {"body", "head", "leg11", "leg12", "foot1", "leg21", "leg22", "foot2"}) {
    auto part = man->child(p);
    // the ragdoll picture is as big as the living part on stage (0.1183 x 1.69125)
    EXPECT_NEAR(part->scale_x() * 0.1183 * 1.69125, 0.6886, 0.005) << p;
    EXPECT_NEAR(part->scale_y() * 0.1183 * 1.69125, 0.7786, 0.005) << p;
    if (std::abs(part->rotation()) > 6) continue;  // a slanted part's box is its bounding box
    ++upright;
    stage::Rect own = part->local_bounds();
    // (a slender limb slanted a few degrees already widens its box by a quarter)
    EXPECT_NEAR(part->width() / 5, own.w * 0.6886, own.w * 0.6886 * 0.3) << p;
    EXPECT_NEAR(part->height() / 5, own.h * 0.7786, own.h * 0.7786 * 0.15) << p;
  }
  EXPECT_GE(upright, 7);  // a standing man is upright but for a slight lean
}

TEST_F(Figure, SoldierPictureHasWhatTheFactoryReads) {
  auto soldier = make("panak01_obj");
  for (const char* c : {"bbbb1", "bbbb2", "bbbb3", "bbbb4", "sensor0", "chlap", "ciel", "hlava"})
    EXPECT_TRUE(soldier->child(c)) << c;
  EXPECT_FALSE(soldier->child("bbbb5"));
  ASSERT_TRUE(soldier->find("bar.maska"));
  EXPECT_NEAR(soldier->child("chlap")->scale_x(), 0.1183, 1e-9);
  EXPECT_NEAR(soldier->child("chlap")->scale_y(), 0.1183, 1e-9);
  // The quad (vertices markers 4, 3, 2, 1) is convex and of real area in world units.
  stage::Point q[4];
  for (int i = 0; i < 4; ++i) {
    auto m = soldier->child("bbbb" + std::to_string(4 - i));
    q[i] = {m->x() / 3.2, m->y() / 3.2};
  }
  double area = 0;
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    stage::Point a = q[i], b = q[(i + 1) % 4], c = q[(i + 2) % 4];
    double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = cross > 0 ? 1 : -1;
    EXPECT_TRUE(sign == 0 || s == sign);
    sign = s;
    area += a.x * b.y - b.x * a.y;
  }
  EXPECT_GT(std::abs(area) / 2, 5.0);
}

TEST_F(Figure, StandingSoldierIsSixtyToEightyPixelsTallOnStage) {
  auto soldier = make("panak01_obj");
  auto st = on_stage(soldier);
  Clip* man = soldier->clip("chlap");
  for (const char* l : {"stand", "walk", "run"}) {
    man->goto_and_stop(l);
    stage::Rect r = man->stage_bounds();
    EXPECT_GE(r.h, 60) << l;
    EXPECT_LE(r.h, 84) << l;
    EXPECT_NEAR(r.bottom(), 300, 4) << l;  // feet on the picture's registration point
  }
}

TEST_F(Figure, HitZonesFollowTheDuckingMan) {
  auto soldier = make("panak01_obj");
  auto st = on_stage(soldier);
  Clip* man = soldier->clip("chlap");
  for (const char* l : {"stand", "duck", "duck2", "duck_crouch"}) {
    SCOPED_TRACE(l);
    man->goto_and_stop(l);
    st->advance_frame();
    stage::Rect head = man->child("head")->stage_bounds();
    stage::Rect zone = soldier->child("hlava")->stage_bounds();
    EXPECT_NEAR(zone.x + zone.w / 2, head.x + head.w / 2, 1);
    EXPECT_NEAR(zone.y + zone.h / 2, head.y + head.h / 2, 1);
    EXPECT_TRUE(soldier->child("ciel")->hit_test_object(*man->child("body")));
    EXPECT_FALSE(soldier->child("ciel")->stage_bounds().contains({head.x + head.w / 2, head.y}));
  }
}

TEST_F(Figure, HitZonesOfAManStandingStillFollowAPartMovedByCode) {
  auto soldier = make("panak01_obj");
  auto st = on_stage(soldier);
  Clip* man = soldier->clip("chlap");
  man->goto_and_stop("stand");
  st->advance_frame();
  st->advance_frame();  // the zones measured twice with nothing moved: kept
  auto head = man->child("head");
  head->set_y(head->y() - 40);
  st->advance_frame();
  stage::Rect h = head->stage_bounds(), zone = soldier->child("hlava")->stage_bounds();
  EXPECT_NEAR(zone.y + zone.h / 2, h.y + h.h / 2, 1);
  man->child("body")->set_drawing(stage::make_drawing("tall", {-5, -400, 10, 400}, nullptr));
  st->advance_frame();
  EXPECT_NEAR(soldier->child("ciel")->stage_bounds().y, man->child("body")->stage_bounds().y, 1);
}

TEST_F(Figure, HitZonesFollowAManPutInTheOldOnesPlace) {
  auto soldier = make("panak01_obj");
  auto st = on_stage(soldier);
  soldier->clip("chlap")->goto_and_stop("stand");
  st->advance_frame();
  st->advance_frame();
  // A new man of the same name, raised 50 px, in the old one's place in the stacking order.
  auto old = soldier->child("chlap");
  int at = soldier->child_index(old.get());
  soldier->remove_child_at(at);
  auto man = make("chlap");
  ASSERT_NE(man, nullptr);
  man->set_scale(old->scale_x(), old->scale_y());
  man->set_position(old->x(), old->y() - 50);
  soldier->add_child_at(man, at);
  man->as_clip()->goto_and_stop("stand");
  st->advance_frame();
  stage::Rect h = man->child("head")->stage_bounds(),
              zone = soldier->child("hlava")->stage_bounds();
  EXPECT_NEAR(zone.y + zone.h / 2, h.y + h.h / 2, 1);
}

TEST_F(Figure, DecorativeFiguresWearFrameTwoAndTheGuardHidesHisGun) {
  for (const char* n : {"pseudovojak01", "pseudovojak02", "pseudovojak03"}) {
    auto f = make(n);
    for (const char* p : {"head", "body", "leg11", "foot2"})
      EXPECT_EQ(f->clip(p)->current_frame(), 2) << n << " " << p;
    EXPECT_EQ(f->find("hand_front.hand.arm12")->as_clip()->current_frame(), 2) << n;
  }
  auto g = make("pseudovojak04");
  EXPECT_FALSE(g->playing());
  ASSERT_TRUE(g->child("zbran"));
  g->goto_and_stop(136);
  EXPECT_FALSE(g->child("zbran")->visible());
  g->goto_and_stop(137);
  EXPECT_TRUE(g->child("zbran")->visible());
}

}  // namespace
