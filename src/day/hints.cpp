#include "day/hints.h"

#include "base/picture_names.h"
#include "day/day_titles.h"
#include "stage/text_field.h"

using namespace base::picture_names;

namespace day {

using base::game_state;
using base::HintPhase;

namespace {

constexpr int kAimFrames = 8 * 24;      // the aiming hint's longest stay
constexpr int kReloadFrames = 5 * 24;   // the reload hint's stay
constexpr int kCalloutFrames = 6 * 24;  // the stay of the line on a new enemy kind
constexpr double kFade = 0.5;

// The hints that stay for a time: each gives way to the next phase once its text is hidden (the
// first kill's score hides it) or a chain of kills begins, and fades out when its time is up.
struct TimedHint {
  HintPhase phase;
  int stay;
  HintPhase next;
};
constexpr TimedHint kTimedHints[] = {
    {HintPhase::aim, kAimFrames, HintPhase::await_low_magazine},
    {HintPhase::callout, kCalloutFrames, HintPhase::done},
    {HintPhase::reload, kReloadFrames, HintPhase::done},
};

const TimedHint* timed_hint(HintPhase phase) {
  for (const auto& h : kTimedHints)
    if (h.phase == phase) return &h;
  return nullptr;
}

void end_hint(game_state& gs, const stage::ObjectPtr& text, HintPhase next) {
  gs.hint_phase = next;
  if (text && text->visible()) gs.stage->tweens().fade_out(text, kFade);
}

void show_hint(const stage::ObjectPtr& text, const std::string& line) {
  if (auto* t = text->as_text()) t->set_text(line);
  text->set_alpha(1);
  text->set_visible(true);
}

}  // namespace

void hints_start(game_state& gs) {
  gs.hint_frames = 0;
  auto text = scene_child(gs, kTextBonusName);
  if (!text) return;
  // Not over the panel of a day that could not be loaded.
  if (scene_child(gs, kDayErrorName)) {
    gs.hint_phase = HintPhase::done;
    text->set_visible(false);
    return;
  }
  if (gs.levelka != 1) {
    // A day that brings a new kind of enemy names it; only the first day teaches.
    const std::string line = new_enemy_line(gs.levelka);
    gs.hint_phase = line.empty() ? HintPhase::done : HintPhase::callout;
    if (auto* t = text->as_text(); t && !line.empty()) t->set_text(line);
    text->set_alpha(1);
    text->set_visible(!line.empty());
    return;
  }
  gs.hint_phase = HintPhase::aim;
  show_hint(text, kAimHint);
}

void hints_step(game_state& gs) {
  auto text = scene_child(gs, kTextBonusName);
  if (!text || gs.hint_phase == HintPhase::done) return;
  ++gs.hint_frames;
  if (const TimedHint* h = timed_hint(gs.hint_phase)) {
    if (!text->visible() || gs.poskodenie_retaze) {
      gs.hint_phase = h->next;
    } else if (gs.hint_frames >= h->stay) {
      end_hint(gs, text, h->next);
      return;
    }
  } else if (gs.hint_phase == HintPhase::await_low_magazine) {
    if (gs.poskodenie_retaze) {
      gs.hint_phase = HintPhase::done;
    } else if (gs.ammo_pocet > 1 && gs.ammo_pocet_akt * 4 <= gs.ammo_pocet &&
               !gs.stage->tweens().is_tweening(text.get())) {
      gs.hint_phase = HintPhase::reload;
      gs.hint_frames = 0;
      show_hint(text, kReloadHint);
    }
    return;
  }
  // Never over the scope: the hint waits, see-through, while it is up.
  if (gs.hint_phase != HintPhase::done && gs.hint_phase != HintPhase::await_low_magazine)
    text->set_alpha(gs.press_space ? 0 : 1);
}

}  // namespace day
