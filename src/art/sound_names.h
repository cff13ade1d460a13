#pragma once
// Every sound effect of the game, by name: the synthesis makes each of them, the mixer holds
// them under these names (a WAV or OGG file of the same name in the override folder replaces
// one), --render-sounds writes them out. Some the day's rules ask for by another name; that
// name stands beside the sound here, and nowhere else.
#include <array>
#include <string_view>

namespace art {

struct SoundName {
  std::string_view name;        // the sound's own name
  std::string_view rules_name;  // what the rules call it, when that differs ("" otherwise)
};

inline constexpr std::array<SoundName, 16> kSoundNames = {{
    {"vystrel01_zvuk", "vystrel01_snd"},
    {"vystrel02_zvuk", "vystrel02_snd"},
    {"vystrel03_zvuk", "vystrel03_snd"},
    {"vystrel04_zvuk", ""},
    {"hit_zem_zvuk", "hit_zem_snd"},  // a thud into the ground
    {"hit_rico01_zvuk", "hit_rico01_snd"},
    {"hit_rico02_zvuk", "hit_rico02_snd"},
    {"hit_rico03_zvuk", "hit_rico03_snd"},
    {"hit_telo_zvuk", "hit_telo_snd"},  // a bullet into a body
    {"mina_vybuch", ""},                // an explosion
    {"potlesk2", ""},                   // applause, played in loops
    {"krabica_crash3", "krabica_crash3_snd"},
    {"yeah", ""},        // the cheer of a won day
    {"zvuk_cink", ""},   // the victory panel's chime
    {"zvuk_over", ""},   // the pointer over a button
    {"zvuk_click", ""},  // a button pressed
}};

// The sound a name of the rules plays: its own name for a rules name, the name itself
// otherwise.
constexpr std::string_view sound_for(std::string_view rules_name) {
  for (const SoundName& s : kSoundNames)
    if (!s.rules_name.empty() && s.rules_name == rules_name) return s.name;
  return rules_name;
}

}  // namespace art
