// The man's movement: stances and gaits as poses of hip, torso, head and feet, solved into the
// places of the parts (two-bone legs, knees forward).
//
// The gaits are built so that a planted foot stays still on the ground while the soldier's
// body slides forward at the speed the enemy rules move him (world units per frame x 5.5 stage
// px / 0.68886 stage px per du): walk 0.25 -> 2.0 du per frame, run 0.5 -> 4.0, crouch 0.15 ->
// 1.2. The stance foot therefore moves back at exactly that speed in the figure's own space.
#include <algorithm>
#include <cmath>

#include "art/figures_internal.h"

namespace art::fig {

namespace {

struct Pose {
  P hip;
  double lean = 0, nod = 0;       // torso tilt forward, head tilt relative to the torso (degrees)
  P ank_n, ank_f;                 // ankles of the near and far leg
  double foot_n = 0, foot_f = 0;  // foot rotation: + toes down (heel up), - toes up
};

Pose mix(const Pose& a, const Pose& b, double t) {
  return {lerp(a.hip, b.hip, t),      lerp(a.lean, b.lean, t),   lerp(a.nod, b.nod, t),
          lerp(a.ank_n, b.ank_n, t),  lerp(a.ank_f, b.ank_f, t), lerp(a.foot_n, b.foot_n, t),
          lerp(a.foot_f, b.foot_f, t)};
}

constexpr double kLeg = dim::thigh + dim::shin - 0.3;

void solve_leg(P hip, P ankle, double foot, Place& thigh, Place& shin, Place& foot_place) {
  P knee = bend(hip, ankle, dim::thigh, dim::shin, -1);
  P d = ankle - knee;
  P a = knee + d * (dim::shin / std::max(1e-6, len(d)));  // the ankle actually reached
  P tc = (hip + knee) * 0.5, sc = (knee + a) * 0.5;
  thigh = {tc.x, tc.y, aim(hip, knee)};
  shin = {sc.x, sc.y, aim(knee, a)};
  P fc = a - rot(dim::ankle_in_foot, foot);
  foot_place = {fc.x, fc.y, foot};
}

FigureFrame solve(const Pose& p) {
  FigureFrame f;
  P body = p.hip - rot(dim::hip_in_body, p.lean);
  f.body = {body.x, body.y, p.lean};
  P neck = p.hip + rot(dim::neck_in_body - dim::hip_in_body, p.lean);
  double head_rot = p.lean + p.nod;
  P head = neck - rot(dim::neck_in_head, head_rot);
  f.head = {head.x, head.y, head_rot};
  f.hand_front = p.hip + rot(dim::shoulder_in_body - dim::hip_in_body, p.lean);
  f.hand_back = f.hand_front + rot(dim::far_shoulder, p.lean);
  solve_leg(p.hip, p.ank_n, p.foot_n, f.leg11, f.leg12, f.foot1);
  solve_leg(p.hip + rot({-0.5, 0}, p.lean), p.ank_f, p.foot_f, f.leg21, f.leg22, f.foot2);
  return f;
}

// --- gaits -----------------------------------------------------------------------------------

struct Gait {
  int n;                   // frames per cycle (two steps)
  double v;                // du per frame the body moves
  double duty;             // share of the cycle a foot is on the ground
  double land;             // ankle x (from the hip) where a flat foot lands
  double hs_deg, hs_frac;  // heel strike: toes-up angle, share of the stance it rolls
  double to_deg, to_frac;  // toe off: heel-up angle at lift, share of the stance it rolls
  double lift;             // swing height (walks)
  bool run;
  double hip_base, bob;  // hip height, and its change at mid-stance (+ lower)
  double lean, lean_amp, nod;
};

struct FootState {
  P ankle;
  double angle;
};

FootState stance(const Gait& g, double tau) {
  double xf = g.land - g.v * g.n * g.duty * tau;
  if (tau < g.hs_frac) {
    double phi = g.hs_deg * (1 - tau / g.hs_frac);
    return {P{xf - 4, 0} + rot({4, -5}, phi), phi};
  }
  if (tau > 1 - g.to_frac) {
    double phi = g.to_deg * std::pow((tau - (1 - g.to_frac)) / g.to_frac, 1.3);
    return {P{xf + 8, 0} + rot({-8, -5}, phi), phi};
  }
  return {{xf, -5}, 0};
}

P bezier(P a, P b, P c, P d, double t) {
  double u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

FootState foot_at(const Gait& g, double p) {
  if (p < g.duty) return stance(g, p / g.duty);
  double s = (p - g.duty) / (1 - g.duty);
  FootState a = stance(g, 1), b = stance(g, 0);
  double phi = lerp(a.angle, b.angle, smooth(s));
  if (g.run) {
    P k = bezier(a.ankle, a.ankle + P{-13, -19}, b.ankle + P{13, -13}, b.ankle, s);
    return {k, phi};
  }
  P k = lerp(a.ankle, b.ankle, smooth(s)) + P{0, -g.lift * std::sin(M_PI * std::pow(s, 0.8))};
  return {k, phi};
}

Pose gait_pose(const Gait& g, int i) {
  double t = double(i % g.n) / g.n;
  FootState fn = foot_at(g, t), ff = foot_at(g, std::fmod(t + 0.5, 1));
  double w = std::cos(4 * M_PI * (t - g.duty / 2));
  Pose p;
  p.hip = {0, g.hip_base + g.bob * w};
  for (const FootState& f : {fn, ff}) {  // the hip never rises beyond what the legs reach
    double dx = f.ankle.x - p.hip.x;
    double reach = std::sqrt(std::max(0.0, kLeg * kLeg - dx * dx));
    p.hip.y = std::max(p.hip.y, f.ankle.y - reach);
  }
  p.lean = g.lean + g.lean_amp * w;
  p.nod = g.nod - g.lean_amp * w;
  p.ank_n = fn.ankle, p.foot_n = fn.angle;
  p.ank_f = ff.ankle, p.foot_f = ff.angle;
  return p;
}

const Gait kWalk{24, 2.0, 0.62, 14, -16, 0.12, 32, 0.3, 6, false, -50.6, -0.9, 4, 0.8, -3};
const Gait kRun{18, 4.0, 0.36, 10, -6, 0.1, 30, 0.25, 0, true, -48.2, 1.4, 14, 1.5, -10};
const Gait kCrouch{24, 1.2, 0.72, 12, -10, 0.12, 25, 0.25, 4.5, false, -37, -0.6, 30, 1, -22};

// --- stances ---------------------------------------------------------------------------------

double breath(int i, int n) {
  return std::sin(2 * M_PI * i / n);
}

Pose stand(int i, int n) {
  double b = breath(i, n);
  // legs almost straight: upright parts make ragdoll boxes that fit the drawn limbs
  return {{0, -51.9 - 0.05 * b}, 3 + 0.6 * b, -2 - 0.6 * b, {1.5, -5}, {-2.5, -5}, 0, 0};
}
Pose kneel(int i, int n) {
  double b = breath(i, n);
  return {{-5, -28.5 - 0.3 * b}, 6 + 0.8 * b, -5 - 0.8 * b, {13, -5}, {-26, -9}, 0, 55};
}
Pose squat(int i, int n) {
  double b = breath(i, n);
  return {{-3, -27.5 - 0.3 * b}, 24 + 1 * b, -19 - 1 * b, {8, -5}, {-4, -7.5}, 0, 30};
}
Pose ready(int i, int n) {  // standing with a grenade, feet apart
  double b = breath(i, n);
  return {{-1, -50 - 0.3 * b}, 5 + 0.8 * b, -3 - 0.8 * b, {9, -5}, {-10, -5}, 0, 0};
}
Pose pain(int i) {  // hit: jolts back, steps back with the near foot, recovers
  const Pose s = stand(0, 24);
  const std::pair<int, Pose> keys[] = {
      {0, s},
      {2, {{-3, -50.6}, -14, -12, {5, -5}, {-6, -5}, 0, 0}},
      {5, {{-6, -49.6}, -10, -8, {1, -9}, {-6, -5}, -5, 0}},
      {8, {{-5, -50.2}, -6, -4, {-3, -5}, {-6, -5}, 0, 0}},
      {11, {{-2.5, -50.4}, -2, -2, {2, -9}, {-6, -5}, -5, 0}},
      {16, s},
  };
  for (size_t k = 0; k + 1 < std::size(keys); ++k) {
    auto& [f0, p0] = keys[k];
    auto& [f1, p1] = keys[k + 1];
    if (i >= f0 && i <= f1) return mix(p0, p1, smooth(double(i - f0) / (f1 - f0)));
  }
  return s;
}

}  // namespace

std::vector<FigureFrame> man_timeline(std::vector<Section>& sections) {
  std::vector<FigureFrame> frames(1);
  sections.clear();
  auto section = [&](const std::string& label, int count, auto pose) {
    sections.push_back({label, int(frames.size()), count});
    for (int i = 0; i < count; ++i) frames.push_back(solve(pose(i)));
    frames.push_back(solve(pose(0)));  // the "_end" frame: the loop's first pose again
  };
  section("stand", 24, [](int i) { return stand(i, 24); });
  section("walk", kWalk.n, [](int i) { return gait_pose(kWalk, i); });
  // Two run cycles: soldiers start at a random frame up to 24 past the label.
  section("run", 2 * kRun.n, [](int i) { return gait_pose(kRun, i); });
  section("duck", 24, [](int i) { return kneel(i, 24); });
  section("duck2", 24, [](int i) { return squat(i, 24); });
  section("duck_crouch", kCrouch.n, [](int i) { return gait_pose(kCrouch, i); });
  section("pain_left", 16, [](int i) { return pain(i); });
  section("granat", 24, [](int i) { return ready(i, 24); });
  return frames;
}

}  // namespace art::fig
