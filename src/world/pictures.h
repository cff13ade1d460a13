#pragma once
// Pictures for bodies: a new clip of a library symbol, or an empty picture.
#include <string>

#include "base/game_state.h"
#include "stage/clip.h"

namespace world {

// A new instance of the named symbol (at its frame 1). When the library lacks it, an empty
// picture of that name stands in and the missing symbol is reported.
stage::ObjectPtr make_picture(base::game_state& gs, const std::string& symbol);
// A picture with no content.
stage::ObjectPtr empty_picture();

// Go to a frame and stop, when the picture is a clip (frames below 1 show frame 1).
void show_frame(const stage::ObjectPtr& pic, int frame);

}  // namespace world
