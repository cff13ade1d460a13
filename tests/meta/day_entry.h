#pragma once
// A whole day on the test HUD's art: the layout written for day n, then the day scene entered
// as the shop's play control enters it, with the screen flow following what the day raises.
#include <fstream>
#include <string>

#include "day/day_scene.h"
#include "day/hud_fixture.h"
#include "meta/scene_flow.h"

namespace hudtest {

inline void enter_day(Hud& h, int n, const std::string& layout = daytest::kBasicDay) {
  std::ofstream(h.dir / ("day" + std::to_string(n) + ".txt")) << layout;
  h.gs->levelka = n;
  h.gs->scene->remove_from_parent();
  meta::follow_day(*h.gs);
  day::enter_day_scene(*h.gs);
}

}  // namespace hudtest
