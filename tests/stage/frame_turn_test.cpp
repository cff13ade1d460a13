// The clips' turn of a frame visits only the clips that advance, and must give the same frame
// as a turn through every clip on the display at the frame's start, whatever a script does
// meanwhile. Cached matrices and bounds must follow every change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/stage.h"

using namespace stage;

namespace {

// The box is centred on its own origin, so box(10, 10) reaches from -5 to 5 on both axes; the
// bounds worked out in the cache tests below count on that. It gets no paint function, since
// nothing here draws.
DrawingPtr box(double w, double h) {
  return make_drawing("box", {-w / 2, -h / 2, w, h}, nullptr);
}

// The stage holds, bottom to top: d (stopped), a (playing, runs `action` on its frame 2) with a
// stopped child b, c (stopped), e (playing) with a stopped child e2.
struct Turn {
  std::shared_ptr<Stage> st = Stage::create();
  Library lib;
  std::function<void(Turn&)> action;
  std::function<void(Turn&)> later;  // run by any clip but a entering its frame 2
  std::string entered;               // the names of the clips that entered their frame 2
  std::shared_ptr<Clip> a, b, c, d, e, e2, f;

  // Both scripts capture this, so a Turn must stay at the address it was built at. The case loop
  // makes a new one for each case and never copies or moves it.
  Turn() {
    // The name is logged before `later` runs, so the log gives the order in which clips entered
    // the frame even when `later` changes the tree.
    lib.define("anim", 5).script(2, [this](Clip& k) {
      entered += k.name();
      if (later) later(*this);
    });
    lib.define("driver", 5).script(2, [this](Clip&) {
      if (action) action(*this);
    });
    d = stopped();
    a = lib.make("driver");
    b = stopped();
    // The stopped child sits at index 0 of a and the plain picture above it. Cases that add or
    // remove children of a shift these places.
    a->add_child(b);
    a->add_child(DisplayObject::make("plain", box(4, 4)));
    c = stopped();
    e = lib.make("anim");
    e2 = stopped();
    e->add_child(e2);
    for (auto& o : {d, a, c, e}) st->add_child(o);
    // The names are one letter each so that the log reads as an order. e2 is "E" to tell it apart
    // from e.
    for (auto& [k, n] : {std::pair{b, "b"}, {c, "c"}, {d, "d"}, {e, "e"}, {e2, "E"}})
      k->set_name(n);
  }
  // A stopped clip rests on frame 1, so reading 2 after one stage frame means that it was started
  // and had a turn, and reading 1 means it had none.
  std::shared_ptr<Clip> stopped() {
    auto k = lib.make("anim");
    k->stop();
    return k;
  }
};

// One row of the test below: what the driver's script does to the tree, and where each clip must
// then stand. A 2 stands for one advance and a 1 for none; a 3 would mean that a clip had two
// turns in one frame.
struct TurnCase {
  const char* what;
  std::function<void(Turn&)> action;
  // The frames of b, c, d, e, e2 and f (0: not made) after one stage frame.
  std::vector<int> frames;
  std::function<void(Turn&)> later = nullptr;
  const char* entered = nullptr;  // if given: the order in which the clips entered frame 2
};

}  // namespace

TEST(ClipsTurn, ScriptsThatChangeTheTreeOrStartClipsMidTurn) {
  const std::vector<TurnCase> cases = {
      {"nothing", nullptr, {1, 1, 1, 2, 1, 0}},
      {"starts its own child", [](Turn& t) { t.b->play(); }, {2, 1, 1, 2, 1, 0}},
      {"starts a clip below it", [](Turn& t) { t.d->play(); }, {1, 1, 1, 2, 1, 0}},
      {"starts a clip above it", [](Turn& t) { t.c->play(); }, {1, 2, 1, 2, 1, 0}},
      {"starts a child of a clip above it", [](Turn& t) { t.e2->play(); }, {1, 1, 1, 2, 2, 0}},
      {"starts a clip above, then takes it away",
       [](Turn& t) {
         // c is playing when its place in the turn comes, but it is off the stage by then, so it
         // stays on frame 1. e, further up, still advances.
         t.c->play();
         t.c->remove_from_parent();
       },
       {1, 1, 1, 2, 1, 0}},
      {"stops a playing clip above it", [](Turn& t) { t.e->stop(); }, {1, 1, 1, 1, 1, 0}},
      {"takes a playing clip away", [](Turn& t) { t.e->remove_from_parent(); }, {1, 1, 1, 1, 1, 0}},
      {"takes a playing clip away and puts it back",
       [](Turn& t) {
         // Leaving and coming back within one script must neither lose e its turn nor give it a
         // second one: it ends on frame 2.
         auto keep = t.e;
         keep->remove_from_parent();
         t.st->add_child(keep);
       },
       {1, 1, 1, 2, 1, 0}},
      {"moves a playing clip below itself",
       [](Turn& t) { t.d->add_child(t.e); },
       {1, 1, 1, 2, 1, 0}},
      {"restacks a stopped clip below itself and starts it",
       [](Turn& t) {
         // c now lies below the running clip and still advances. Its turn follows from the order
         // at the frame's start, where it came after a, not from where it lies now.
         t.st->set_child_index(t.c.get(), 0);
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"takes a plain picture away, then starts a clip above it",
       [](Turn& t) {
         t.a->remove_child(t.a->child("plain").get());
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"adds a new playing clip on top",
       [](Turn& t) {
         // f is on the stage and playing when the turn ends, yet stays on frame 1, because it was
         // not there when the frame began.
         t.f = t.lib.make("anim");
         t.st->add_child(t.f);
       },
       {1, 1, 1, 2, 1, 1}},
      {"adds a new clip and starts a clip above it",
       [](Turn& t) {
         // Putting f at index 0 moves each clip already on the stage up by one. c must still be
         // found for its turn, and f must not be taken for one of the clips that were there at the
         // start.
         t.f = t.lib.make("anim");
         t.st->add_child_at(t.f, 0);
         t.c->play();
       },
       {1, 2, 1, 2, 1, 1}},
      {"takes itself away", [](Turn& t) { t.a->remove_from_parent(); }, {1, 1, 1, 2, 1, 0}},
      {"takes itself away, then starts a clip above it",
       [](Turn& t) {
         t.a->remove_from_parent();
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"takes itself away, then starts its own child",
       [](Turn& t) {
         // b leaves the stage along with its parent, so starting it gives it no turn.
         t.a->remove_from_parent();
         t.b->play();
       },
       {1, 1, 1, 2, 1, 0}},
      {"takes itself away, puts itself back and starts its own child",
       [](Turn& t) {
         // With a gone the stage holds d, c, e, so index 1 puts a back between d and c, its old
         // place. Its child b is on the stage again and gets its turn.
         auto keep = t.a;
         keep->remove_from_parent();
         t.st->add_child_at(keep, 1);
         t.b->play();
       },
       {2, 1, 1, 2, 1, 0}},
      {"takes itself away, adds a picture below and starts a clip above it",
       [](Turn& t) {
         // The stage ends up with four children again and c at index 2 as before, but d has moved
         // to index 1, where a was. Neither the count nor c's index shows that anything changed.
         t.a->remove_from_parent();
         t.st->add_child_at(DisplayObject::make("plain", box(4, 4)), 0);
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"takes itself away and the clip below it, then starts a clip above it",
       [](Turn& t) {
         // Two children below c are gone, so c drops from index 2 to 0 while its turn is still to
         // come.
         t.a->remove_from_parent();
         t.d->remove_from_parent();
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"takes a stopped clip above it away, then starts it",
       [](Turn& t) {
         t.c->remove_from_parent();
         t.c->play();
       },
       {1, 1, 1, 2, 1, 0}},
      {"takes a stopped clip above it away, puts it back and starts it",
       [](Turn& t) {
         // c goes back on top, above e. It was on display when the frame began, so it still
         // advances, and only once.
         t.c->remove_from_parent();
         t.st->add_child(t.c);
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0}},
      {"takes a stopped clip above it away, then starts a child of a clip above that",
       [](Turn& t) {
         // With c gone, e drops from index 3 to 2. e and then its child e2 must still be reached.
         t.c->remove_from_parent();
         t.e2->play();
       },
       {1, 1, 1, 2, 2, 0}},
      {"takes both clips above it away, puts the last back and starts its child",
       [](Turn& t) {
         // The stage now holds e, d, a, so e lies below the running clip. Both it and its child
         // still have their turn to come.
         t.c->remove_from_parent();
         t.e->remove_from_parent();
         t.st->add_child_at(t.e, 0);
         t.e2->play();
       },
       {1, 1, 1, 2, 2, 0}},
      {"takes its own child away, puts it back on top and starts it",
       [](Turn& t) {
         t.b->remove_from_parent();
         t.a->add_child(t.b);
         t.b->play();
       },
       {2, 1, 1, 2, 1, 0}},
      {"takes its own child away, adds a clip and takes a picture away, then starts one above",
       [](Turn& t) {
         // The children of a go from b, plain to plain, then f, plain, then f alone. Only c may
         // advance: b is off the stage and f is new in this frame.
         t.b->remove_from_parent();
         t.f = t.lib.make("anim");
         t.a->add_child_at(t.f, 0);
         t.a->remove_child(t.a->child("plain").get());
         t.c->play();
       },
       {1, 2, 1, 2, 1, 1}},
      {"takes a clip above away; the clip after it puts it back and starts it",
       [](Turn& t) { t.c->remove_from_parent(); },
       {1, 1, 1, 2, 1, 0},
       [](Turn& t) {
         // This runs in e's script. c came before e at the frame's start, so its place in the turn
         // has passed, and it stays on frame 1 although it is now on the stage and playing.
         t.st->add_child(t.c);
         t.c->play();
       }},
      {"takes both clips above away and puts the last back at the bottom; it puts back the other",
       [](Turn& t) {
         t.c->remove_from_parent();
         t.e->remove_from_parent();
         t.st->add_child_at(t.e, 0);
       },
       {1, 1, 1, 2, 1, 0},
       [](Turn& t) {
         // As in the case before, c's place has passed by the time e runs. The log "e" shows that
         // no other clip entered frame 2 in this turn.
         t.st->add_child(t.c);
         t.c->play();
       },
       "e"},
      {"takes a clip above away, adds one at the bottom, puts the first back and starts it",
       [](Turn& t) {
         // The stage becomes plain, d, a, e, c, so c now lies above e. The log must still read
         // "bce", with c before e, as they stood at the frame's start.
         t.c->remove_from_parent();
         t.st->add_child_at(DisplayObject::make("plain", box(4, 4)), 0);
         t.st->add_child(t.c);
         t.c->play();
         t.b->play();
       },
       {2, 2, 1, 2, 1, 0},
       nullptr,
       "bce"},
      {"takes a clip above away and the clip below, puts the first back and starts it",
       [](Turn& t) {
         // The stage becomes a, e, c, and still c has its turn before e.
         t.c->remove_from_parent();
         t.d->remove_from_parent();
         t.st->add_child(t.c);
         t.c->play();
       },
       {1, 2, 1, 2, 1, 0},
       nullptr,
       "ce"},
  };
  for (const auto& tc : cases) {
    Turn t;
    t.action = tc.action;
    t.later = tc.later;
    t.st->advance_frame();
    // The driver stands on frame 2 in each case, including those where it takes itself away: its
    // script did run, so the other frames show what the action led to.
    EXPECT_EQ(t.a->current_frame(), 2) << tc.what;
    std::vector<int> got;
    for (auto& k : {t.b, t.c, t.d, t.e, t.e2}) got.push_back(k->current_frame());
    got.push_back(t.f ? t.f->current_frame() : 0);
    EXPECT_EQ(got, tc.frames) << tc.what;
    // The order is checked before the second stage frame, which adds more names to the same log.
    if (tc.entered) {
      EXPECT_EQ(t.entered, tc.entered) << tc.what;
    }
    // The next frame is an ordinary one again: every playing clip on the stage moves on.
    t.action = nullptr;
    // Clips held back on frame 1 enter frame 2 only in the next stage frame. If `later` were still
    // set it would run again there and change the tree once more.
    t.later = nullptr;
    t.st->advance_frame();
    for (auto& k : {t.b, t.c, t.d, t.e, t.e2, t.f})
      if (k && k->stage() && k->playing()) {
        EXPECT_GT(k->current_frame(), 1) << tc.what;
      }
  }
}

TEST(ClipsTurn, ATimelineChildThatEndsItsSpanLeavesWithoutDisturbingTheTurn) {
  auto st = Stage::create();
  Library lib;
  lib.define("anim", 4);
  Symbol& s = lib.define("holder", 4);
  // The flash lasts for frames 1 and 2 only. In the second stage frame the holder enters frame 3
  // and drops the flash, whose own turn would have come next.
  s.add_symbol("flash", "anim", 1, 2);
  auto first = lib.make("holder"), second = lib.make("anim");
  second->stop();
  st->add_child(first);
  st->add_child(second);
  // The script is added after the clips are made, as it needs `second`. It starts a clip whose
  // turn is still to come, so `second` must reach frame 2 in that same stage frame.
  s.script(3, [&](Clip&) { second->play(); });  // after the flash has gone
  st->advance_frame();
  st->advance_frame();
  EXPECT_EQ(first->child("flash"), nullptr);
  EXPECT_EQ(second->current_frame(), 2);
}

// A script may take its clip out of the only tree that holds it: the clip lives on through the
// rest of its frame's scripts, held by the stage during its clips' turn, else by itself.
TEST(ClipsTurn, AClipThatTakesItselfOutLivesThroughItsScripts) {
  Library lib;
  Symbol& s = lib.define("leaver", 2);
  int after = 0;
  bool alive = false;
  s.script(2, [](Clip& c) { c.remove_from_parent(); });
  // Scripts of one frame run in the order they were added, so this one runs when the clip has
  // already left its parent. A live weak pointer here means that something still owns the clip.
  s.script(2, [&](Clip& c) {
    ++after;
    alive = !c.weak_from_this().expired() && c.current_frame() == 2 && !c.parent();
  });
  for (bool in_turn : {true, false}) {
    SCOPED_TRACE(in_turn ? "in the stage's turn" : "sent there by code");
    auto st = Stage::create();
    auto holder = DisplayObject::make();
    st->add_child(holder);
    std::weak_ptr<Clip> clip;
    {
      // The block ends the local pointer's life, so the holder is left as the clip's only owner
      // and removal would destroy it unless the running code held on to it.
      auto made = lib.make("leaver");
      holder->add_child(made);
      clip = made;
    }
    after = 0, alive = false;
    if (in_turn) {
      st->advance_frame();
    } else {
      // The pointer from lock() is gone at the end of this line, leaving a plain pointer that owns
      // nothing. The call below has to keep the clip alive for itself.
      Clip* c = clip.lock().get();  // held by its parent alone
      c->goto_and_play(2);
    }
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(alive);
    // Whatever held the clip through its scripts must let go afterwards, or the clip would leak.
    EXPECT_TRUE(clip.expired());
  }
}

TEST(StageCaches, MatricesAndBoundsFollowEveryChange) {
  auto st = Stage::create();
  auto p = DisplayObject::make("p"), q = DisplayObject::make("q");
  auto k = DisplayObject::make("k", box(10, 10));
  st->add_child(p);
  st->add_child(q);
  p->add_child(k);
  p->set_position(100, 50);
  k->set_position(10, 0);
  // Works out the expected matrix afresh from k up through its parents and compares it exactly
  // with the cached one. The stage has no parent, so the loop stops before it and leaves it out.
  auto expect_global = [&](const char* what) {
    Matrix m = k->local_matrix();
    for (DisplayObject* o = k->parent(); o && o->parent(); o = o->parent())
      m = Matrix::compose(o->x(), o->y(), o->rotation(), o->scale_x(), o->scale_y()) * m;
    Matrix g = k->global_matrix();
    EXPECT_EQ(g.a, m.a) << what;
    EXPECT_EQ(g.b, m.b) << what;
    EXPECT_EQ(g.tx, m.tx) << what;
    EXPECT_EQ(g.ty, m.ty) << what;
  };
  expect_global("placed");
  // k's box reaches from -5 to 5 and k sits at x 10, so the left edge is 5. p's own position of
  // 100 does not count in its local bounds.
  EXPECT_DOUBLE_EQ(p->local_bounds().x, 5);
  p->set_rotation(90);
  expect_global("parent turned");
  k->set_scale(2, 2);
  expect_global("child scaled");
  EXPECT_DOUBLE_EQ(p->local_bounds().w, 20);
  k->set_x(30);
  // The box is 20 wide after scaling, so its left edge is 30 - 10 = 20.
  EXPECT_DOUBLE_EQ(p->local_bounds().x, 20);
  k->set_drawing(box(40, 40));
  EXPECT_DOUBLE_EQ(p->local_bounds().w, 80);
  auto grandchild = DisplayObject::make("g", box(2, 2));
  grandchild->set_position(100, 0);
  k->add_child(grandchild);
  // The grandchild sits at 100 and is 2 wide, so it ends at 101 in k's space. k doubles that and
  // adds its x of 30, which gives 232. The change is two levels below p, whose bounds must still
  // notice it.
  EXPECT_DOUBLE_EQ(p->local_bounds().right(), 30 + 2 * 101);
  q->set_position(-7, 3);
  // Adding k to q also takes it from p, so p is left empty and its bounds have no width.
  q->add_child(k);
  expect_global("moved to another parent");
  EXPECT_DOUBLE_EQ(p->local_bounds().w, 0);
  q->set_scale(3, 1);
  expect_global("new parent scaled");
  k->remove_from_parent();
  EXPECT_EQ(k->global_matrix().tx, 30);  // on its own, its matrix is its own
  EXPECT_EQ(k->stage(), nullptr);
  // The whole subtree leaves the stage with k and comes back with it below, not just the object
  // that was moved.
  EXPECT_EQ(grandchild->stage(), nullptr);
  p->add_child(k);
  EXPECT_EQ(grandchild->stage(), st.get());
  expect_global("back on the stage");
}

TEST(StageCaches, TrackKeysFoundFromTheLastOneMatchAFreshSearch) {
  Track t;
  for (int f : {1, 4, 4, 9, 12}) {
    Key k = place(f * 10, -f, 1 + f / 10.0);
    k.frame = f, k.tween = f != 4, k.rotation = f * 50;
    t.keys.push_back(k);
  }
  t.first = 1, t.last = 15;
  // The hint is carried from one lookup to the next on purpose. The frames go forward, run past
  // the last key at 12, step back and jump about, so the kept place is often wrong for the next
  // frame.
  size_t hint = 0;
  for (int f : {1, 2, 3, 4, 5, 9, 10, 15, 14, 3, 1, 12, 4, 8}) {
    Key fresh = t.at(f), kept = t.at(f, hint);
    EXPECT_EQ(kept.x, fresh.x) << f;
    EXPECT_EQ(kept.rotation, fresh.rotation) << f;
    EXPECT_EQ(kept.scale_x, fresh.scale_x) << f;
  }
}

TEST(StageCaches, KeptPlacementsMatchTheKeySearchAndFollowEveryChange) {
  Library lib;
  Symbol& s = lib.define("moving", 16);
  s.add_drawing("still", box(1, 1), 1, -1, place(4, 4));
  Track& t = s.add_drawing("moved", box(1, 1));
  // The keys are replaced so that the first lies on frame 3: frames 1 and 2 come before any key,
  // and frame 6 has two.
  t.keys.clear();
  for (int f : {3, 6, 6, 9, 14}) {
    Key k = place(f * 10.5, -f, 1 + f / 10.0, 2 - f / 20.0);
    k.frame = f, k.tween = f != 9, k.rotation = f * 70.0, k.alpha = 1 - f / 30.0;
    if (f == 6 || f == 9) k.child_frame = f + 1;
    t.keys.push_back(k);
  }
  // Compares bytes because == takes 0.0 and -0.0 as equal, and a case further down depends on
  // telling them apart.
  auto bits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Checks a track's kept placements on each frame of the symbol against a direct search of its
  // keys, so it can be run again after each edit.
  auto expect_in = [&](const Symbol& sym, const char* what, size_t track) {
    const Track& tr = sym.tracks[track];
    for (int f = 1; f <= sym.frames; ++f) {
      Key k = tr.at(f);
      Placement p = sym.placement(track, f);
      const CosSin turn = CosSin::of(k.rotation);
      EXPECT_TRUE(bits(p.x, k.x) && bits(p.y, k.y) && bits(p.rotation, k.rotation))
          << what << " frame " << f;
      EXPECT_TRUE(bits(p.scale_x, k.scale_x) && bits(p.scale_y, k.scale_y)) << what << " " << f;
      EXPECT_TRUE(bits(p.alpha, k.alpha)) << what << " frame " << f;
      EXPECT_TRUE(bits(p.turn.cs, turn.cs) && bits(p.turn.sn, turn.sn)) << what << " " << f;
      // A nested clip is sent only on the frame of a key that says where.
      bool on_key = false;
      for (const Key& key : tr.keys) on_key |= key.frame == f;
      // The keys on frames 6 and 9 send the child to 7 and 10. Frames 7 and 8, between them, must
      // not send it anywhere.
      EXPECT_EQ(p.sends_child, on_key && k.child_frame.has_value()) << what << " frame " << f;
      if (p.sends_child) {
        EXPECT_EQ(p.child_frame, *k.child_frame) << what << " frame " << f;
      }
    }
  };
  auto expect_same = [&](const char* what, size_t track) { expect_in(s, what, track); };
  expect_same("as made", 1);
  t.keys[1].x = -7;  // an edit in place, after the placements were worked out
  t.keys[3].tween = false;
  expect_same("edited", 1);
  Key late = place(1, 2);
  late.frame = 15;
  t.keys.push_back(late);
  expect_same("a key added past the last", 1);
  Key a = place(5, 5), b = place(8, 8);
  a.frame = 2, a.tween = true, b.frame = 8;
  s.tracks[0].keys = {a, b};  // the still track gets keys of its own
  expect_same("the other track keyed", 0);
  expect_same("the first track beside it", 1);
  s.tracks.push_front(s.tracks[1]);  // every track one place on
  // The tracks are now a copy of "moved" with its keys removed, then "still", then "moved", so the
  // two original tracks are checked at 1 and 2.
  s.tracks[0].keys.clear();
  expect_same("tracks moved", 1);
  expect_same("tracks moved", 2);
  // Frames 17 to 20 did not exist when the placements were last worked out, and must be covered
  // too.
  s.frames = 20;
  expect_same("frames added", 2);

  // While every keyed track keeps its scale and alpha, the table keeps them once a track; a
  // track that never sends a clip is not asked where to. Each change out of that is seen.
  Symbol& w = lib.define("walking", 12);
  for (const char* name : {"arm", "leg"}) {
    Track& tr = w.add_drawing(name, box(1, 1));
    tr.keys.clear();
    for (int f : {1, 5, 12}) {
      // Position and rotation differ from key to key, while scale and alpha are the same on each,
      // which is what allows the short table.
      Key k = place(f * 1.5, f * -2.25, 0.75, 1.25, f * 33.0);
      k.frame = f, k.tween = true, k.alpha = 0.5;
      tr.keys.push_back(k);
    }
  }
  // Both tracks are checked after each edit, since a change in one can alter the layout that both
  // are read from.
  auto expect_walk = [&](const char* what) {
    expect_in(w, what, 0);
    expect_in(w, what, 1);
  };
  expect_walk("scale and alpha kept");
  w.tracks[1].keys[1].alpha = 0.25;
  expect_walk("an alpha that changes");
  w.tracks[1].keys[1].alpha = 0.5;
  w.tracks[0].keys[2].scale_y = 1.5;
  expect_walk("a scale that changes");
  w.tracks[0].keys[2].scale_y = 1.25;
  w.tracks[1].keys[0].scale_x = -0.0;  // a scale of another sign at the first frame only
  w.tracks[1].keys[0].tween = false;
  w.tracks[1].keys[1].scale_x = 0.0;
  expect_walk("a scale of another sign");
  // The scales are constant again, so the step below tests the child frame and not a scale.
  w.tracks[1].keys[0].scale_x = 0.75, w.tracks[1].keys[1].scale_x = 0.75;
  w.tracks[0].keys[1].child_frame = 3;
  expect_walk("a key that sends its clip");
  w.tracks[0].keys[1].child_frame.reset();
  expect_walk("back to a short table");
}

TEST(StageCaches, OneKeyTracksSendTheirClipOnlyOnTheKeysFrame) {
  Track t;
  Key k = place(1, 1);
  k.frame = 3, k.child_frame = 4;
  t.keys.push_back(k);
  int child = 0;
  EXPECT_TRUE(t.keys.first_sends(3, child));
  EXPECT_EQ(child, 4);
  EXPECT_FALSE(t.keys.first_sends(2, child));
  // The keys are edited in place here and below, and the answer must follow at once: no child
  // frame, then a different one.
  t.keys[0].child_frame.reset();
  EXPECT_FALSE(t.keys.first_sends(3, child));
  t.keys[0].child_frame = 9;
  EXPECT_TRUE(t.keys.first_sends(3, child));
  EXPECT_EQ(child, 9);
}

// The timeline places its child while the child is its own: not once code has taken it away
// or given it to another parent, again once it is back.
TEST(StageCaches, TheTimelinePlacesItsChildOnlyWhileTheChildIsItsOwn) {
  Library lib;
  lib.define("dot", 1).add_drawing("", box(2, 2));
  Symbol& s = lib.define("mover", 20);
  Key a = place(0, 0);
  a.tween = true;
  Track& t = s.add_symbol("mc", "dot", 1, 10, a);
  // The keys run from 0 on frame 1 to 90 on frame 10, so the timeline's x is 10 * (frame - 1): 10
  // on frame 2, 50 on frame 6, 70 on frame 8.
  Key b = place(90, 0);
  b.frame = 10;
  t.keys.push_back(b);
  auto mover = lib.make("mover");
  auto other = DisplayObject::make("other");
  mover->goto_and_stop(2);
  ObjectPtr dot = mover->child("mc");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->x(), 10);
  mover->remove_child(dot.get());
  mover->goto_and_stop(3);
  // The timeline would have put it at 20 on frame 3. Keeping 10 shows that it was left alone.
  EXPECT_EQ(dot->x(), 10) << "taken away";
  mover->add_child(dot);
  mover->goto_and_stop(4);
  EXPECT_EQ(dot->x(), 30) << "back";
  other->add_child(dot);
  mover->goto_and_stop(5);
  // Frame 5 would give 40; under its new parent the child keeps the 30 it had.
  EXPECT_EQ(dot->x(), 30) << "given to another parent";
  mover->add_child(dot);
  mover->goto_and_stop(6);
  EXPECT_EQ(dot->x(), 50) << "back again";
  mover->goto_and_stop(12);
  EXPECT_EQ(mover->child("mc"), nullptr) << "past the span";
  mover->goto_and_stop(7);
  ASSERT_NE(mover->child("mc"), nullptr);
  // `dot` still holds the old child, so its address cannot be used again and comparing the
  // pointers really tells the two apart.
  EXPECT_NE(mover->child("mc"), dot) << "a new child for a new span";
  EXPECT_EQ(mover->child("mc")->x(), 60);
  mover->add_child(dot);  // the old child, put back by code, is not the track's any more
  mover->goto_and_stop(8);
  // The old child keeps the 50 it got on frame 6, although it is again a child of the mover and
  // has the track's name. The track moves its new child only.
  EXPECT_EQ(dot->x(), 50);
  EXPECT_EQ(mover->child("mc")->x(), 70);
}

// The placing walks the tracks as they are when it comes to each one: a script run meanwhile
// (here a nested clip's, sent to its frame by a key) that takes the last track away is seen.
TEST(StageCaches, ThePlacingSeesTracksTakenAwayByAScriptOnTheWay) {
  Library lib;
  Symbol& holder = lib.define("holder", 4);
  lib.define("kid", 3).script(2, [&holder](Clip&) { holder.tracks.pop_back(); });
  Key first = place(0, 0);
  Track& kid = holder.add_symbol("kid", "kid", 1, -1, first);
  Key sends = place(5, 0);
  // On frame 2 this key sends the kid to its own frame 2, whose script removes the holder's last
  // track in the middle of the placing.
  sends.frame = 2, sends.child_frame = 2;
  kid.keys.push_back(sends);
  // This track begins on frame 2 and comes after the kid's, so without the script the same step
  // would have made its child.
  holder.add_drawing("late", box(1, 1), 2, -1);
  auto clip = lib.make("holder");
  ASSERT_EQ(clip->child("late"), nullptr);
  clip->goto_and_stop(2);
  ASSERT_NE(clip->child("kid"), nullptr);
  EXPECT_EQ(clip->child("kid")->x(), 5);
  EXPECT_EQ(holder.tracks.size(), 1u);
  EXPECT_EQ(clip->child("late"), nullptr) << "a track gone before its turn places nothing";
}

// A clip reads its frame's placements from one row of the table: a track whose keys changed
// has the table worked out again, and the tracks after it read the new one (here of another
// shape: an alpha that changes makes every entry long).
TEST(StageCaches, TracksAfterOneWhoseKeysChangedReadTheTableWorkedOutAgain) {
  Library lib;
  Symbol& s = lib.define("pair", 6);
  for (const char* name : {"a", "b"}) {
    Key from = place(2, 4, 1.5, 0.5, 10);
    from.tween = true;
    Track& t = s.add_drawing(name, box(1, 1), 1, -1, from);
    Key to = place(32, -8, 1.5, 0.5, 70);
    to.frame = 6;
    t.keys.push_back(to);
  }
  auto clip = lib.make("pair");
  clip->goto_and_stop(2);
  // Between x 2 on frame 1 and 32 on frame 6, frame 2 gives 2 + 30 / 5 = 8. Going there first also
  // makes sure that the placements are in use before the keys change.
  EXPECT_EQ(clip->child("b")->x(), 8);
  s.tracks[0].keys[1].x = 62;
  s.tracks[1].keys[1].alpha = 0.5;
  clip->goto_and_stop(3);
  for (size_t i = 0; i < 2; ++i) {
    // The direct key search is the measure: on frame 3 it gives x 2 + 60 * 2 / 5 = 26 for the
    // first track and 2 + 30 * 2 / 5 = 14 for the second.
    const Key k = s.tracks[i].at(3);
    ObjectPtr o = clip->child(s.tracks[i].name);
    EXPECT_EQ(o->x(), k.x) << s.tracks[i].name;
    EXPECT_EQ(o->y(), k.y) << s.tracks[i].name;
    EXPECT_EQ(o->rotation(), k.rotation) << s.tracks[i].name;
    EXPECT_EQ(o->scale_x(), k.scale_x) << s.tracks[i].name;
    EXPECT_EQ(o->alpha(), k.alpha) << s.tracks[i].name;
  }
}

TEST(StageNames, LookupsByAnUnknownNameFindNothingAndAddNoName) {
  auto o = DisplayObject::make("holder");
  o->add_child(DisplayObject::make("known"));
  EXPECT_NE(o->child("known"), nullptr);
  EXPECT_EQ(o->child("never-given-to-anything"), nullptr);
  EXPECT_EQ(o->find("known.never-given-to-anything-either"), nullptr);
  Name n;
  // The child lookup above used this same text. Had it stored the text as a name, this would find
  // it.
  EXPECT_FALSE(Name::find("never-given-to-anything", n));
  EXPECT_TRUE(Name::find("known", n));
  EXPECT_EQ(n, Name("known"));
  // Equal names share one stored text, so even the addresses match.
  EXPECT_EQ(&n.text(), &Name(std::string("known")).text());
}

TEST(ClipsTurn, ClipsThatHadTheirTurnAndComeBackDoNotAdvanceTwice) {
  struct Case {
    const char* what;
    bool self_in_holder;  // the driver sits in a plain holder that its script takes away
  };
  for (const Case tc : {Case{"a clip below it, taken away and put on top", false},
                        Case{"its own holder, taken away and put back", true}}) {
    auto st = Stage::create();
    Library lib;
    lib.define("anim", 5);
    Symbol& s = lib.define("driver", 5);
    auto before = lib.make("anim");
    auto holder = DisplayObject::make("holder");
    auto driver = lib.make("driver");
    auto after = lib.make("anim");
    after->stop();
    s.script(2, [&](Clip&) {
      // In the first case the moved clip has already advanced; in the second the holder takes the
      // running driver with it. On top of the stage again, a second turn would leave them on frame
      // 3.
      auto moved = tc.self_in_holder ? holder : stage::ObjectPtr(before);
      moved->remove_from_parent();
      st->add_child(moved);
      after->play();  // a clip of the frame's start still to come: its turn is played
    });
    st->add_child(before);
    st->add_child(holder);
    holder->add_child(driver);
    st->add_child(after);
    st->advance_frame();
    EXPECT_EQ(before->current_frame(), 2) << tc.what;
    EXPECT_EQ(driver->current_frame(), 2) << tc.what;
    EXPECT_EQ(after->current_frame(), 2) << tc.what;
  }
}

TEST(ClipsTurn, TheAdvancingClipsKeptPerSubtreeFollowEveryChange) {
  auto st = Stage::create();
  Library lib;
  std::string log;
  Symbol& s = lib.define("logged", 2);
  // The symbol has two frames and both log, so a playing clip adds its name in each stage frame
  // and the log shows who advanced and in what order.
  for (int f : {1, 2}) s.script(f, [&log](Clip& k) { log += k.name(); });
  auto clip = [&](const char* name, bool playing) {
    auto k = lib.make("logged");
    k->set_name(name);
    if (!playing) k->stop();
    return k;
  };
  auto h = DisplayObject::make("h");
  auto p = clip("p", true), q = clip("q", false), r = clip("r", true);
  st->add_child(h);
  h->add_child(p);
  h->add_child(q);
  st->add_child(r);
  log.clear();
  auto frame = [&] {
    // Making a clip runs its frame 1 script, which also writes to the log. Clearing here drops
    // what was logged between stage frames.
    log.clear();
    st->advance_frame();
    return log;
  };
  EXPECT_EQ(frame(), "pr");
  EXPECT_EQ(frame(), "pr");  // nothing changed: the kept lists stand
  q->play();
  EXPECT_EQ(frame(), "pqr") << "a stopped clip plays";
  h->set_child_index(q.get(), 0);
  EXPECT_EQ(frame(), "qpr") << "restacked";
  p->stop();
  EXPECT_EQ(frame(), "qr") << "stopped";
  r->add_child(q);
  // A clip has its turn before its children, so q now comes after r.
  EXPECT_EQ(frame(), "rq") << "moved into another clip";
  r->remove_child(q.get());
  EXPECT_EQ(frame(), "r") << "taken away";
  auto n = DisplayObject::make("n");
  n->add_child(clip("s", true));
  h->add_child_at(n, 0);
  EXPECT_EQ(frame(), "sr") << "a new subtree holding a playing clip";
  st->set_child_index(r.get(), 0);
  EXPECT_EQ(frame(), "rs") << "a holder restacked";
  auto m = DisplayObject::make("m");
  h->add_child(m);
  EXPECT_EQ(frame(), "rs") << "a holder with nothing that plays";
  m->add_child(clip("t", true));
  // The stage now holds r, then h with n, p and m. That gives s from n, nothing from the stopped
  // p, and t from m.
  EXPECT_EQ(frame(), "rst") << "a playing clip in a holder that had none";
  n->remove_all_children();
  EXPECT_EQ(frame(), "rt") << "a holder that lost its only one";
  n->add_child(clip("u", true));
  // n is still the lowest child of h, so its new clip comes before t.
  EXPECT_EQ(frame(), "rut") << "and one again";
}
