#pragma once
// Where the game's sounds go. The app plugs in the real mixer; tests use the silent sink or
// one that records what was played.
#include <memory>
#include <string>

namespace base {

// A sound once started: its volume can be changed, its position read, and it can be stopped.
// This plain one only keeps what it was told (a sink without a mixer behind it).
struct SoundChannel {
  virtual ~SoundChannel() = default;
  virtual void set_volume(double v) { volume_ = v; }
  virtual double volume() const { return volume_; }
  virtual double position_ms() const { return 0; }  // from the sound's beginning
  virtual void stop() { stopped_ = true; }
  virtual bool stopped() const { return stopped_; }

 protected:
  double volume_ = 0;
  bool stopped_ = false;
};
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

struct SoundSink {
  virtual ~SoundSink() = default;
  virtual void play(const std::string& name, double volume) = 0;
  // From a start offset in milliseconds with a loop count (0 or 1 once, n above 1 n times).
  virtual void play_from(const std::string& name, double volume, int start_ms, int loops) {
    play(name, volume);
  }
  // A sound on a channel the caller keeps (the music tracks): started even at volume 0, so that
  // a later volume change can make it heard. Every repeat starts again at `start_ms`.
  virtual SoundChannelPtr start(const std::string& name, double volume, int start_ms, int loops) {
    play_from(name, volume, start_ms, loops);
    auto c = std::make_shared<SoundChannel>();
    c->set_volume(volume);
    return c;
  }

  // The last effect started on each of the two effect channels: explosions and the quiet
  // shots of enemies and defenders on `mina_vybuch_ch`, every other effect on `zvuk_ch`.
  // The effects switches reach the sounds still playing on them.
  SoundChannelPtr zvuk_ch, mina_vybuch_ch;
  void keep_effect(const std::string& name, double volume, SoundChannelPtr c) {
    const bool quiet = volume > 0 && volume < 1;  // only the quiet effects play below 1
    (name == "mina_vybuch" || name == "mina_vybuch_snd" || quiet ? mina_vybuch_ch : zvuk_ch) =
        std::move(c);
  }
  // Gives both effect channels the effects volume.
  void set_effect_channels(double volume) {
    if (zvuk_ch) zvuk_ch->set_volume(volume);
    if (mina_vybuch_ch) mina_vybuch_ch->set_volume(volume);
  }
};

struct SilentSound : SoundSink {
  void play(const std::string&, double) override {}
};

}  // namespace base
