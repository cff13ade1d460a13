// The effect designs. Each returns a raw signal; sounds.cpp levels and trims it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "sound/sounds_dsp.h"

namespace sound::dsp {

namespace {

// A gun shot: a bright crack, a body thump that drops in pitch, the action's click and a tail.
struct ShotSound {
  double crack_hz, crack_q, crack_decay;  // the crack's band and length
  double thump_hz, thump_drop, thump_decay;
  double tail_s, room_wet;
  double click_at;  // when the action cycles (s), 0 = none
  uint32_t seed;
  double tone_hz;  // overall brightness: a gentle low pass over the whole report
};

Buf shot(const ShotSound& s) {
  Buf b = buffer(s.tail_s);
  Noise n(s.seed);
  Biquad crack = Biquad::band(s.crack_hz, s.crack_q);
  Biquad crack2 = Biquad::band(s.crack_hz * 2.1, 1.2);
  OnePole body(900);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    double w = n();
    double c = crack(w) * 3.2 * env(t, 0.0004, s.crack_decay) +
               crack2(w) * 1.4 * env(t, 0.0002, s.crack_decay * 0.5);
    double f = s.thump_hz * (1 + s.thump_drop * std::exp(-t / 0.012));
    ph += 2 * M_PI * f / kRate;
    double th = std::sin(ph) * env(t, 0.001, s.thump_decay) * 0.9;
    double rumble = body.low(w) * 2.5 * env(t, 0.002, s.thump_decay * 2.2);
    b[i] = c + th + rumble;
  }
  if (s.click_at > 0) {
    Buf k = buffer(0.03);
    Biquad kb = Biquad::band(3200, 4);
    for (size_t i = 0; i < k.size(); ++i) k[i] = kb(n()) * env(t_of(i), 0.0002, 0.004) * 1.2;
    mix(b, k, s.click_at, 0.5);
  }
  OnePole tone(s.tone_hz), tone2(s.tone_hz * 1.5);
  for (double& v : b) v = tone2.low(tone.low(v));
  return room(b, s.room_wet, s.tail_s * 0.6, s.seed + 1);
}

Buf impact() {
  // A dull thud into earth or flesh: low-passed noise and a sinking sine.
  Buf b = buffer(0.3);
  Noise n(101);
  Biquad lp = Biquad::low(700, 0.9);
  Biquad grit = Biquad::band(2400, 2);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    double w = n();
    ph += 2 * M_PI * (70 + 90 * std::exp(-t / 0.02)) / kRate;
    b[i] = lp(w) * 2.2 * env(t, 0.001, 0.045) + std::sin(ph) * 0.8 * env(t, 0.001, 0.06) +
           grit(w) * 0.6 * env(t, 0.0005, 0.012);
  }
  return b;
}

Buf ricochet(double f0, double f1, double len, double vib_hz, uint32_t seed) {
  // The ping of a glancing hit, then the whine of the round flying off.
  Buf b = buffer(len + 0.08);
  Noise n(seed);
  Biquad ping = Biquad::band(f0 * 1.7, 18);
  double ph = 0, ph2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    double u = std::min(1.0, t / len);
    double f = f0 * std::pow(f1 / f0, u) * (1 + 0.012 * std::sin(2 * M_PI * vib_hz * t));
    ph += 2 * M_PI * f / kRate;
    ph2 += 2 * M_PI * f * 1.51 / kRate;
    double whine_env = std::min(1.0, t / 0.01) * std::pow(1 - u, 1.6);
    double whine = (std::sin(ph) + 0.25 * std::sin(ph2)) * whine_env * 0.55;
    // Two draws of the noise, in a fixed order (operands of + have none of their own).
    const double tone = n(), grit = n();
    double hit = ping(tone) * 6 * env(t, 0.0003, 0.02) + grit * env(t, 0.0002, 0.003) * 0.8;
    b[i] = whine + hit;
  }
  return room(b, 0.5, 0.5, seed + 7);
}

Buf body_hit() {
  // Two parts: a wet slap at the start and, from 0.55 s (where the game starts it), a heavy
  // crunching thud with a metallic knock.
  Buf b = buffer(1.05);
  Noise n(303);
  Biquad slap = Biquad::band(900, 1.3);
  Biquad crunch = Biquad::band(1600, 1.5);
  Biquad lp = Biquad::low(400);
  Biquad knock = Biquad::band(620, 25);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    double w = n();
    double first = slap(w) * 2.2 * env(t, 0.001, 0.05) + lp(w) * 1.5 * env(t, 0.001, 0.07);
    double t2 = t - 0.56;
    double second = 0;
    if (t2 >= 0) {
      ph += 2 * M_PI * (55 + 80 * std::exp(-t2 / 0.03)) / kRate;
      second = std::sin(ph) * env(t2, 0.001, 0.09) + crunch(w) * 1.8 * env(t2, 0.0008, 0.035) +
               knock(w) * 5 * env(t2, 0.0005, 0.08);
    }
    b[i] = first * 0.6 + second;
  }
  return b;
}

Buf explosion() {
  // A sharp crack, a sub-bass boom, then a long rolling rumble with falling debris.
  Buf b = buffer(1.9);
  Noise n(404);
  Biquad roll = Biquad::low(160, 0.8);
  Biquad mid = Biquad::low(900, 0.7);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    double w = n();
    ph += 2 * M_PI * (38 + 60 * std::exp(-t / 0.08)) / kRate;
    double boom = std::sin(ph) * env(t, 0.004, 0.35) * 1.1;
    double rumble = roll(w) * 7 * env(t, 0.01, 0.55) * (1 + 0.3 * std::sin(2 * M_PI * 3.1 * t));
    double crack = mid(w) * 2.4 * env(t, 0.0005, 0.06);
    b[i] = boom + rumble + crack;
  }
  // debris: short gritty ticks thinning out
  for (int k = 0; k < 40; ++k) {
    double at = 0.15 + std::pow(n.uni(), 1.7) * 1.3;
    Buf d = buffer(0.025);
    Biquad bp = Biquad::band(1500 + 2500 * n.uni(), 3);
    for (size_t i = 0; i < d.size(); ++i) d[i] = bp(n()) * env(t_of(i), 0.0003, 0.004);
    mix(b, d, at, 0.9 * (1 - at / 1.6));
  }
  return room(b, 0.35, 0.9, 405);
}

Buf applause() {
  // A crowd clapping: many short band-passed bursts at random, steady, loopable ends.
  const double len = 1.2;
  Buf b = buffer(len);
  Noise n(505);
  int claps = int(len * 90);
  for (int k = 0; k < claps; ++k) {
    double at = n.uni() * (len - 0.02);
    Buf c = buffer(0.018);
    const double q = 1.6 + n.uni();  // drawn before the pitch: arguments have no order
    Biquad bp = Biquad::band(900 + 1600 * n.uni(), q);
    double g = 0.5 + 0.5 * n.uni();
    for (size_t i = 0; i < c.size(); ++i) c[i] = bp(n()) * env(t_of(i), 0.0005, 0.0035) * g;
    mix(b, c, at);
  }
  // a faint "hey" murmur under the claps
  Biquad murmur = Biquad::band(500, 0.8);
  for (size_t i = 0; i < b.size(); ++i) b[i] += murmur(n()) * 0.25;
  return b;
}

Buf wood_crash() {
  // Splintering wood: a creak, then from 0.25 s (where the game starts it) a loud crack and a
  // shower of cracking fibres.
  Buf b = buffer(0.95);
  Noise n(606);
  double ph = 0;
  for (size_t i = 0; i < size_t(0.24 * kRate); ++i) {
    double t = t_of(i);
    ph += 2 * M_PI * (180 + 40 * std::sin(t * 25)) / kRate;
    double saw = std::fmod(ph / (2 * M_PI), 1.0) * 2 - 1;
    b[i] = saw * 0.15 * std::sin(M_PI * t / 0.24);
  }
  auto crack = [&](double at, double gain, double hz, double decay) {
    Buf c = buffer(decay * 6);
    Biquad bp = Biquad::band(hz, 2.5);
    Biquad body = Biquad::band(hz * 0.35, 4);
    for (size_t i = 0; i < c.size(); ++i) {
      double w = n();
      double e = env(t_of(i), 0.0003, decay);
      c[i] = (bp(w) * 2 + body(w) * 1.5) * e;
    }
    mix(b, c, at, gain);
  };
  crack(0.26, 1.6, 1800, 0.03);
  crack(0.262, 1.0, 700, 0.05);
  for (int k = 0; k < 28; ++k) {
    double at = 0.28 + std::pow(n.uni(), 1.5) * 0.55;
    const double decay = 0.006 + 0.01 * n.uni();  // drawn before the pitch: arguments have no order
    crack(at, 0.7 * (1 - (at - 0.28) / 0.6), 1200 + 3000 * n.uni(), decay);
  }
  return b;
}

Buf cheer() {
  // "Yeah!" from a few voices: pulse trains through gliding vowel formants, slightly apart.
  Buf b = buffer(1.15);
  Noise n(707);
  struct Voice {
    double pitch, delay, gain;
  };
  const Voice voices[5] = {
      {150, 0.0, 1}, {190, 0.03, 0.8}, {230, 0.015, 0.7}, {125, 0.05, 0.7}, {260, 0.04, 0.5}};
  for (auto& v : voices) {
    const double len = 0.85;
    Buf s = buffer(len);
    Biquad f1 = Biquad::band(300, 5), f2 = Biquad::band(2200, 8), f3 = Biquad::band(2900, 10);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = t_of(i), u = t / len;
      if (i % 256 == 0) {  // glide /j/ -> /e/ -> /a/
        double g = std::min(1.0, u * 2.2);
        f1 = Biquad::band(300 + 480 * g, 5);
        f2 = Biquad::band(2250 - 1050 * g, 8);
        f3 = Biquad::band(2900 - 300 * g, 10);
      }
      double pitch = v.pitch * (1 + 0.45 * std::sin(M_PI * std::min(1.0, u * 1.4)) - 0.15 * u);
      pitch *= 1 + 0.02 * std::sin(2 * M_PI * 5.5 * t);
      ph += pitch / kRate;
      double pulse = (ph - std::floor(ph)) < 0.08 ? 1 : 0;  // glottal pulses
      double src = pulse - 0.08 + n() * 0.06;
      double vowel = f1(src) * 1.0 + f2(src) * 0.6 + f3(src) * 0.3;
      double e = std::min(1.0, t / 0.04) * std::min(1.0, (len - t) / 0.25);
      s[i] = vowel * e;
    }
    mix(b, s, v.delay, v.gain);
  }
  return room(b, 0.45, 0.5, 708);
}

Buf chime() {
  // Two bell strikes a fifth apart: inharmonic partials ringing out.
  Buf b = buffer(1.1);
  auto bell = [&](double at, double f, double gain) {
    const double ratios[5] = {1, 2.0, 2.76, 4.07, 5.4};
    const double amps[5] = {1, 0.5, 0.35, 0.2, 0.12};
    Buf s = buffer(1.0);
    for (size_t i = 0; i < s.size(); ++i) {
      double t = t_of(i), v = 0;
      for (int k = 0; k < 5; ++k)
        v += amps[k] * std::sin(2 * M_PI * f * ratios[k] * t) * env(t, 0.002, 0.5 / (1 + k * 0.8));
      s[i] = v;
    }
    mix(b, s, at, gain);
  };
  bell(0, 1318.5, 0.7);
  bell(0.09, 1975.5, 0.6);
  return b;
}

Buf hover() {
  // A soft rising blip.
  Buf b = buffer(0.09);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    ph += 2 * M_PI * (700 + 500 * t / 0.09) / kRate;
    b[i] = std::sin(ph) * std::sin(M_PI * t / 0.09) * (0.8 + 0.2 * std::sin(ph * 2));
  }
  return b;
}

Buf click() {
  // A crisp switch: a tick and a short tonal knock.
  Buf b = buffer(0.07);
  Noise n(909);
  Biquad bp = Biquad::band(4000, 3);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = t_of(i);
    b[i] = bp(n()) * 2.5 * env(t, 0.0002, 0.002) +
           std::sin(2 * M_PI * 1500 * t) * env(t, 0.0005, 0.012) * 0.7 +
           std::sin(2 * M_PI * 2250 * t) * env(t, 0.0005, 0.006) * 0.3;
  }
  return b;
}

}  // namespace

// The raw signal of a named effect; empty for an unknown name. Every sound of the list in
// sound/sound_names.h has its design here.
Buf design(const std::string& name) {
  static const std::map<std::string, std::function<Buf()>> designs = {
      // SMG: light and snappy
      {"vystrel01_zvuk",
       [] {
         return shot({2600, 0.9, 0.010, 150, 1.2, 0.030, 0.32, 0.35, 0.06, 11, 9000});
       }},
      // assault rifle: a sharper crack and more body
      {"vystrel02_zvuk",
       [] {
         return shot({1900, 0.8, 0.014, 110, 1.5, 0.045, 0.45, 0.45, 0.07, 22, 6500});
       }},
      // marksman rifle: a deep, long report with a rolling echo
      {"vystrel03_zvuk",
       [] {
         return shot({1400, 0.7, 0.020, 80, 1.8, 0.070, 0.7, 0.7, 0.0, 33, 4500});
       }},
      // machine gun: punchy and mid-heavy
      {"vystrel04_zvuk",
       [] {
         return shot({850, 1.2, 0.016, 95, 1.4, 0.055, 0.38, 0.4, 0.05, 44, 2600});
       }},
      {"hit_zem_zvuk", impact},
      {"hit_rico01_zvuk", [] { return ricochet(3400, 1700, 0.42, 31, 61); }},
      {"hit_rico02_zvuk", [] { return ricochet(2600, 1500, 0.55, 23, 62); }},
      {"hit_rico03_zvuk", [] { return ricochet(4200, 2300, 0.33, 41, 63); }},
      {"hit_telo_zvuk", body_hit},
      {"mina_vybuch", explosion},
      {"potlesk2", applause},
      {"krabica_crash3", wood_crash},
      {"yeah", cheer},
      {"zvuk_cink", chime},
      {"zvuk_over", hover},
      {"zvuk_click", click},
  };
  auto it = designs.find(name);
  return it == designs.end() ? Buf{} : it->second();
}

}  // namespace sound::dsp
