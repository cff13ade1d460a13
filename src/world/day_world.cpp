/*
 * Replaces the day's physics world, first clearing the body pointers in gs that would dangle once
 * the old world is destroyed.
 */
#include "world/day_world.h"

namespace world {

void make_world(base::game_state& gs) {
  gs.cart = nullptr;
  gs.klipko = nullptr;
  gs.walk_next = nullptr;
  gs.the_world = std::make_unique<base::PhysicsWorld>(b2Vec2(-1000, -1000), b2Vec2(1000, 1000),
                                                      b2Vec2(0, 20), true);
}

}  // namespace world
