#pragma once
// Runs the game in a window: opens it, installs the renderer, and runs the frame loop on the
// wall clock until the window closes. With a screenshot file it runs (offscreen when there is
// no display) until the game clock reaches the asked time, writes that frame as a PNG and exits.
#include "platform/app/Options.h"

// Returns the process exit code: 0, 1 when the window or the PNG cannot be made.
int RunWindowed(const LaunchOptions& options);
