// The bot looks over the scene's pictures once a step: an enemy that comes, leaves or hides
// between two steps is seen as it is at the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/scene_parts.h"
#include "base/world_object.h"

namespace {

// A day scene with only what the bot's aim reads: the cross-hair, and enemies put in by hand.
struct Field {
  std::shared_ptr<stage::Stage> stage = stage::Stage::create();
  stage::ObjectPtr scene = stage::DisplayObject::make("scene_game");
  std::vector<std::string> log;  // "down" and "up", as the stage received them

  Field() {
    stage->add_child(scene);
    auto kurzor = stage::DisplayObject::make("kurzor");
    kurzor->set_position(400, 330);
    kurzor->pointer_off();
    scene->add_child(kurzor);
    stage->on(stage::EventType::pointer_down, "log",
              [this](stage::Event&) { log.push_back("down"); });
    stage->on(stage::EventType::pointer_up, "log", [this](stage::Event&) { log.push_back("up"); });
  }
  stage::ObjectPtr enemy(const std::string& tag, double x, double y) {
    auto e = stage::DisplayObject::make("enemy");
    e->set_position(x, y);
    auto head =
        stage::DisplayObject::make("hlava", stage::make_drawing("head", {-5, -5, 10, 10}, nullptr));
    e->add_child(head);
    base::set_meno(e.get(), tag);
    scene->add_child(e);
    return e;
  }
};

TEST(AutoplayLook, EachStepSeesTheEnemiesAsTheyAreThen) {
  Field f;
  app::Autoplay bot;
  bot.step(*f.stage);
  EXPECT_TRUE(f.log.empty());  // nothing to shoot at
  auto e = f.enemy("vojak1", 300, 300);
  bot.step(*f.stage);
  EXPECT_EQ(f.log, std::vector<std::string>{"down"});  // came since the last look
  e->set_visible(false);
  bot.step(*f.stage);
  EXPECT_EQ(f.log, (std::vector<std::string>{"down", "up"}));  // hidden since
  e->set_visible(true);
  bot.step(*f.stage);
  base::set_meno(e.get(), "znicit_zab");  // shot down: no longer an enemy
  bot.step(*f.stage);
  EXPECT_EQ(f.log, (std::vector<std::string>{"down", "up", "down", "up"}));
}

// A person-paced bot notices an enemy some frames after it first showed in the field, and takes
// as long again to turn to it; one that leaves the field and comes back is new again.
TEST(AutoplayLook, APersonTurnsToAnEnemyOnlyAMomentAfterItShowed) {
  const app::Pace& pace = *app::pace_named("skilled");
  Field f;
  app::Autoplay bot(pace, 1);
  auto e = f.enemy("auto1", 300, 300);
  auto presses = [&] { return std::count(f.log.begin(), f.log.end(), "down"); };
  int steps = 0;
  while (presses() == 0 && steps < 50) bot.step(*f.stage), ++steps;
  EXPECT_GT(steps, 2 * pace.react_frames);
  EXPECT_LT(steps, 50);

  e->set_y(600);  // out of the field: forgotten
  bot.step(*f.stage);
  e->set_y(300);
  f.log.clear();
  steps = 0;
  while (presses() == 0 && steps < 50) bot.step(*f.stage), ++steps;
  EXPECT_GT(steps, 2 * pace.react_frames);
  EXPECT_LT(steps, 50);
}

// The pictures kept by name are found again after every change to the scene's children.
TEST(AutoplayLook, ScenePartsAreFoundAgainAfterTheChildrenChange) {
  auto scene = stage::DisplayObject::make("scene_game");
  auto other = stage::DisplayObject::make("scene_game");
  const stage::Name name("naboje");
  auto first = stage::DisplayObject::make("naboje");
  scene->add_child(first);
  auto other_one = stage::DisplayObject::make("naboje");
  other->add_child(other_one);
  app::SceneParts parts;
  EXPECT_EQ(parts.get(*scene, name), first);
  auto before = stage::DisplayObject::make("naboje");
  scene->add_child_at(before, 0);  // a new first child of that name
  EXPECT_EQ(parts.get(*scene, name), before);
  before->set_name(stage::Name("renamed"));
  EXPECT_EQ(parts.get(*scene, name), first);
  EXPECT_EQ(parts.get(*other, name), other_one);  // another scene
  EXPECT_EQ(parts.get(*scene, name), first);
  first->remove_from_parent();
  EXPECT_EQ(parts.get(*scene, name), nullptr);
  scene->add_child(first);
  EXPECT_EQ(parts.get(*scene, name), first);
}

// Many names asked for (more than the refresh's 64-bit sieve can tell apart), then the children
// change in every way: each name still finds the first child of that name, or none.
TEST(AutoplayLook, ScenePartsFindEveryNameAskedForAgainAfterAChange) {
  auto scene = stage::DisplayObject::make("scene_game");
  std::vector<stage::Name> names;
  for (int i = 0; i < 80; ++i) names.emplace_back("part" + std::to_string(i));
  std::vector<stage::ObjectPtr> kids;
  for (int i = 0; i < 80; i += 2) {  // the odd names are missing at first
    kids.push_back(stage::DisplayObject::make(names[size_t(i)]));
    scene->add_child(kids.back());
  }
  app::SceneParts parts;
  auto all_found = [&](const char* when) {
    for (const stage::Name& n : names)
      EXPECT_EQ(parts.get(*scene, n), scene->child(n)) << when << " " << n.text();
  };
  all_found("at first");
  // Later children of names already present, a missing name coming, one leaving, a rename.
  scene->add_child(stage::DisplayObject::make(names[0]));
  scene->add_child(stage::DisplayObject::make(names[3]));
  kids[5]->remove_from_parent();
  kids[7]->set_name(names[9]);
  all_found("after the first change");
  // A new first child of a name, and the whole order turned round.
  scene->add_child_at(stage::DisplayObject::make(names[40]), 0);
  for (int i = 0; i < scene->num_children(); ++i)
    scene->set_child_index(scene->child_at(scene->num_children() - 1).get(), i);
  all_found("after restacking");
  scene->remove_all_children();
  all_found("with no children");
}

}  // namespace
