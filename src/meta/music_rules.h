#pragma once
// The two music tracks and when each plays: the menu track `melodia1` and the shop track
// `melodia2`, which is also heard through every day and resumes where it was stopped.
#include "base/game_state.h"

namespace meta {

// Starts (on) or stops (off) the menu track; the music volume is first taken from the store.
// On, it plays from its beginning with 999 repeats.
void prepni_melodia1(base::game_state& gs, bool on);
// Starts or stops the shop track: on, from `pozicia_melodia2` with 999 repeats, each repeat
// again from there; off, its position is kept in `pozicia_melodia2` before it stops.
void prepni_melodia2(base::game_state& gs, bool on);
// Starts the menu track.
void spustac_melodia1(base::game_state& gs);
// The music-start timer's tick: counts `casik`; the first tick starts the menu track.
void posuvko(base::game_state& gs, int tick);
// Makes the music-start timer (100 ms, repeating, never stopped) unless it exists.
void make_posuv(base::game_state& gs);

// Gives both music channels the music volume.
void set_music_channels(base::game_state& gs);

}  // namespace meta
