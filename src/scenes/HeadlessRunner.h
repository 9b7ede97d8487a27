#pragma once
// Headless runs: whole levels played by the autoplay thumb at a fixed 1/60 s step with a seeded
// generator and no window. One line per match on stdout; with a report file, one JSON object per
// match per line. Headless runs go straight to the game scene: the start-up scene's login only
// stands between a window and the game, and skipping it keeps every run a pure function of its
// seed.
#include "platform/app/Options.h"

// Loads the scene file (--scene or the shipped one) and registers the game scene under build
// index 1. Returns 0, or 2 after printing the one message about a bad scene file.
int RegisterGameScene(const LaunchOptions& options);

// Loads the scene file (--scene or the shipped one), registers the game scene and plays
// --matches levels (or runs --frames frames). Returns the process exit code: 0, or 2 for a bad
// scene file (one message on stderr).
int RunHeadless(const LaunchOptions& options);
