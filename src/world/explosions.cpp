/*
 * Shows an explosion, or hides the bonus text on a score. vybuch picks the picture by kind, stacks
 * it near the aiming pictures, gives it a sensor body, then plays the sound and calls zatras;
 * without a world it does nothing.
 */
#include "world/explosions.h"

#include <algorithm>

#include "world/bodies.h"
#include "world/pictures.h"
#include "world/shake.h"

namespace world {

void vybuch(base::game_state& gs, double x, double y, int kind) {
  if (!gs.the_world) return;
  auto pic = make_picture(gs, kind == 2 ? "vybuch_mc2" : "vybuch_mc");
  set_record(pic, "vybuch", 15, 15);
  if (gs.scene) {
    // Beneath the picture right under the cross-hair, or under the gun when aiming is off.
    auto kurzor = base::scene_child(gs, "kurzor");
    auto below = kurzor && kurzor->visible() ? kurzor : base::scene_child(gs, "puska");
    int index = below ? gs.scene->child_index(below.get()) : -1;
    // With the reference picture at index 5 the explosion goes in at 4; with none it goes on top.
    if (index >= 0)
      gs.scene->add_child_at(pic, std::max(index - 1, 0));
    else
      gs.scene->add_child(pic);
  }
  add_circle(make_body(gs, pic, x, y, 0, false), 1,
             {.density = 0, .friction = 0.3, .sensor = true});
  gs.sound->play("mina_vybuch", gs.transform2);
  world::zatras(gs, 5);
}

void skore(base::game_state& gs, double, double, double) {
  if (auto t = base::scene_child(gs, "text_bonus")) t->set_visible(false);
}

}  // namespace world
