#pragma once
// Starting the game in the shell: the day to play, the saved economy, the store and the sounds
// handed to the running day.
#include <memory>

#include "app/cli.h"
#include "base/game_state.h"
#include "platform/services.h"

namespace app {

// The day a run starts on: --day when given, else the day the store last recorded, else 1.
int first_day(const Options& o, const platform::Store* store);

// Where the day layouts are: $HOLDOUT_ASSETS_DIR/days, else the installed share/holdout/days
// beside the binary's bin/, else an assets/days folder beside the binary (or one or two folders
// up), else "" for the folder the game was built from.
std::string days_dir();

// Starts the day scene on the services' stage, with the saved economy when the store holds one.
std::unique_ptr<base::game_state> start_game(const Options& o, const stage::Library& lib,
                                             platform::Services& services);

// Opens the menu scene on the shop (--shop), with the stored day and economy.
std::unique_ptr<base::game_state> start_shop(const Options& o, const stage::Library& lib,
                                             platform::Services& services);

// Opens the menu scene on the main menu, after the launch defaults, without the start-up
// scene (a run with --set fields and no --day).
std::unique_ptr<base::game_state> start_menu(const Options& o, const stage::Library& lib,
                                             platform::Services& services);

// A launch as a player starts the game: the start-up scene, its intro, then the main menu.
std::unique_ptr<base::game_state> start_launch(const Options& o, const stage::Library& lib,
                                               platform::Services& services);

// The --set fields, in order.
void apply_sets(base::game_state& gs, const std::vector<std::pair<std::string, std::string>>& sets);

}  // namespace app
