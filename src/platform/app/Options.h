#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
    bool headless = false;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    long long frames = -1;  // run this many frames, then exit 0; -1 runs until quit
    int matches = 0;        // headless: play this many whole levels
    std::string report;     // headless: one JSON object per match, one per line
    std::string scene;      // another game-scene file
    std::string screenshot; // write a PNG of the frame at `at` seconds, then exit
    std::string dumpUi;     // write the visible UI as JSON lines at `at` seconds, then exit
    float at = 0;
    bool autoplay = false;
    int width = 405;
    int height = 720;
    bool fullscreen = false;
    std::string sdkLogin = "ok";  // "ok" or "fail"
    bool sdkTest = false;
    bool bench = false;
};

struct ParseResult {
    int exitCode = -1;  // >= 0: exit at once with this code (help printed, or bad options)
};

// Parses argv. Prints the usage to stdout for --help (exit 0) and to stderr with the reason for
// an unknown or malformed option (exit 2).
ParseResult ParseOptions(int argc, char** argv, LaunchOptions& out);
