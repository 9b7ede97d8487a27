#pragma once
// Command lines read from a table of options: each entry names an option, the value it takes
// and how it is stored. The same table reads the browser page's query, so reading throws
// nothing: every bad value comes back as a message and exit code 2. The game's own options and
// their table live with its start-up code; the runners here read only RunOptions.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/window/Screen.h"

// What the window and browser runners need to know of the command line.
struct RunOptions {
    long long frames = -1;   // run this many frames, then exit 0; -1 runs until quit
    std::string screenshot;  // write a PNG of the frame at `at` seconds, then exit
    std::string dumpUi;      // write the visible UI as JSON lines at `at` seconds, then exit
    float at = 0;
    int width = Screen::LaunchWidth;
    int height = Screen::LaunchHeight;
    bool fullscreen = false;
    int fps = -1;  // the window's frame cap: -1 the game's own with vsync, 0 none (as fast as it draws)
};

struct ParseResult {
    int exitCode = -1;  // >= 0: exit at once with this code (help printed, or bad options)
};

// One option of a command line filling an Options. `value` names the option's argument in the
// help ("N", "FILE"); null makes it a flag. `read` stores the value (a flag gets "") and returns
// "" or what was expected instead, for the message.
template <class Options>
struct CommandLineOption {
    const char* name;
    const char* value;
    const char* help;
    std::string (*read)(Options& out, const std::string& value);
};

namespace CommandLine {

// The help text: the line about the program, the usage line, then one line per option.
template <class Options>
std::string Help(const char* about, const char* program, const std::vector<CommandLineOption<Options>>& table);
// Reads the arguments that follow the program name ("--seed 3" or "--seed=3"). --help writes
// the help to `help` (exit 0); an unknown or malformed option writes the reason and the help to
// `error` (exit 2).
template <class Options>
ParseResult Parse(const std::vector<CommandLineOption<Options>>& table, const std::string& helpText,
                  const std::string& program, const std::vector<std::string>& args, Options& out, std::ostream& help,
                  std::ostream& error);

// Decimal digits only (no sign, no spaces), at most `max`.
bool ReadUnsigned(const std::string& text, uint64_t max, uint64_t& out);
// A whole number from lo to hi (lo >= 0) into `out`; `what` names it in the message ("levels").
std::string ReadWholeIn(const std::string& v, int lo, int hi, const char* what, int& out);
// The readers of the runners' own options.
std::string ReadFrames(RunOptions& o, const std::string& v);
std::string ReadAt(RunOptions& o, const std::string& v);
std::string ReadSize(RunOptions& o, const std::string& v);
std::string ReadFps(RunOptions& o, const std::string& v);

// One line of the help: the option and its value, padded to a column, then what it does.
void HelpLine(std::string& text, std::string left, const char* help);

template <class Options>
std::string Help(const char* about, const char* program, const std::vector<CommandLineOption<Options>>& table) {
    std::string text = std::string(about) + "\nUsage: " + program + " [OPTIONS]\n\nOptions:\n";
    HelpLine(text, "-h,--help", "Print this help and exit");
    for (const auto& o : table)
        HelpLine(text, std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
    return text;
}

template <class Options>
ParseResult Parse(const std::vector<CommandLineOption<Options>>& table, const std::string& helpText,
                  const std::string& program, const std::vector<std::string>& args, Options& out, std::ostream& help,
                  std::ostream& error) {
    auto refuse = [&](const std::string& why) {
        error << program << ": " << why << "\n\n" << helpText;
        return ParseResult{2};
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            help << helpText;
            return {0};
        }
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        const CommandLineOption<Options>* entry = nullptr;
        if (name.size() > 2 && name.compare(0, 2, "--") == 0) {
            for (const auto& o : table) {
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
            value = args[++i];
        } else {
            return refuse(name + ": expected a value (" + entry->value + ")");
        }
        std::string expected = entry->read(out, value);
        if (!expected.empty()) return refuse(name + ": " + expected);
    }
    return {};
}

}  // namespace CommandLine
