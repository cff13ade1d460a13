#pragma once
// The two music tracks in the app: kept in the data folder and handed to the mixer when ready,
// and written out as WAV files for review.
#include <string>

#include "platform/services.h"

namespace app {

// Starts loading or rendering both tracks on a background thread (services.music); the mixer
// gets them from services.poll(). Without a sound device nothing is heard, so nothing is
// rendered: silent tracks of the right lengths keep the channels' positions true.
void start_music(platform::Services& services);

// Writes DIR/melodia1.wav and DIR/melodia2.wav and prints their length and levels.
bool render_music_files(const std::string& dir);

}  // namespace app
