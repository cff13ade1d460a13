// The day theme: a driving, tense march in D minor at about 128 beats a minute. An eight-bar
// build-up (timpani and a galloping cello, then strings and a marching snare, a tom fill),
// then the part that repeats all day long: A, the horns' tune over the full band; B, a trumpet
// tune over held brass and trembling strings; A again with the trumpet leading in octaves; and
// a lighter pizzicato stretch that climbs back, with a snare roll, into A.
#include "sound/music_score.h"

namespace sound::music {

namespace {

enum Chan { strings, cello, brass, horns, trumpet, timpani, tremolo, pizz };
constexpr int kBar = 16;

// GM percussion keys.
enum Drum {
  kick = 36,
  snare = 38,
  stick = 37,
  hat = 42,
  pedal = 44,
  open_hat = 46,
  crash = 49,
  ride = 51,
  tom_low = 45,
  tom_mid = 47,
  tom_high = 50,
  floor_tom = 43
};

const char* kIntro[] = {"Dm", "Dm", "Dm", "Dm", "Bb", "C", "Gm", "A"};
const char* kA[] = {"Dm", "Dm", "Bb", "C", "Dm", "Dm", "Gm", "A"};
const char* kB[] = {"Bb", "C", "Dm", "Dm", "Gm", "Bb", "A", "A"};
const char* kBreak[] = {"Dm", "Bb", "Gm", "A", "Dm", "Bb", "Gm", "A"};

void drum(Writer& w, int at, int key, int vel) {
  w.note(kDrums, at, 1, key, vel);
}

// The cello's gallop: an eighth and two sixteenths on every beat, the root with a lift on 4.
void gallop(Writer& w, int at, const Chord& c, int vel) {
  int root = w.bass(c, 38);
  for (int beat = 0; beat < 4; ++beat) {
    int k = beat == 3 ? root + 12 : root;
    int t = at + 4 * beat;
    w.note(cello, t, 2, k, vel + (beat == 0 ? 10 : 0));
    w.note(cello, t + 2, 1, k, vel - 14);
    w.note(cello, t + 3, 1, k, vel - 10);
  }
}

// The full groove: kick on 1, the and of 2 and 3; snare on 2 and 4 with ghosts; eighth hats
// (sixteenths when `busy`), or the ride.
void groove(Writer& w, int at, bool busy, bool use_ride, int vel) {
  for (int t : {0, 6, 8}) drum(w, at + t, kick, vel + 6);
  for (int t : {4, 12}) drum(w, at + t, snare, vel + 4);
  for (int t : {7, 15}) drum(w, at + t, snare, vel - 40);
  for (int t = 0; t < kBar; t += busy ? 1 : 2)
    drum(w, at + t, use_ride ? ride : hat, vel - (t % 4 == 0 ? 10 : 24));
}

// The marching snare: sixteenths with accents on the beats.
void march(Writer& w, int at, int vel) {
  for (int t = 0; t < kBar; ++t) drum(w, at + t, snare, t % 4 == 0 ? vel : vel - 34);
  drum(w, at, kick, vel);
  drum(w, at + 8, kick, vel - 6);
}

// A rising fill over the bar's second half, toms down to the floor.
void tom_fill(Writer& w, int at, int vel) {
  int toms[] = {tom_high, tom_high, tom_mid, tom_mid, tom_low, tom_low, floor_tom, floor_tom};
  for (int i = 0; i < 8; ++i) drum(w, at + 8 + i, toms[i], vel + 2 * i);
  drum(w, at, kick, vel);
  drum(w, at + 4, snare, vel);
}

// A snare roll swelling over the whole bar.
void roll(Writer& w, int at, int from, int to) {
  for (int t = 0; t < kBar; ++t) drum(w, at + t, snare, from + (to - from) * t / (kBar - 1));
  drum(w, at, kick, to - 10);
  drum(w, at + 12, kick, to);
}

void brass_stabs(Writer& w, int at, const Chord& c, int vel) {
  for (int t : {6, 14}) w.chord(brass, at + t, 2, c, 55, vel);
}

}  // namespace

Score compose_day_theme() {
  Score s;
  s.name = "melodia2";
  s.tick_blocks = 81;  // a sixteenth of 5184 frames: 127.6 beats a minute
  s.loop_ms = 15000;   // the game resumes here, 46 ms before the repeating part
  s.voices = {{strings, 48, 86, 70, 70}, {cello, 42, 104, 52, 40},   {brass, 61, 104, 78, 55},
              {horns, 60, 96, 46, 60},   {trumpet, 56, 114, 84, 55}, {timpani, 47, 100, 60, 60},
              {tremolo, 44, 64, 90, 80}, {pizz, 45, 96, 40, 50},     {kDrums, 0, 114, 64, 45}};
  Writer w(s);
  int at = 0;

  // Build-up: timpani and the gallop; strings from bar 3; the march from bar 5; a fill.
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kIntro[i]);
    gallop(w, at, c, 56 + 3 * i);
    int tk = w.bass(c, 38);
    w.note(timpani, at, 4, tk, 70 + 3 * i);
    w.note(timpani, at + 8, 4, tk, 60 + 3 * i);
    if (i == 3)
      for (int t = 8; t < kBar; ++t) w.note(timpani, at + t, 1, tk, 50 + 4 * (t - 8));
    if (i >= 2) w.chord(strings, at, kBar, c, 57, 44 + 4 * i);
    if (i >= 4 && i < 7) march(w, at, 60 + 5 * (i - 4));
    if (i == 7) tom_fill(w, at, 82);
    if (i >= 4) brass_stabs(w, at, c, 50 + 4 * (i - 4));
  }
  s.body_tick = at;

  // A: the horns' tune.
  const std::string tune =
      "D4:6 E4:2 F4:4 A4:4  G4:6 F4:2 E4:4 D4:4  F4:6 D4:2 Bb3:4 D4:4  E4:6 F4:2 G4:8 "
      "A4:6 Bb4:2 A4:4 F4:4  D5:6 C5:2 A4:8  Bb4:4 A4:4 G4:4 D4:4  E4:6 F4:2 E4:4 C#4:4";
  w.line(horns, at, tune, 92);
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kA[i]);
    gallop(w, at, c, 70);
    w.chord(strings, at, kBar, c, 57, 58);
    brass_stabs(w, at, c, 66);
    groove(w, at, false, false, 88);
    w.note(timpani, at, 4, w.bass(c, 38), 84);
  }
  drum(w, s.body_tick, crash, 104);

  // B: the trumpet over held brass and trembling strings, on the ride.
  int b = at;
  w.line(trumpet, b,
         "F5:8 D5:4 F5:4  G5:8 E5:4 C5:4  A5:6 G5:2 F5:4 E5:4  D5:12 r:4 "
         "D5:4 G5:4 Bb5:6 A5:2  G5:4 F5:4 D5:8  E5:6 F5:2 G5:4 E5:4  C#5:12 r:4",
         90);
  drum(w, b, crash, 96);
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kB[i]);
    gallop(w, at, c, 68);
    w.chord(brass, at, 8, c, 53, 64);
    w.chord(brass, at + 8, 8, c, 53, 58);
    w.chord(tremolo, at, kBar, c, 69, 54);
    groove(w, at, false, true, 84);
  }

  // A again: the trumpet leads in a livelier rhythm, the horns answer with the first tune.
  int a2 = at;
  w.line(trumpet, a2,
         "D5:2 D5:2 E5:2 F5:2 A5:8  G5:4 F5:2 E5:2 D5:8  F5:2 F5:2 D5:2 Bb4:2 D5:4 F5:4 "
         "E5:4 G5:4 C6:8  A5:4 Bb5:2 A5:2 F5:4 D5:4  D6:6 C6:2 A5:8  Bb5:4 A5:4 G5:4 D5:4 "
         "E5:6 F5:2 E5:4 C#5:4",
         86);
  w.line(horns, a2, tune, 74);
  drum(w, a2, crash, 100);
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kA[i]);
    gallop(w, at, c, 72);
    w.chord(strings, at, kBar, c, 57, 60);
    brass_stabs(w, at, c, 70);
    groove(w, at, true, false, 88);
    w.note(timpani, at, 4, w.bass(c, 38), 86);
  }

  // Breakdown: pizzicato eighths, soft horn chords, timpani; the brass climbs, the snare rolls.
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kBreak[i]);
    auto up = w.voicing(c, 50);
    for (int e = 0; e < 8; ++e)
      w.note(pizz, at + 2 * e, 2, up[size_t(e % int(up.size()))] + (e >= 4 ? 12 : 0), 74);
    w.note(pizz, at, 4, w.bass(c, 38), 84);
    w.chord(horns, at, kBar, c, 53, i < 6 ? 42 : 56);
    w.chord(tremolo, at, kBar, c, 62, 40 + 3 * i);
    int tk = w.bass(c, 38);
    w.note(timpani, at, 4, tk, 78);
    w.note(timpani, at + 6, 2, tk, 62);
    drum(w, at, kick, 80);
    drum(w, at + 10, kick, 70);
    for (int t = 4; t < kBar; t += 8) drum(w, at + t, stick, 64);
    for (int t = 2; t < kBar; t += 4) drum(w, at + t, pedal, 52);
    if (i == 6) w.line(brass, at, "D4:4 E4:4 F4:4 G4:4", 70);
    if (i == 7) {
      w.chord(brass, at, kBar, c, 57, 78);
      roll(w, at, 40, 100);
      for (int t = 0; t < kBar; t += 4) w.note(cello, at + t, 4, w.bass(c, 38), 60 + 2 * t);
    }
  }
  s.length_ticks = at;
  return s;
}

}  // namespace sound::music
