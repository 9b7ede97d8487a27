/*
 * Turns the command line into a LaunchOptions. One static table joins each option's name, value
 * placeholder and help text to a reader, which either stores the value or returns a message saying
 * what it expected. The shared CommandLine code runs the arguments over that table, and the help
 * text comes from the same table. A limit that involves two options is checked only after the
 * whole line has been parsed, because options may come in any order.
 */
#include "scenes/LaunchOptions.h"

#include <iostream>
#include <limits>
#include <sys/stat.h>

using CommandLine::ReadWholeIn;

namespace {

constexpr const char* About = "haulers: a one-thumb arena game of carrying and building";
constexpr int MaxMatches = 1000000;
// --jobs accepts 1 up to this number. Zero cannot be typed as a value: it is the field's default
// and stands for one worker per core.
constexpr int MaxJobs = 256;

std::string ReadSeed(LaunchOptions& o, const std::string& v) {
    // Read into a local first, so a rejected value leaves the default seed and seedGiven
    // untouched.
    uint64_t seed = 0;
    if (!CommandLine::ReadUnsigned(v, std::numeric_limits<uint64_t>::max(), seed)) {
        return "expected an unsigned integer (at most 18446744073709551615)";
    }
    o.seed = seed;
    // The seed defaults to 1, so the number alone could not tell "--seed 1" from no --seed at all.
    o.seedGiven = true;
    return "";
}

std::string ReadMatches(LaunchOptions& o, const std::string& v) {
    // The range starts at 1 because 0 is the field's default, which ParseOptions takes to mean
    // that no --matches was given.
    return ReadWholeIn(v, 1, MaxMatches, "levels", o.matches);
}

std::string ReadScene(LaunchOptions& o, const std::string& v) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder or a device
    // is refused. The file is not opened here; reading it is left to the code that loads the
    // scene.
    if (v.empty() || ::stat(v.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return "expected an existing file, got \"" + v + "\"";
    }
    o.scene = v;
    return "";
}

std::string ReadSdkLogin(LaunchOptions& o, const std::string& v) {
    if (v != "ok" && v != "fail") return "expected ok or fail, got \"" + v + "\"";
    o.sdkLogin = v;
    return "";
}

std::string ReadLang(LaunchOptions& o, const std::string& v) {
    // Stored before it is tested: an empty optional selects the message, and a bad value also
    // clears a language set by an earlier --lang.
    o.lang = Languages::Parse(v);
    return o.lang ? "" : "expected zh or en, got \"" + v + "\"";
}

// The runners' readers, on the game's options.
std::string ReadFrames(LaunchOptions& o, const std::string& v) { return CommandLine::ReadFrames(o, v); }
std::string ReadAt(LaunchOptions& o, const std::string& v) { return CommandLine::ReadAt(o, v); }
std::string ReadSize(LaunchOptions& o, const std::string& v) { return CommandLine::ReadSize(o, v); }
std::string ReadFps(LaunchOptions& o, const std::string& v) { return CommandLine::ReadFps(o, v); }

}  // namespace

const std::vector<OptionEntry>& OptionTable() {
    using O = LaunchOptions;
    using S = const std::string&;
    // Built on the first call and shared afterwards, so the returned reference stays good for the
    // rest of the run. Entries with nullptr as their second field take no value, and their readers
    // ignore the string they are passed.
    static const std::vector<OptionEntry> table = {
        {"--headless", nullptr, "Run without a window; an autoplay thumb drives the player",
         [](O& o, S) {
             o.headless = true;
             return std::string();
         }},
        {"--seed", "N", "Seed of the random generator", ReadSeed},
        {"--data-dir", "DIR", "Folder of the save file (default $XDG_DATA_HOME/haulers)",
         [](O& o, S v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--frames", "N", "Run this many frames, then exit", ReadFrames},
        {"--matches", "N", "Headless: play this many whole levels, then exit", ReadMatches},
        {"--report", "FILE", "Headless: write one JSON line per match to this file",
         [](O& o, S v) {
             // Output paths are stored as typed, without the check that ReadScene makes, since a
             // file still to be written need not exist.
             o.report = v;
             return std::string();
         }},
        {"--scene", "FILE", "Load the game scene from this file", ReadScene},
        {"--screenshot", "FILE", "Write a PNG of the frame at --at seconds, then exit",
         [](O& o, S v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--dump-ui", "FILE", "Write the visible UI as JSON lines at --at seconds, then exit",
         [](O& o, S v) {
             o.dumpUi = v;
             return std::string();
         }},
        {"--at", "SECONDS", "Game time of the screenshot or the UI dump in seconds", ReadAt},
        {"--autoplay", nullptr, "Let the autoplay thumb play in the window",
         [](O& o, S) {
             o.autoplay = true;
             return std::string();
         }},
        {"--size", "WxH", "Window size WxH (default 405x720)", ReadSize},
        {"--fps", "N", "Window: at most N frames a second, without vsync (0: as fast as it draws)", ReadFps},
        {"--fullscreen", nullptr, "Open full screen",
         [](O& o, S) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--lang", "zh|en", "Language of the screens (default: the saved choice, else the locale)", ReadLang},
        {"--sdk-login", "ok|fail", "Local SDK login answer", ReadSdkLogin},
        {"--sdk-test", nullptr, "Open the SDK test screens",
         [](O& o, S) {
             o.sdkTest = true;
             return std::string();
         }},
        {"--jobs", "N", "Headless --matches: worker processes, 1 to 256 (default one per core)",
         [](O& o, S v) { return ReadWholeIn(v, 1, MaxJobs, "worker processes", o.jobs); }},
        {"--level", "L", "Headless: start at this level, 0 the first (default: the saved one)",
         [](O& o, S v) { return ReadWholeIn(v, 0, std::numeric_limits<int>::max(), "the level", o.level); }},
        {"--summary", nullptr, "Headless: print a balance table of the played levels",
         [](O& o, S) {
             o.summary = true;
             return std::string();
         }},
        {"--idle-player", nullptr, "Headless: the autoplay thumb never touches the stick",
         [](O& o, S) {
             o.idlePlayer = true;
             return std::string();
         }},
        {"--no-save", nullptr, "Headless: leave the save file as it was",
         [](O& o, S) {
             o.noSave = true;
             return std::string();
         }},
        {"--version", nullptr, "Print the game's version and exit",
         [](O& o, S) {
             o.version = true;
             return std::string();
         }},
    };
    return table;
}

// Assembled from the table on each call, so a new table entry appears in the help without further
// work.
std::string OptionsHelp() { return CommandLine::Help(About, "haulers", OptionTable()); }

ParseResult ParseOptions(const std::vector<std::string>& args, LaunchOptions& out, std::ostream& help,
                         std::ostream& error) {
    // A negative exitCode means the run goes on, so the check below is skipped after --help or a
    // bad option and the help is not printed twice. Both options must have been given: level is -1
    // and matches 0 until then. The leading 0LL makes the sum a long long, as an int would
    // overflow: level 2147483647 with 1 match gives 2147483648 and is refused, while 2147483646
    // with 1 match passes.
    ParseResult r = CommandLine::Parse(OptionTable(), OptionsHelp(), "haulers", args, out, help, error);
    // The level after the last match is saved: it must be one the save can hold.
    if (r.exitCode < 0 && out.level >= 0 && out.matches > 0 &&
        0LL + out.level + out.matches > std::numeric_limits<int>::max()) {
        error << "haulers: --level " << out.level << " with --matches " << out.matches
              << ": expected the level plus the matches to be at most " << std::numeric_limits<int>::max()
              << ", the largest level\n\n"
              << OptionsHelp();
        // The same code as for a malformed option, so callers treat both as a usage error. The
        // parsed values stay in out.
        r.exitCode = 2;
    }
    return r;
}

ParseResult ParseOptions(int argc, char** argv, LaunchOptions& out) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args, out, std::cout, std::cerr);
}
