#include "app/background.h"

namespace app {

void register_lifecycle(base::game_state& gs, platform::Services& services, bool phone) {
  gs.original_framerate = 24;
  if (phone) {
    gs.casovac_vypnutia = services.timers->create(1000, 300);
    gs.casovac_vypnutia->on_complete([&gs, &services] { sayBye(gs, services); });
  }
  services.lifecycle->on_activate([&gs, &services] { handleActivate(gs, services); });
  services.lifecycle->on_deactivate([&gs, &services] { handleDeactivate(gs, services); });
}

void handleDeactivate(base::game_state& gs, platform::Services& services) {
  if (gs.casovac_vypnutia) gs.casovac_vypnutia->start();
  services.audio->set_global_volume(0);
  if (gs.stage) gs.stage->set_frame_rate(0);
}

void handleActivate(base::game_state& gs, platform::Services& services) {
  platform::Lifecycle::keep_awake();
  if (gs.casovac_vypnutia) gs.casovac_vypnutia->reset();
  services.audio->set_global_volume(1);
  // A day's open pause panel keeps the day halted: coming back must not run it underneath.
  // The menus' panel halts nothing; their scene runs on behind it.
  const bool paused_day =
      gs.scene_name == "scene_game" && gs.options_menu && gs.options_menu->stage();
  if (gs.stage && !paused_day) gs.stage->set_frame_rate(gs.original_framerate);
}

void sayBye(base::game_state& gs, platform::Services& services) {
  exituj(services);
}

void exituj(platform::Services& services) {
  services.log("exitujem");
  services.lifecycle->request_exit();
}

}  // namespace app
