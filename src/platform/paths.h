#pragma once
// What is at a path, and making one folder: the questions the game asks of the file system
// beside its own data files (the day layouts' folder, a SoundFont, the --render-sounds folder).
#include <string>

namespace platform {

// True when `path` names a folder.
bool is_dir(const std::string& path);

// The size in bytes of the regular file at `path`; -1 when there is none.
long long regular_file_size(const std::string& path);

// Makes the folder `path` (not its parents): true when made or when something of that name is
// there already, otherwise false with the system's reason in `why`.
bool make_dir(const std::string& path, std::string* why);

}  // namespace platform
