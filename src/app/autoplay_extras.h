#pragma once
// The bot's use of the extras and the heavy weapon, through the stage's input only: when a
// group of enemies stands on the field and the strike timer is idle, it picks an extra from the
// bar and taps the group, or, with no extra left, takes the loaded heavy weapon, taps the group
// and goes back to its gun.
#include "stage/display_object.h"
#include "stage/stage.h"

namespace app {

// One look at the day scene `scene`; returns true when it sent input this frame (the bot then
// does nothing else). Acts only while no finger is down.
bool use_extras(stage::Stage& stage, const stage::DisplayObject& scene);

// Is the heavy weapon the one in hand? A press then fires it where the cross-hair is, so the
// aim waits while it is taken up, for use_extras to tap the group it was taken for.
bool heavy_in_hand(const stage::DisplayObject& scene);

}  // namespace app
