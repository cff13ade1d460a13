#pragma once
// A player that plays a day through the stage's input only, as a person would: it looks at
// the screen (the display tree), drags the cross-hair onto an enemy, holds fire, lets go to let
// the spread settle, presses R when the magazine runs low and picks the strongest gun it owns
// on the weapon bar. Once the day is decided (victory or restart panel) it stops acting.
//
// A paced kind keeps to what a person of that kind manages: the cross-hair moves no faster than
// their hand, a new enemy is noticed a moment after it shows, the aim is off by a few pixels,
// and the finger may come off the trigger for a moment about once a second.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_extras.h"
#include "app/scene_parts.h"
#include "stage/display_object.h"
#include "stage/stage.h"

namespace app {

// How a kind of player handles the cross-hair.
struct Pace {
  const char* name;  // "" for the bot's own pace, "casual", "human", "skilled"
  double drag;       // the farthest the finger moves in one frame, stage px
  int react_frames;  // frames before a new enemy is noticed and turned to
  double aim_error;  // the spread of the aiming error, stage px (one standard deviation)
  int break_frames;  // frames the finger comes off the trigger about once a second (0: never)
  bool paced() const { return name[0] != 0; }
};
// The pace of that name, or null; "" is the bot's own (no human limits).
const Pace* pace_named(const std::string& name);

class Autoplay {
 public:
  Autoplay() : Autoplay(*pace_named(""), 0) {}
  // `seed` draws the aiming errors and trigger breaks of a paced kind.
  Autoplay(const Pace& pace, uint64_t seed)
      : pace_(pace), human_(pace.paced()), random_(uint32_t(seed ^ (seed >> 32))) {}

  // One look at the screen and at most a few input events; call once per frame, before the
  // stage advances.
  void step(stage::Stage& stage);

  // The day shows its outcome: the bot has stopped.
  bool done() const { return done_; }
  long held_frames() const { return held_frames_; }  // frames the trigger was held

 private:
  struct Pt {
    double x = 0, y = 0;
  };
  bool decided(const stage::DisplayObject& scene);
  stage::ObjectPtr pick_target(const stage::DisplayObject& scene, Pt aim);
  bool switch_weapon(stage::Stage& stage, const stage::DisplayObject& scene);
  void release(stage::Stage& stage);

  bool seen_long_enough(const stage::DisplayObject& enemy) const;
  void note_enemies(const stage::DisplayObject& scene);
  // The look over the scene's pictures, once a step: its visible enemies, and where to shoot
  // the first ones (worked out as they are asked for, in order). What the step sends before its
  // last use is at most the release of R, which moves and shows nothing.
  const std::vector<SeenEnemy>& enemies(const stage::DisplayObject& scene);
  Pt aim_at(size_t i);

  Pace pace_;
  bool human_ = false;
  std::mt19937 random_{1};
  long frame_ = 0;
  // When each enemy picture was first seen in the field (human kind), sorted by picture; only
  // compared, never followed.
  std::vector<std::pair<const stage::DisplayObject*, long>> first_seen_, seen_now_;
  bool looked_ = false;  // seen_ is this step's look
  std::vector<SeenEnemy> seen_;
  std::vector<Pt> aims_;  // where to shoot seen_'s first ones
  SceneParts parts_;
  Pt aim_error_;
  long next_error_ = 0;   // frame at which the aiming error is drawn anew
  long next_break_ = 0;   // frame of the next trigger break
  int break_frames_ = 0;  // frames left in the current break
  int react_frames_ = 0;  // frames before the bot turns to a new target
  bool done_ = false;
  bool down_ = false;
  Pt finger_;
  int rest_frames_ = 0;  // frames left with the finger up, letting the spread settle
  bool r_down_ = false;
  int click_cooldown_ = 0;
  long held_frames_ = 0;
  std::weak_ptr<stage::DisplayObject> target_;
};

}  // namespace app
