#pragma once
// The holdout binary's shell: window or headless, the main loop, input into the stage.
#include "app/cli.h"

namespace app {

// Runs what the options ask for; returns the process exit code.
int run(const Options& o);
int run(int argc, char** argv);

}  // namespace app
