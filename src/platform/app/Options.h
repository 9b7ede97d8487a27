#pragma once
// The command line of the game. The same table reads the browser page's query, so parsing
// throws nothing: every bad value comes back as a message and exit code 2.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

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
    int jobs = 0;            // headless --matches: worker processes; 0 is one per core
    int level = -1;          // headless: start at this level (0 is the first); -1 continues the save
    bool summary = false;    // headless: print the balance table after the run
    bool idlePlayer = false; // headless: the autoplay thumb never touches the stick
    bool noSave = false;     // headless: leave the save file as it was
};

struct ParseResult {
    int exitCode = -1;  // >= 0: exit at once with this code (help printed, or bad options)
};

// One option of the command line. `value` names the option's argument in the help ("N",
// "FILE"); null makes it a flag. `read` stores the value (a flag gets "") and returns "" or
// what was expected instead, for the message.
struct OptionEntry {
    const char* name;
    const char* value;
    const char* help;
    std::string (*read)(LaunchOptions& out, const std::string& value);
};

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
