// The menu theme: a calm, warm piece in F major at about 80 beats a minute, for harp, piano,
// strings, flute, cello, horn, clarinet and bass. Four bars of harp and strings, an eight-bar
// flute tune over piano, an eight-bar cello and horn middle, and a four-bar flute and clarinet
// variation that settles on the dominant and falls back into the harp's opening.
#include "sound/music_score.h"

namespace sound::music {

namespace {

enum Chan { harp, piano, strings, flute, cello, bass, horn, clarinet };
constexpr int kBar = 16;

const char* kIntro[] = {"F", "Bbmaj7", "Dm7", "Csus4"};
const char* kA[] = {"F", "C/E", "Dm", "Bb", "F", "Am", "Bb", "C"};
const char* kB[] = {"Dm", "Bb", "F", "C", "Gm", "Am", "Bb", "C7"};
const char* kVariation[] = {"F", "Dm", "Bb", "C7"};

// Harp: eighth notes rising over two octaves and falling back.
void harp_bar(Writer& w, int at, const Chord& c, int vel) {
  auto low = w.voicing(c, 53);
  std::vector<int> run = {low[0],      low[1],      low[2],      low[0] + 12,
                          low[1] + 12, low[2] + 12, low[0] + 24, low[1] + 12};
  for (int i = 0; i < 8; ++i) w.note(harp, at + 2 * i, 6, run[size_t(i)], vel - (i % 2) * 8);
}

// Piano: a broken chord in the left hand's middle register, root and fifth below.
void piano_bar(Writer& w, int at, const Chord& c, int vel) {
  int root = w.bass(c, 41);
  auto mid = w.voicing(c, 57);
  int pattern[] = {root, root + 7, mid[0], mid[1], mid[2], mid[1], mid[0], root + 7};
  for (int i = 0; i < 8; ++i) w.note(piano, at + 2 * i, 3, pattern[i], vel - (i == 0 ? 0 : 10));
}

void pad_bar(Writer& w, int at, const Chord& c, int vel) {
  w.chord(strings, at, kBar, c, 55, vel);
}

// Bass: the root held, and the fifth to walk on at the bar's last beat.
void bass_bar(Writer& w, int at, const Chord& c, int vel, bool walk) {
  int root = w.bass(c, 29);
  if (walk) {
    w.note(bass, at, 12, root, vel);
    w.note(bass, at + 12, 4, c.bass >= 0 ? root : root + 7, vel - 12);
  } else {
    w.note(bass, at, kBar, root, vel);
  }
}

}  // namespace

Score compose_menu_theme() {
  Score s;
  s.name = "melodia1";
  s.tick_blocks = 129;  // a sixteenth of 8256 frames: 80.1 beats a minute
  s.body_tick = 0;      // the whole piece repeats
  s.loop_ms = 0;
  s.voices = {{harp, 46, 92, 44, 70},   {piano, 0, 104, 72, 50},   {strings, 49, 80, 64, 80},
              {flute, 73, 100, 70, 60}, {cello, 42, 96, 54, 60},   {bass, 32, 84, 64, 30},
              {horn, 60, 74, 80, 70},   {clarinet, 71, 86, 50, 60}};
  Writer w(s);
  int at = 0;

  // Opening: the harp alone, then the strings under it.
  for (int i = 0; i < 4; ++i, at += kBar) {
    Chord c = chord(kIntro[i]);
    harp_bar(w, at, c, 62 + 3 * i);
    if (i > 0) pad_bar(w, at, c, 42 + 4 * i);
    bass_bar(w, at, c, 50, false);
  }

  // A: the flute's tune over piano, strings and bass.
  int a = at;
  w.line(flute, a,
         "C5:6 A4:2 C5:4 F5:4  E5:6 D5:2 C5:8  D5:4 F5:4 A5:4 G5:2 F5:2  F5:6 D5:2 Bb4:8 "
         "C5:6 A4:2 C5:4 F5:4  E5:4 A5:4 G5:4 E5:4  F5:4 D5:4 Bb4:4 D5:4  C5:12 r:4",
         78);
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kA[i]);
    piano_bar(w, at, c, 72);
    pad_bar(w, at, c, 48);
    bass_bar(w, at, c, 64, true);
  }

  // B: the cello sings, the horn holds an inner line, the harp returns, the flute floats above.
  int b = at;
  w.line(cello, b,
         "A3:6 D4:2 F4:4 E4:4  D4:6 C4:2 Bb3:8  A3:4 C4:4 F4:6 G4:2  E4:12 r:4 "
         "D4:6 G4:2 Bb4:4 A4:4  G4:4 E4:4 C4:4 A3:4  D4:6 F4:2 Bb4:4 A4:2 G4:2  E4:8 G4:4 Bb4:4",
         82);
  w.line(horn, b,
         "F3:8 A3:8  F3:8 D3:8  C3:8 F3:8  G3:16  G3:8 Bb3:8  A3:8 E3:8  F3:8 D3:8  E3:8 G3:8", 58);
  w.line(flute, b, "A5:16 F5:16 C6:8 A5:8 G5:16 Bb5:16 A5:8 C6:8 Bb5:8 F5:8 E5:8 G5:8", 50);
  for (int i = 0; i < 8; ++i, at += kBar) {
    Chord c = chord(kB[i]);
    harp_bar(w, at, c, 54);
    pad_bar(w, at, c, 52 + (i >= 4 ? 6 : 0));
    bass_bar(w, at, c, 66, true);
  }

  // Variation: flute and clarinet in thirds, piano and harp together, settling on C7.
  int v = at;
  w.line(flute, v, "A5:6 G5:2 F5:4 C5:4  D5:4 F5:4 E5:4 D5:4  D5:6 C5:2 Bb4:4 D5:4  C5:8 r:8", 76);
  w.line(clarinet, v, "F5:6 E5:2 D5:4 A4:4  Bb4:4 D5:4 C5:4 Bb4:4  Bb4:6 A4:2 G4:4 Bb4:4  E4:8 r:8",
         70);
  for (int i = 0; i < 4; ++i, at += kBar) {
    Chord c = chord(kVariation[i]);
    piano_bar(w, at, c, 68 - 3 * i);
    if (i >= 2) harp_bar(w, at, c, 50);
    pad_bar(w, at, c, 50 - 3 * i);
    bass_bar(w, at, c, 60 - 4 * i, i < 3);
  }
  s.length_ticks = at;
  return s;
}

}  // namespace sound::music
