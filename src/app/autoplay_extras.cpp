#include "app/autoplay_extras.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/world_object.h"
#include "stage/clip.h"
#include "stage/text_field.h"

namespace app {

namespace {

// The field a tap may land on: below the HUD band, left of the house.
constexpr double kLeft = 6, kRight = 690, kTop = 170, kBottom = 470;
// Enemies this close to one another (in x and in y) make one group.
constexpr double kGroupReach = 90;
// A group worth a strike weighs at least this much (a soldier 1, a car 3).
constexpr int kWorthAStrike = 2;

struct Pt {
  double x = 0, y = 0;
};

Pt center_of(const stage::DisplayObject& o) {
  const stage::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

bool on_screen(const stage::DisplayObject& o) {
  const stage::Rect r = o.stage_bounds();
  return o.visible() && r.x + r.w > 0 && r.x < stage::Stage::kWidth;
}

bool inside_button(const stage::DisplayObject* t) {
  for (; t && t->parent(); t = t->parent())
    if (t->button_mode()) return true;
  return false;
}

struct Enemy {
  Pt at;
  int weight;
};

std::vector<Enemy> enemies_on_field(const std::vector<SeenEnemy>& seen) {
  static const stage::Name kCiel("ciel");
  std::vector<Enemy> out;
  for (const SeenEnemy& e : seen) {
    const stage::DisplayObject* ciel = e.picture->child_ptr(kCiel);
    const Pt p = center_of(ciel ? *ciel : *e.picture);
    if (p.x < kLeft || p.x > kRight || p.y < kTop || p.y > kBottom) continue;
    out.push_back({p, e.car ? 3 : 1});
  }
  return out;
}

// The heaviest group: its weight and the middle of its members; nearer the house wins a tie.
struct Group {
  int weight = 0;
  Pt at;
};
Group best_group(const std::vector<Enemy>& all) {
  Group best;
  for (const Enemy& e : all) {
    Group g;
    double sx = 0, sy = 0;
    int n = 0;
    for (const Enemy& o : all)
      if (std::abs(o.at.x - e.at.x) <= kGroupReach && std::abs(o.at.y - e.at.y) <= kGroupReach) {
        g.weight += o.weight;
        sx += o.at.x, sy += o.at.y, ++n;
      }
    g.at = {sx / n, sy / n};
    if (g.weight > best.weight || (g.weight == best.weight && g.at.x > best.at.x)) best = g;
  }
  return best;
}

// The scene's pictures read on every frame, by names made once.
const stage::Name kCasovacGranat("casovac_granat"), kKurzor("kurzor"), kKurzor2("kurzor2"),
    kGranaty("granaty"), kZbrane("zbrane"), kMc("mc"), kW5("w5"), kNabijanie("nabijanie_mc"),
    kNaboje("naboje");

int frame_of(const stage::ObjectPtr& o) {
  auto* c = stage::clip_of(o);
  return c ? c->current_frame() : 0;
}

void tap(stage::Stage& stage, Pt p) {
  stage.pointer_move(p.x, p.y);
  stage.pointer_down(p.x, p.y);
  stage.pointer_up(p.x, p.y);
}

// Clicks a bar button through its hit area.
bool click(stage::Stage& stage, const stage::ObjectPtr& button) {
  if (!button || !on_screen(*button)) return false;
  auto btn = button->child("btn");
  tap(stage, center_of(btn ? *btn : *button));
  return true;
}

// Taps the group unless a button lies under it.
bool tap_group(stage::Stage& stage, const Group& g) {
  if (inside_button(stage.hit_target(g.at.x, g.at.y))) return false;
  tap(stage, g.at);
  return true;
}

}  // namespace

void look_for_enemies(const stage::DisplayObject& scene, std::vector<SeenEnemy>& out) {
  out.clear();
  for (const auto& c : scene.children()) {
    if (!c->visible()) continue;
    const std::string& tag = base::meno(c.get());
    if (base::starts_with(tag, "vojak"))
      out.push_back({c.get(), false});
    else if (base::starts_with(tag, "auto"))
      out.push_back({c.get(), true});
  }
}

bool heavy_in_hand(const stage::DisplayObject& scene) {
  auto zbrane = scene.child(kZbrane);
  auto w5 = zbrane ? zbrane->child(kW5) : nullptr;
  return w5 && frame_of(w5) == 2;
}

bool use_extras(stage::Stage& stage, const stage::DisplayObject& scene,
                const std::vector<SeenEnemy>& enemies, SceneParts& parts) {
  if (stage.pointer_held()) return false;
  auto timer = parts.get(scene, kCasovacGranat);
  auto kurzor = parts.get(scene, kKurzor);
  auto granaty = parts.get(scene, kGranaty), zbrane = parts.get(scene, kZbrane);
  if (!timer || !kurzor || !zbrane) return false;
  const bool timer_idle = frame_of(timer->child(kMc)) <= 1;
  auto w5 = zbrane->child(kW5);
  const bool heavy_current = w5 && frame_of(w5) == 2;
  // The groups matter only while the timer is idle: only then are they measured (each enemy's
  // bounds, counted again after every step of its walk).
  const Group g = timer_idle ? best_group(enemies_on_field(enemies)) : Group{};
  const bool worth = g.weight >= kWorthAStrike;

  // An armed extra waits for its place: the placement cursor shows.
  auto kurzor2 = kurzor->child(kKurzor2);
  if (kurzor2 && kurzor2->visible() && timer_idle && g.weight > 0) return tap_group(stage, g);

  if (timer_idle && worth) {
    // The strongest extra still in stock.
    if (granaty)
      for (int k = 4; k >= 1; --k) {
        auto b = granaty->child("e" + std::to_string(k));
        auto kusy = b ? b->child("kusy") : nullptr;
        if (!kusy || !kusy->as_text() || std::atoi(kusy->as_text()->text().c_str()) <= 0) continue;
        if (click(stage, b)) return true;
      }
    // No extra left: the heavy weapon once its reload has run.
    const bool reloaded = frame_of(parts.get(scene, kNabijanie)) <= 1;
    if (w5 && on_screen(*w5) && reloaded) {
      if (!heavy_current) return click(stage, w5);
      if (frame_of(parts.get(scene, kNaboje)) == 100) return tap_group(stage, g);
    }
  }
  // Back to the strongest gun once the heavy weapon has fired.
  if (heavy_current)
    for (int k = 4; k >= 1; --k)
      if (click(stage, zbrane->child("w" + std::to_string(k)))) return true;
  return false;
}

}  // namespace app
