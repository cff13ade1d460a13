#pragma once
// Entering the day scene "scene_game", and the day's own panels that lead out of it: the
// leave-day question and the panel of a day whose layout cannot be read.
#include <string>

#include "base/game_state.h"

namespace day {

// Enters the day scene at its first frame: a fresh scene on the stage and the day set-up for
// the current day. When no day starts (all forty done) the scene goes again and
// FlowEvent::no_day_left is raised.
void enter_day_scene(base::game_state& gs);

// Shows the leave-day question (the in-day "main menu" button) with its three answers: yes
// raises FlowEvent::leave_for_main_menu, no and cancel close it.
void reset_otazka_pridi(base::game_state& gs);
// Closes the leave-day question without any effect.
void otazka_prec(base::game_state& gs);

// A day whose layout cannot be read: a panel naming the file and the fault, with the ways
// out to the main menu and the shop (raised as flow events), instead of an empty field.
void day_error_pridi(base::game_state& gs, const std::string& message);

}  // namespace day
