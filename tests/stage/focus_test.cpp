// The focus over the stage's buttons: only buttons a press could reach, and the next one in a
// direction as the eye would pick it.
#include "stage/focus.h"

#include <gtest/gtest.h>

namespace {

using stage::DisplayObject;
using stage::ObjectPtr;

ObjectPtr box(const std::string& name, double x, double y, double w, double h, bool button) {
  auto o = DisplayObject::make(name, stage::make_drawing(name, {0, 0, w, h}, [](cairo_t*) {}));
  o->set_position(x, y);
  o->set_button_mode(button);
  return o;
}

std::vector<std::string> names(const std::vector<DisplayObject*>& v) {
  std::vector<std::string> out;
  for (auto* o : v) out.push_back(o->name());
  return out;
}

TEST(Focus, OnlyButtonsAPressCouldReach) {
  auto s = stage::Stage::create();
  s->add_child(box("play", 300, 200, 200, 50, true));
  s->add_child(box("hidden", 300, 300, 200, 50, true));
  s->child("hidden")->set_visible(false);
  s->add_child(box("away", 900, 100, 80, 40, true));  // a page slid out of view
  s->add_child(box("picture", 10, 10, 50, 50, false));
  // A button made of parts is one button.
  auto shop = box("shop", 20, 400, 120, 40, true);
  shop->add_child(box("label", 5, 5, 50, 20, false));
  s->add_child(shop);
  // A panel over a button takes the press there.
  s->add_child(box("covered", 600, 200, 80, 40, true));
  s->add_child(box("panel", 560, 150, 200, 200, false));
  EXPECT_EQ(names(stage::reachable_buttons(*s)), (std::vector<std::string>{"play", "shop"}));
}

TEST(Focus, NextInADirection) {
  // A menu column, a button off to the right, one below-left.
  auto s = stage::Stage::create();
  for (auto& [n, x, y] : std::vector<std::tuple<std::string, double, double>>{{"play", 300, 200},
                                                                              {"options", 300, 260},
                                                                              {"help", 300, 320},
                                                                              {"more", 20, 420},
                                                                              {"sound", 700, 10}})
    s->add_child(box(n, x, y, 100, 40, true));
  auto all = stage::reachable_buttons(*s);
  auto from = [&](const char* n) { return stage::focus_point(*s->child(n)); };
  struct Case {
    const char* from;
    double dx, dy;
    const char* want;  // "" for none
  } cases[] = {
      {"play", 0, 1, "options"}, {"options", 0, 1, "help"}, {"help", 0, -1, "options"},
      {"play", 0, -1, "sound"},  // nothing straight up: the nearest on that side
      {"help", -1, 0, "more"},   {"play", 1, 0, "sound"},   {"help", 0, 1, "more"},
      {"sound", 1, 0, ""},       {"more", -1, 0, ""},
  };
  for (const Case& c : cases) {
    auto* got = stage::next_in_direction(all, from(c.from), c.dx, c.dy, s->child(c.from).get());
    EXPECT_EQ(got ? got->name() : "", c.want) << c.from << " towards " << c.dx << "," << c.dy;
  }
}

}  // namespace
