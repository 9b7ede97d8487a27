#pragma once
// Headless runs: whole levels played by the autoplay thumb at a fixed 1/60 s step with a seeded
// generator and no window. One line per match on stdout; with a report file, one JSON object per
// match per line. Headless runs go straight to the game scene: the start-up scene's login only
// stands between a window and the game, and skipping it keeps every run a pure function of its
// seed.
#include "scenes/LaunchOptions.h"

// Loads the scene file (--scene or the shipped one) and registers the game scene under build
// index 1. Returns 0, or 2 after printing the one message about a bad scene file.
int RegisterGameScene(const LaunchOptions& options);

#include <cstdint>
#include <memory>

struct SceneData;
class FilePrefsStore;
// The save file of the data folder (--data-dir), or nothing after one line on stderr when it
// exists but may not be read: the player's progress is never started over on top of it.
std::shared_ptr<FilePrefsStore> OpenSave(const LaunchOptions& options);
// The scene file (--scene or the shipped one), or nothing after printing why it is bad.
std::shared_ptr<const SceneData> LoadGameSceneData(const LaunchOptions& options);

// --headless with --screenshot or --dump-ui: the game scene at once (no start-up login), the
// autoplay thumb pressing start, fixed 1/60 s steps as fast as the machine runs them up to game
// time --at; then the PNG of that frame (drawn off-screen) and the UI dump of the same frame.
// Returns the exit code.
int RunHeadlessCapture(const LaunchOptions& options);

// Loads the scene file (--scene or the shipped one), registers the game scene and plays
// --matches levels (or runs --frames frames). Returns the process exit code: 0, or 2 for a bad
// scene file (one message on stderr).
//
// Every match of a --matches run is played on its own, in a freshly built scene from the save
// as it was when the run began, with level (--level or the saved one) + its number and the
// generator seeded with MatchSeed(--seed, its number): a match is the same whichever worker
// plays it and whatever was played before. The matches are spread over --jobs worker processes
// (one per core by default; always one in the browser build, which plays them in turn); the
// run prints and reports them in match order. The save is written once, at the end: the level
// after the last match played and the coins of all of them; --no-save leaves it as it was.
int RunHeadless(const LaunchOptions& options);

// The generator seed of match `matchIndex` (from 0) of a run started with `runSeed`: the run's
// seed itself for the first match, a mix of both for the others.
uint64_t MatchSeed(uint64_t runSeed, int matchIndex);
