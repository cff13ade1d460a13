#pragma once
// What the day tells the screens above it. The layers of the game call only downward: the day
// never calls the screen flow. Where it has something to say (the day was won, continue was
// pressed, leave for the shop), it raises a flow event on game_state; whoever listens (the
// screen flow, a test, a bot) reads it and acts. With nobody listening an event changes
// nothing. Listeners run at once, in the order they were registered, so what follows an event
// happens at the moment it is raised, as if it were called there.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace base {

enum class FlowEvent {
  day_won,         // the reward is paid and the next day set: the progress is to be saved
  day_lost,        // the house fell: the day reached is to be stored
  pause_asked,     // the day's menu button: the day's input is off, the options panel is wanted
  leave_for_shop,  // continue after a victory, or the shop from a lost or broken day
  leave_for_main_menu,  // the main menu from a lost or broken day, or the leave-day question
  no_day_left,          // the day scene was entered past the last day
  effects_toggled,      // the day's header switch for sound effects was pressed
  music_toggled,        // the day's header switch for music was pressed
};
constexpr size_t kFlowEventCount = size_t(FlowEvent::music_toggled) + 1;

class FlowEvents {
 public:
  // Registers `fn` for `e` under `name`: a name already registered for it has no further effect.
  void listen(FlowEvent e, const std::string& name, std::function<void()> fn);
  void stop_listening(FlowEvent e, const std::string& name);
  // Runs every listener of `e` in the order they were registered; a listener registered or
  // taken off while it runs counts from the next raise.
  void raise(FlowEvent e) const;
  bool heard(FlowEvent e) const { return !listeners_[size_t(e)].empty(); }

 private:
  std::array<std::vector<std::pair<std::string, std::function<void()>>>, kFlowEventCount>
      listeners_;
};

}  // namespace base
