#pragma once
// Where the system keeps the General MIDI SoundFont the music is rendered with.
#include <string>

namespace platform {

// $HOLDOUT_SOUNDFONT when it names a file, else the first of Debian's General MIDI fonts that
// exists; "" when there is none.
std::string find_soundfont();

}  // namespace platform
