/*
 * Turns the launch arguments into a LaunchOptions by way of one static table that drives both the
 * help text and the parser. ParseOptions walks the arguments in order, finds the entry for each
 * name, settles where its value comes from and hands it to the entry's reader. A reader stores the
 * value and returns an empty string, or returns what it expected, which ends the parse with exit
 * code 2. Options read before a refused one stay stored in the result, so the caller has to look
 * at the exit code before using it.
 */
#include "platform/app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr const char* About = "haulers: a one-thumb arena game of carrying and building";
constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 8192;
constexpr int MaxMatches = 1000000;
constexpr int MaxJobs = 256;
// A screenshot is taken within a level or two: an hour of game time is far beyond any of them.
constexpr double MaxScreenshotSeconds = 3600.0;

// Decimal digits only (no sign, no spaces), at most `max`.
bool ReadUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    // Without this an empty text, as in "--seed=", would pass the loop untouched and read as 0.
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        auto digit = static_cast<uint64_t>(ch - '0');
        // Checks that v * 10 + digit stays within max without computing it, since at the full
        // 64-bit range the product itself could wrap. With max 256, "257" gets here with v 25 and
        // digit 7: (256 - 7) / 10 is 24, so it is refused; digit 6 gives 25 and passes.
        if (v > (max - digit) / 10) return false;
        v = v * 10 + digit;
    }
    // Written only after the last digit, so a refused text leaves the caller's variable alone.
    out = v;
    return true;
}

std::string ReadSeed(LaunchOptions& o, const std::string& v) {
    uint64_t seed = 0;
    if (!ReadUnsigned(v, std::numeric_limits<uint64_t>::max(), seed)) {
        return "expected an unsigned integer (at most 18446744073709551615)";
    }
    o.seed = seed;
    // The seed defaults to 1, so its value alone can't tell "--seed 1" from no seed option.
    o.seedGiven = true;
    return "";
}

std::string ReadFrames(LaunchOptions& o, const std::string& v) {
    uint64_t n = 0;
    // The limit is that of the signed field, so the cast below can't turn a large count negative.
    // A typed "-1" is refused for its sign, which leaves -1 to mean that no count was given.
    if (!ReadUnsigned(v, static_cast<uint64_t>(std::numeric_limits<long long>::max()), n)) {
        return "expected a whole number of frames, 0 or more";
    }
    o.frames = static_cast<long long>(n);
    return "";
}

// A whole number from lo to hi (lo >= 0) into `out`; `what` names it in the message ("levels").
std::string ReadWholeIn(const std::string& v, int lo, int hi, const char* what, int& out) {
    uint64_t n = 0;
    // The upper bound is enforced while the digits are read, the lower one afterwards. A negative
    // lo would become a huge unsigned number here and refuse everything, hence the rule that lo is
    // at least 0.
    if (!ReadUnsigned(v, static_cast<uint64_t>(hi), n) || n < static_cast<uint64_t>(lo)) {
        return "expected a whole number of " + std::string(what) + " from " + std::to_string(lo) + " to " +
               std::to_string(hi);
    }
    out = static_cast<int>(n);
    return "";
}

std::string ReadMatches(LaunchOptions& o, const std::string& v) { return ReadWholeIn(v, 1, MaxMatches, "levels", o.matches); }

std::string ReadAt(LaunchOptions& o, const std::string& v) {
    std::string expected = "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(MaxScreenshotSeconds));
    // Leaves only characters of plain decimal notation, so strtod never sees spaces, "inf", "nan"
    // or a hexadecimal "0x" form. "1.5e3" passes and reads as 1500.
    if (v.empty() || v.find_first_not_of("0123456789.eE+-") != std::string::npos) return expected;
    // strtod reports a number out of range through errno but doesn't clear it on success, so a
    // leftover error would refuse a good value.
    errno = 0;
    char* end = nullptr;
    double seconds = std::strtod(v.c_str(), &end);
    // The end pointer catches text that passes the filter but is only partly a number: "5-" stops
    // at the minus sign.
    if (errno != 0 || end != v.c_str() + v.size() || !std::isfinite(seconds) || seconds < 0 ||
        seconds > MaxScreenshotSeconds) {
        return expected;
    }
    o.at = static_cast<float>(seconds);
    return "";
}

std::string ReadSize(LaunchOptions& o, const std::string& v) {
    std::string expected = "expected WxH with each side between " + std::to_string(MinWindowSide) + " and " +
                           std::to_string(MaxWindowSide) + ", got \"" + v + "\"";
    size_t x = v.find('x');
    uint64_t w = 0;
    uint64_t h = 0;
    // "405x720" splits at index 3 into "405" and "720". A second x, as in "405x720x2", stays in
    // the height part and is refused there as a non-digit, and a missing side is refused as empty
    // text.
    if (x == std::string::npos || !ReadUnsigned(v.substr(0, x), MaxWindowSide, w) ||
        !ReadUnsigned(v.substr(x + 1), MaxWindowSide, h) || w < MinWindowSide || h < MinWindowSide) {
        return expected;
    }
    // Stored only when both sides are good, so width and height change together or not at all.
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return "";
}

std::string ReadScene(LaunchOptions& o, const std::string& v) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted, while a folder is
    // refused. The contents aren't looked at here.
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

}  // namespace

const std::vector<OptionEntry>& OptionTable() {
    using O = LaunchOptions;
    using S = const std::string&;
    // Built on the first call and kept for the whole run, so pointers to its entries stay valid.
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // OptionEntry. An entry with a null value string must have a reader that ignores its text.
    static const std::vector<OptionEntry> table = {
        {"--headless", nullptr, "Run without a window; an autoplay thumb drives the player",
         [](O& o, S) { o.headless = true; return std::string(); }},
        {"--seed", "N", "Seed of the random generator", ReadSeed},
        {"--data-dir", "DIR", "Folder of the save file (default $XDG_DATA_HOME/haulers)",
         [](O& o, S v) { o.dataDir = v; return std::string(); }},
        {"--frames", "N", "Run this many frames, then exit", ReadFrames},
        {"--matches", "N", "Headless: play this many whole levels, then exit", ReadMatches},
        {"--report", "FILE", "Headless: write one JSON line per match to this file",
         [](O& o, S v) { o.report = v; return std::string(); }},
        {"--scene", "FILE", "Load the game scene from this file", ReadScene},
        {"--screenshot", "FILE", "Write a PNG of the frame at --at seconds, then exit",
         [](O& o, S v) { o.screenshot = v; return std::string(); }},
        {"--dump-ui", "FILE", "Write the visible UI as JSON lines at --at seconds, then exit",
         [](O& o, S v) { o.dumpUi = v; return std::string(); }},
        {"--at", "SECONDS", "Game time of the screenshot or the UI dump in seconds", ReadAt},
        {"--autoplay", nullptr, "Let the autoplay thumb play in the window",
         [](O& o, S) { o.autoplay = true; return std::string(); }},
        {"--size", "WxH", "Window size WxH (default 405x720)", ReadSize},
        {"--fullscreen", nullptr, "Open full screen", [](O& o, S) { o.fullscreen = true; return std::string(); }},
        {"--sdk-login", "ok|fail", "Local SDK login answer", ReadSdkLogin},
        {"--sdk-test", nullptr, "Open the SDK test screens", [](O& o, S) { o.sdkTest = true; return std::string(); }},
        {"--bench", nullptr, "Headless: print frame-cost figures of the played matches",
         [](O& o, S) { o.bench = true; return std::string(); }},
        {"--jobs", "N", "Headless --matches: worker processes, 1 to 256 (default one per core)",
         [](O& o, S v) { return ReadWholeIn(v, 1, MaxJobs, "worker processes", o.jobs); }},
        {"--level", "L", "Headless: start at this level, 0 the first (default: the saved one)",
         [](O& o, S v) { return ReadWholeIn(v, 0, std::numeric_limits<int>::max(), "the level", o.level); }},
        {"--summary", nullptr, "Headless: print a balance table of the played levels",
         [](O& o, S) { o.summary = true; return std::string(); }},
        {"--idle-player", nullptr, "Headless: the autoplay thumb never touches the stick",
         [](O& o, S) { o.idlePlayer = true; return std::string(); }},
        {"--no-save", nullptr, "Headless: leave the save file as it was",
         [](O& o, S) { o.noSave = true; return std::string(); }},
    };
    return table;
}

std::string OptionsHelp() {
    constexpr size_t Column = 30;
    std::string text = std::string(About) + "\nUsage: haulers [OPTIONS]\n\nOptions:\n";
    auto line = [&](std::string left, const char* help) {
        left = "  " + left;
        // Pads to the help column: "  --seed N" has 10 characters and gets 20 spaces. A left part
        // of 29 or more gets one space, which also keeps the subtraction from going below zero.
        left += left.size() + 1 < Column ? std::string(Column - left.size(), ' ') : std::string(" ");
        text += left + help + "\n";
    };
    line("-h,--help", "Print this help and exit");
    for (const OptionEntry& o : OptionTable()) line(std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
    return text;
}

ParseResult ParseOptions(const std::vector<std::string>& args, LaunchOptions& out, std::ostream& help,
                         std::ostream& error) {
    auto refuse = [&](const std::string& why) {
        error << "haulers: " << why << "\n\n" << OptionsHelp();
        return ParseResult{2};
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Looked for only where an option may stand. After an option that takes a value, "-h" is
        // that value.
        if (arg == "-h" || arg == "--help") {
            help << OptionsHelp();
            return {0};
        }
        // Splits at the first '=' only, so "--report=a=b" has the value "a=b". Without one, eq is
        // npos and substr returns the whole argument.
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        const OptionEntry* entry = nullptr;
        // The size test refuses a bare "--" and "--=x", which have no name after the dashes.
        if (name.size() > 2 && name.compare(0, 2, "--") == 0) {
            for (const OptionEntry& o : OptionTable()) {
                if (name == o.name) entry = &o;
            }
        }
        if (!entry) return refuse("unknown option \"" + arg + "\"");
        std::string value;
        if (!entry->value) {
            if (eq != std::string::npos) return refuse(name + ": takes no value");
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument as it stands and steps over it, even when it begins with
            // dashes: "--seed --bench" hands "--bench" to ReadSeed, which refuses it.
            value = args[++i];
        } else {
            return refuse(name + ": expected a value (" + entry->value + ")");
        }
        // Readers overwrite, so when an option is repeated the last one counts.
        std::string expected = entry->read(out, value);
        if (!expected.empty()) return refuse(name + ": " + expected);
    }
    return {};
}

ParseResult ParseOptions(int argc, char** argv, LaunchOptions& out) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args, out, std::cout, std::cerr);
}
