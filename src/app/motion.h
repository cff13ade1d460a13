#pragma once
// Motion between two day frames: the day steps at 24 frames a second, a window presents at the
// display's rate. After every frame the shell notes where each body's picture stands; a
// present between two frames puts the pictures part of the way from their previous place to
// their latest one, draws, and puts them back, so the rules never see an in-between state.
#include <vector>

#include "base/game_state.h"
#include "stage/display_object.h"

namespace app {

class BodyMotion {
 public:
  // After a stage frame: the pictures' places as this frame left them (the previous ones are
  // kept for the pictures still there). Without a world it forgets everything.
  void note_frame(const base::game_state* gs);
  // Forgets the previous places (a jump: a new day, a frame drawn after a halt).
  void forget() { prev_.clear(); }
  // Moves the pictures `t` (0..1) of the way from the previous frame to the latest; returns
  // whether anything moved. restore() must follow before the next stage frame or input.
  bool apply(double t);
  void restore();
  size_t bodies() const { return now_.size(); }

 private:
  struct Place {
    std::weak_ptr<stage::DisplayObject> picture;
    const stage::DisplayObject* key = nullptr;  // for matching only
    double x = 0, y = 0, rotation = 0;
  };
  std::vector<Place> now_, prev_;
  std::vector<const Place*> moved_;  // what apply() changed
};

// The angle `t` of the way from a to b (degrees), the short way round.
double blend_angle(double a, double b, double t);

}  // namespace app
