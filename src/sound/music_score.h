#pragma once
// Notes of a piece for the FluidSynth renderer, and the small writing tools the two
// compositions are written with.
#include <string>
#include <vector>

namespace sound::music {

constexpr int kRate = 44100;
constexpr int kBlock = 64;  // FluidSynth renders in blocks of 64 frames; events land on them
constexpr int kDrums = 9;   // the General MIDI percussion channel

// One MIDI channel of the piece: its instrument and mix.
struct Voice {
  int chan = 0;
  int program = 0;  // General MIDI program, 0-based
  int volume = 100, pan = 64, reverb = 40;
};

// A note in ticks (sixteenth notes) from the start of the piece.
struct Note {
  int at = 0, len = 1, chan = 0, key = 60, vel = 80;
};

struct Score {
  std::string name;
  int tick_blocks = 0;  // a sixteenth lasts this many blocks: every bar is a whole number of them
  int body_tick = 0;    // the repeating part starts here and runs to the end
  int length_ticks = 0;
  int loop_ms = 0;  // where a repeat starts again in the finished track
  std::vector<Voice> voices;
  std::vector<Note> notes;

  int tick_frames() const { return tick_blocks * kBlock; }
  size_t frame_of(int tick) const { return size_t(tick) * size_t(tick_frames()); }
  // The finished track: up to the loop point, then one pass of the body.
  size_t track_frames() const {
    return size_t(loop_ms) * kRate / 1000 + frame_of(length_ticks - body_tick);
  }
};

// A chord: root pitch class (0 = C) and the intervals above it.
struct Chord {
  int root = 0;
  std::vector<int> tones;  // semitones above the root, the root (0) first
  int bass = -1;           // pitch class of a bass note other than the root, -1 for none
  int bass_class() const { return bass >= 0 ? bass : root; }
};

// "F", "Dm", "Bbmaj7", "C7", "Csus4", "Dm7", "C/E", "A".
Chord chord(const std::string& name);
// "C4" is 60, "F#3" 54, "Bb2" 46.
int key(const std::string& name);

class Writer {
 public:
  explicit Writer(Score& s) : s_(s) {}

  void note(int chan, int at, int len, int key, int vel);
  // A line of notes from `at`: "D4:6 E4:2 r:4 F4:4>" is a pitch (or r for a rest), its length in
  // sixteenths, and > for an accent. Returns the tick after the last note.
  int line(int chan, int at, const std::string& text, int vel);
  // The chord's tones, each lifted by octaves to lie at or above `low`.
  std::vector<int> voicing(const Chord& c, int low) const;
  void chord(int chan, int at, int len, const Chord& c, int low, int vel);
  // The chord's bass note in the octave from `low`.
  int bass(const Chord& c, int low) const;

 private:
  Score& s_;
};

Score compose_menu_theme();
Score compose_day_theme();

}  // namespace sound::music
