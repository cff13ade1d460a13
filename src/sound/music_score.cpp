/*
 * Parses pitch and chord names and timed note text, and appends the resulting notes to a score. A
 * name is first reduced to a pitch class, which key() places in an octave and chord() pairs with
 * intervals. Everything Writer adds passes through note(), which drops unplayable notes and varies
 * velocity, so unreadable pitches become silence instead of errors.
 */
#include "sound/music_score.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace sound::music {

namespace {

int pitch_class(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// Reads a letter and an optional sharp or flat from `s` at `i`.
int read_class(const std::string& s, size_t& i) {
  if (i >= s.size()) return -1;
  int pc = pitch_class(s[i++]);
  if (pc < 0) return -1;
  if (i < s.size() && s[i] == '#')
    ++pc, ++i;
  else if (i < s.size() && s[i] == 'b')
    --pc, ++i;
  // Wraps both ways: Cb gives -1 and becomes 11, B# gives 12 and becomes 0.
  return (pc + 12) % 12;
}

// A player's small unevenness: the same note always gets the same nudge.
int nudge(int at, int key, int chan) {
  uint32_t h = uint32_t(at) * 2654435761u ^ uint32_t(key) * 40503u ^ uint32_t(chan) * 97u;
  h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
  return int(h % 9) - 4;
}

}  // namespace

int key(const std::string& name) {
  size_t i = 0;
  int pc = read_class(name, i);
  if (pc < 0 || i >= name.size()) return -1;
  // The octave belongs to the written letter: B#3 is C4, Cb4 is B3.
  int letter = pitch_class(name[0]);
  int octave = std::atoi(name.c_str() + i);
  // Recovers the accidental as a signed step: for B#3, (0 - 11 + 18) % 12 - 6 is 1, so 48 + 11 + 1
  // makes 60.
  return (octave + 1) * 12 + letter + (pc - letter + 18) % 12 - 6;
}

Chord chord(const std::string& name) {
  Chord c;
  size_t i = 0;
  c.root = std::max(0, read_class(name, i));
  std::string rest = name.substr(i), bass;
  // The bass must be cut off before the exact comparisons below; an unlisted suffix falls back to
  // a major triad.
  if (auto slash = rest.find('/'); slash != std::string::npos) {
    bass = rest.substr(slash + 1);
    rest.resize(slash);
  }
  if (rest == "m")
    c.tones = {0, 3, 7};
  else if (rest == "m7")
    c.tones = {0, 3, 7, 10};
  else if (rest == "7")
    c.tones = {0, 4, 7, 10};
  else if (rest == "maj7")
    c.tones = {0, 4, 7, 11};
  else if (rest == "sus4")
    c.tones = {0, 5, 7};
  else if (rest == "add9")
    c.tones = {0, 4, 7, 14};
  else
    c.tones = {0, 4, 7};
  if (!bass.empty()) {
    size_t j = 0;
    c.bass = read_class(bass, j);
  }
  return c;
}

void Writer::note(int chan, int at, int len, int key, int vel) {
  if (len <= 0 || key < 0 || key > 127) return;
  // The nudge spans -4 to 4, or -2 to 2 on drums. The floor is 1 because MIDI treats a note-on
  // with velocity 0 as a note-off.
  int v =
      std::clamp(vel + (chan == kDrums ? nudge(at, key, chan) / 2 : nudge(at, key, chan)), 1, 127);
  s_.notes.push_back({at, len, chan, key, v});
}

int Writer::line(int chan, int at, const std::string& text, int vel) {
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    size_t colon = tok.find(':');
    if (colon == std::string::npos) continue;
    std::string pitch = tok.substr(0, colon);
    int len = std::atoi(tok.c_str() + colon + 1);
    bool accent = tok.back() == '>';
    // Rests and unreadable pitches still advance the time, so later notes keep their place.
    if (pitch != "r") note(chan, at, len, key(pitch), vel + (accent ? 14 : 0));
    at += len;
  }
  return at;
}

std::vector<int> Writer::voicing(const Chord& c, int low) const {
  std::vector<int> keys;
  for (int t : c.tones) {
    int k = c.root + t;
    while (k < low) k += 12;
    keys.push_back(k);
  }
  // Lifting tones separately can reorder them: F with low 60 yields 65, 69, 60.
  std::sort(keys.begin(), keys.end());
  return keys;
}

void Writer::chord(int chan, int at, int len, const Chord& c, int low, int vel) {
  for (int k : voicing(c, low)) note(chan, at, len, k, vel);
}

int Writer::bass(const Chord& c, int low) const {
  int k = c.bass_class();
  while (k < low) k += 12;
  return k;
}

}  // namespace sound::music
