#pragma once
// The per-user data folder: the one given with --data-dir, else $HOLDOUT_DATA_DIR, else SDL's
// preference path for the game. Returns "" when there is none (the store then lives in memory).
#include <string>

#include "platform/log.h"

namespace platform {

std::string resolve_data_dir(const std::string& from_command_line, const Log& log = no_log());

// Makes the folder and its parents; true when it exists afterwards.
bool ensure_dir(const std::string& dir);

}  // namespace platform
