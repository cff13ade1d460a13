/*
 * Fills the caller's library in one pass, handing the same object to each family's define function
 * in turn.
 */
#include "art/library.h"

namespace art {

void build_library(stage::Library& lib) {
  define_scenery(lib);
  define_vehicles(lib);
  define_objects(lib);
  define_effects(lib);
  define_figures(lib);
  define_hud(lib);
  define_panels(lib);
  define_scenes(lib);
  define_demo(lib);
  define_small_clips(lib);
  define_menu(lib);
  define_startup(lib);
  define_shop(lib);
}

}  // namespace art
