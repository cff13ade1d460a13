#pragma once
// The bot's use of the extras and the heavy weapon, through the stage's input only: when a
// group of enemies stands on the field and the strike timer is idle, it picks an extra from the
// bar and taps the group, or, with no extra left, takes the loaded heavy weapon, taps the group
// and goes back to its gun.
#include <vector>

#include "app/scene_parts.h"
#include "stage/display_object.h"
#include "stage/stage.h"

namespace app {

// An enemy picture standing visible in the day scene, as the bot's look over the scene's
// pictures found it (in the scene's order).
struct SeenEnemy {
  stage::DisplayObject* picture;
  bool car;  // a car ("auto..."), else a soldier ("vojak...")
};
// Every visible enemy picture in the scene, in its order, into `out` (emptied first).
void look_for_enemies(const stage::DisplayObject& scene, std::vector<SeenEnemy>& out);

// One look at the day scene `scene`, whose visible enemies are `enemies` (as look_for_enemies
// found them, with nothing changed since) and whose pictures are found through `parts`;
// returns true when it sent input this frame (the bot then does nothing else). Acts only while
// no finger is down.
bool use_extras(stage::Stage& stage, const stage::DisplayObject& scene,
                const std::vector<SeenEnemy>& enemies, SceneParts& parts);

// Is the heavy weapon the one in hand? A press then fires it where the cross-hair is, so the
// aim waits while it is taken up, for use_extras to tap the group it was taken for.
bool heavy_in_hand(const stage::DisplayObject& scene);

}  // namespace app
