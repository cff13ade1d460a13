#pragma once
// The picture sync: every record's picture is put where its body is, at the scale and origin
// of the moment, so that the stage shows the world as the last step left it.
#include "base/game_state.h"

namespace base {

// Every record's picture onto its body. The flag is not used.
void obrazky(game_state& gs, bool flag = false);

// The picture's rotation in degrees for a body angle in radians, within -180..180.
double picture_rotation(double angle);

}  // namespace base
