// A whole day's set-up from a fuzzed layout: the day starts, runs 8 frames and is left, and no
// body of the physics world ever stands at a position or angle that is not a number.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "art/library.h"
#include "base/physics.h"
#include "day/day_runner.h"
#include "stage/stage.h"

namespace {

stage::Library* library = nullptr;
std::string days_dir;

void check_bodies(base::game_state& gs) {
  if (!gs.the_world) return;
  for (b2Body* b = gs.the_world->box2d().GetBodyList(); b; b = b->GetNext()) {
    b2Vec2 p = b->GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b->GetAngle())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  library = new stage::Library;
  art::build_library(*library);
  char tmpl[] = "/tmp/holdout-fuzz-day-XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  days_dir = tmpl;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  {
    std::ofstream out(days_dir + "/day1.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  auto st = stage::Stage::create();
  day::DayOptions opt;
  opt.days_dir = days_dir;
  opt.seed = 1;
  opt.log = [](const std::string&) {};
  auto gs = day::start_day(*st, *library, opt);
  check_bodies(*gs);
  for (int f = 0; f < 8; ++f) {
    st->advance_frame();
    check_bodies(*gs);
  }
  day::leave_day(*gs);
  return 0;
}
