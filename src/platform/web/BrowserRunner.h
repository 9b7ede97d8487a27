#pragma once
// Runs the game in the page. The browser calls the frames (one per animation frame) after main
// has returned, through the same windowed runner the desktop loops over; saves are flushed to
// IndexedDB after a frame that wrote, and the page learns each frame's cost.
#include "platform/app/CommandLine.h"

// Starts the frames and returns at once: 0, or 1 when the canvas has no WebGL 2.
int RunInBrowser(const RunOptions& options);
