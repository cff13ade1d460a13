// The man figure `chlap`, the soldier picture `panak01_obj` and the decorative figures.
//
// `chlap` (origin on the ground between the feet, facing right, about 100 du = 345 figure px
// tall; see figures_internal.h for the sizes):
//   labels  stand 1, walk 26, run 51, duck 88, duck2 113, duck_crouch 138, pain_left 163,
//           granat 180, each followed by its "_end" frame that loops back to it; "pain_left_end"
//           hands over to "stand" (stopped there, the soldier's stance).
//   parts   head, body, leg11, leg12, foot1, leg21, leg22, foot2 (frames 1..7 = soldier type),
//           hand_front.hand (arm11, arm12, zbran, zablesk, casovac), hand_back.hand (arm21,
//           arm22, zbran = grenade).
#include <optional>
#include <string>

#include "art/figures_internal.h"
#include "art/library.h"
#include "stage/clip.h"

namespace art {

namespace fig {
namespace {

// Builds a man symbol from frames 1..n of `frames` (index 0 unused).
stage::Symbol& build_man(stage::Library& lib, const std::string& name,
                         const std::vector<FigureFrame>& frames, const std::string& hands,
                         std::optional<int> child_frame) {
  const int n = int(frames.size()) - 1;
  stage::Symbol& s = lib.define(name, n);
  struct Track {
    const char* name;
    Place FigureFrame::*place;
  };
  auto hand_track = [&](const char* inst, P FigureFrame::*at) {
    stage::Track& t = s.add_symbol(inst, "fig_" + std::string(inst) + hands, 1, n);
    t.keys.clear();
    for (int f = 1; f <= n; ++f) {
      P p = frames[f].*at;
      t.keys.push_back(key_at(f, p.x * kDu, p.y * kDu));
    }
  };
  auto part_track = [&](const char* inst, Place FigureFrame::*at) {
    stage::Track& t = s.add_symbol(inst, std::string("fig_") + inst, 1, n);
    t.keys.clear();
    for (int f = 1; f <= n; ++f) {
      stage::Key k = part_key(f, frames[f].*at);
      k.child_frame = child_frame;
      t.keys.push_back(k);
    }
  };
  // Bottom to top: far arm, far leg, torso, head, near leg, near arm.
  hand_track("hand_back", &FigureFrame::hand_back);
  part_track("leg21", &FigureFrame::leg21);
  part_track("leg22", &FigureFrame::leg22);
  part_track("foot2", &FigureFrame::foot2);
  part_track("body", &FigureFrame::body);
  part_track("head", &FigureFrame::head);
  part_track("leg11", &FigureFrame::leg11);
  part_track("leg12", &FigureFrame::leg12);
  part_track("foot1", &FigureFrame::foot1);
  hand_track("hand_front", &FigureFrame::hand_front);
  return s;
}

std::vector<FigureFrame> slice(const std::vector<FigureFrame>& all, const Section& sec) {
  std::vector<FigureFrame> out(1);
  out.insert(out.end(), all.begin() + sec.first, all.begin() + sec.first + sec.count);
  return out;
}

const Section& find(const std::vector<Section>& secs, const std::string& label) {
  for (auto& s : secs)
    if (s.label == label) return s;
  return secs.front();
}

}  // namespace

void define_man(stage::Library& lib) {
  std::vector<Section> sections;
  const std::vector<FigureFrame> frames = man_timeline(sections);

  stage::Symbol& chlap = build_man(lib, "chlap", frames, "", std::nullopt);
  for (const Section& sec : sections) {
    const std::string label = sec.label;
    chlap.label(sec.first, label);
    chlap.label(sec.first + sec.count, label + "_end");
    if (label == "pain_left")
      chlap.script(sec.first + sec.count, [](stage::Clip& c) { c.goto_and_stop("stand"); });
    else
      chlap.script(sec.first + sec.count, [label](stage::Clip& c) { c.goto_and_play(label); });
  }

  // Decorative soldiers: standing guard, walking, kneeling; every part on frame 2.
  build_man(lib, "pseudovojak01", slice(frames, find(sections, "stand")), "_decor", 2);
  build_man(lib, "pseudovojak02", slice(frames, find(sections, "walk")), "_decor", 2);
  build_man(lib, "pseudovojak03", slice(frames, find(sections, "duck")), "_decor", 2);

  // A soldier who carries his own gun `zbran`: stopped at frame 1; when played, he breathes
  // and his gun blinks out for frame 136.
  const Section& st = find(sections, "stand");
  std::vector<FigureFrame> guard(1);
  for (int f = 1; f <= 150; ++f) guard.push_back(frames[st.first + (f - 1) % st.count]);
  stage::Symbol& g = build_man(lib, "pseudovojak04", guard, "_bare", 1);
  {
    // the gun sits where the front hand holds it, above everything but the front arm
    Place r = rifle_place();
    stage::Track t;
    t.name = "zbran";
    t.content.symbol = "fig_zbran";
    t.first = 1, t.last = 150;
    for (int f = 1; f <= 150; ++f) {
      Place at{guard[f].hand_front.x + r.x, guard[f].hand_front.y + r.y, r.rot};
      stage::Key k = part_key(f, at);
      k.child_frame = 1;
      t.keys.push_back(k);
    }
    g.tracks.insert(g.tracks.end() - 1, std::move(t));
  }
  g.script(1, [](stage::Clip& c) { c.stop(); });
  g.script(136, [](stage::Clip& c) {
    if (auto z = c.child("zbran")) z->set_visible(false);
  });
  g.script(137, [](stage::Clip& c) {
    if (auto z = c.child("zbran")) z->set_visible(true);
  });
}

// The soldier picture made by the object catalogue. Picture pixels: one du is 0.40731 px.
void define_soldier(stage::Library& lib) {
  stage::Symbol& s = lib.define("panak01_obj", 1);
  const double k = kDu * kFigureScale;
  // collision quad around the standing man (convex, about 10 x 40 px), a sensor
  const P corners[4] = {{-12.5, 0}, {12.5, 0}, {12.5, -98}, {-12.5, -98}};
  for (int i = 0; i < 4; ++i)
    s.add_symbol("bbbb" + std::to_string(i + 1), "fig_bbbb", 1, 1,
                 key_at(1, corners[i].x * k, corners[i].y * k));
  s.add_symbol("sensor0", "fig_bbbb", 1, 1, key_at(1, 0, -50 * k));
  s.add_symbol("chlap", "chlap", 1, 1, key_at(1, 0, 0, 0, kFigureScale, kFigureScale));
  // hit zones (they follow the man's torso and legs, and his head)
  s.add_symbol("ciel", "fig_ciel", 1, 1, key_at(1, 0, -30 * k));
  s.add_symbol("hlava", "fig_hlava", 1, 1, key_at(1, 0, -91 * k));
  s.add_symbol("bar", "fig_bar", 1, 1, key_at(1, 0, -108 * k));
}

}  // namespace fig

void define_figures(stage::Library& lib) {
  fig::define_parts(lib);
  fig::define_gear(lib);
  fig::define_hands(lib);
  fig::define_man(lib);
  fig::define_soldier(lib);
}

}  // namespace art
