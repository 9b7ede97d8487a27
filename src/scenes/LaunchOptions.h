#pragma once
// The command line of the game: what the runners need (RunOptions) and the game's own choices
// (headless runs, seeds, save folder, scene file, the local SDK's answers).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/Language.h"
#include "platform/app/CommandLine.h"

struct LaunchOptions : RunOptions {
    bool headless = false;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    int matches = 0;     // headless: play this many whole levels
    std::string report;  // headless: one JSON object per match, one per line
    std::string scene;   // another game-scene file
    bool autoplay = false;
    std::string sdkLogin = "ok";  // "ok" or "fail"
    bool sdkTest = false;
    int jobs = 0;                  // headless --matches: worker processes; 0 is one per core
    int level = -1;                // headless: start at this level (0 is the first); -1 continues the save
    bool summary = false;          // headless: print the balance table after the run
    bool idlePlayer = false;       // headless: the autoplay thumb never touches the stick
    bool noSave = false;           // headless: leave the save file as it was
    bool version = false;          // print the build's version and exit
    std::optional<Language> lang;  // the screens' language; wins over the saved one and the locale
};

using OptionEntry = CommandLineOption<LaunchOptions>;

// Every option, in the order the help lists them.
const std::vector<OptionEntry>& OptionTable();

// The help text: a line about the game, the usage line, then one line per option.
std::string OptionsHelp();

// Parses the arguments that follow the program name ("--seed 3" or "--seed=3"). --help writes
// the help to `help` (exit 0); an unknown or malformed option writes the reason and the help to
// `error` (exit 2).
ParseResult ParseOptions(const std::vector<std::string>& args, LaunchOptions& out, std::ostream& help,
                         std::ostream& error);
// The same for argv, with the help on stdout and errors on stderr.
ParseResult ParseOptions(int argc, char** argv, LaunchOptions& out);
