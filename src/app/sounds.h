#pragma once
// The game's synthesised sounds in the app: handed to the mixer at start-up, written out as
// WAV files for review, and played by the day's rules through the mixer.
#include <string>

#include "base/sound.h"
#include "platform/audio.h"
#include "platform/services.h"

namespace app {

// Registers every effect with the mixer under its own name. A silent mixer keeps only
// lengths, so it gets silences of the right lengths and nothing is synthesised. With a device
// the effects are synthesised on a background thread (services.effects) and reach the mixer
// from services.poll(); a play before then waits for its sound.
void register_sounds(platform::Services& services);

// Writes DIR/<name>.wav for every effect and prints its peak and RMS; false on a write error.
bool render_sounds(const std::string& dir);

// The mixer name of a sound as the rules call it (the list in sound/sound_names.h maps them):
// "hit_zem_snd" plays "hit_zem_zvuk", "krabica_crash3_snd" plays "krabica_crash3".
std::string mixer_name(const std::string& rule_name);

// The day's sounds, played on the mixer as effects.
class MixerSound : public base::SoundSink {
 public:
  explicit MixerSound(platform::Audio& audio) : audio_(audio) {}
  void play(const std::string& name, double volume) override { play_from(name, volume, 0, 0); }
  void play_from(const std::string& name, double volume, int start_ms, int loops) override;
  // The music tracks: a channel of the mixer's music role, started even at volume 0.
  base::SoundChannelPtr start(const std::string& name, double volume, int start_ms,
                              int loops) override;

 private:
  platform::Audio& audio_;
};

}  // namespace app
