#pragma once
// Every sound effect of the game, by name: the synthesis makes each of them, the mixer holds
// them under these names (a WAV or OGG file of the same name in the override folder replaces
// one), --render-sounds writes them out. Some the day's rules ask for by another name; that
// name stands beside the sound here, and nowhere else.
#include <array>
#include <cstddef>
#include <string_view>

namespace sound {

inline constexpr int kSoundRate = 44100;  // frames a second of every effect (mono)

struct SoundName {
  std::string_view name;        // the sound's own name
  std::string_view rules_name;  // what the rules call it, when that differs ("" otherwise)
  // Its length in frames, as the synthesis makes it. A silent mixer
  // keeps only lengths, so a muted run registers the sounds without making them.
  size_t frames;
};

inline constexpr std::array<SoundName, 16> kSoundNames = {{
    {"vystrel01_zvuk", "vystrel01_snd", 14112},
    {"vystrel02_zvuk", "vystrel02_snd", 19844},
    {"vystrel03_zvuk", "vystrel03_snd", 30869},
    {"vystrel04_zvuk", "", 16758},
    {"hit_zem_zvuk", "hit_zem_snd", 13230},  // a thud into the ground
    {"hit_rico01_zvuk", "hit_rico01_snd", 22029},
    {"hit_rico02_zvuk", "hit_rico02_snd", 27594},
    {"hit_rico03_zvuk", "hit_rico03_snd", 18081},
    {"hit_telo_zvuk", "hit_telo_snd", 46303},  // a bullet into a body
    {"mina_vybuch", "", 83790},                // an explosion
    {"potlesk2", "", 52920},                   // applause, played in loops
    {"krabica_crash3", "krabica_crash3_snd", 39276},
    {"yeah", "", 48428},       // the cheer of a won day
    {"zvuk_cink", "", 48069},  // the victory panel's chime
    {"zvuk_over", "", 3962},   // the pointer over a button
    {"zvuk_click", "", 3085},  // a button pressed
}};

// The sound a name of the rules plays: its own name for a rules name, the name itself
// otherwise.
constexpr std::string_view sound_for(std::string_view rules_name) {
  for (const SoundName& s : kSoundNames)
    if (!s.rules_name.empty() && s.rules_name == rules_name) return s.name;
  return rules_name;
}

}  // namespace sound
