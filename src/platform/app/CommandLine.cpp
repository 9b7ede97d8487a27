/*
 * Turns option text into range-checked values for RunOptions and lays out help lines. Each reader
 * returns an empty string once it has stored its value, or a phrase saying what was expected, and
 * then the target keeps its earlier value. Whole numbers go through ReadUnsigned, whose limit
 * makes the later narrowing casts fit.
 */
#include "platform/app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 8192;
// A screenshot is taken within a level or two: an hour of game time is far beyond any of them.
constexpr double MaxScreenshotSeconds = 3600.0;
constexpr int MaxFramesPerSecond = 1000;

}  // namespace

namespace CommandLine {

bool ReadUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        auto digit = static_cast<uint64_t>(ch - '0');
        // Tested before multiplying, so v neither wraps nor passes max. With max 8192, "8193"
        // arrives here with v 819 and digit 3: (8192 - 3) / 10 is 818, so it is refused, while
        // digit 2 gives 819 and passes.
        if (v > (max - digit) / 10) return false;
        v = v * 10 + digit;
    }
    out = v;
    return true;
}

std::string ReadFrames(RunOptions& o, const std::string& v) {
    uint64_t n = 0;
    if (!ReadUnsigned(v, static_cast<uint64_t>(std::numeric_limits<long long>::max()), n)) {
        return "expected a whole number of frames, 0 or more";
    }
    o.frames = static_cast<long long>(n);
    return "";
}

std::string ReadWholeIn(const std::string& v, int lo, int hi, const char* what, int& out) {
    uint64_t n = 0;
    if (!ReadUnsigned(v, static_cast<uint64_t>(hi), n) || n < static_cast<uint64_t>(lo)) {
        return "expected a whole number of " + std::string(what) + " from " + std::to_string(lo) + " to " +
               std::to_string(hi);
    }
    out = static_cast<int>(n);
    return "";
}

std::string ReadAt(RunOptions& o, const std::string& v) {
    std::string expected =
        "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(MaxScreenshotSeconds));
    // The character filter keeps out forms strtod would accept, such as leading spaces, "inf",
    // "nan" and hexadecimal.
    if (v.empty() || v.find_first_not_of("0123456789.eE+-") != std::string::npos) return expected;
    errno = 0;
    char* end = nullptr;
    double seconds = std::strtod(v.c_str(), &end);
    if (errno != 0 || end != v.c_str() + v.size() || !std::isfinite(seconds) || seconds < 0 ||
        seconds > MaxScreenshotSeconds) {
        return expected;
    }
    o.at = static_cast<float>(seconds);
    return "";
}

std::string ReadSize(RunOptions& o, const std::string& v) {
    std::string expected = "expected WxH with each side between " + std::to_string(MinWindowSide) + " and " +
                           std::to_string(MaxWindowSide) + ", got \"" + v + "\"";
    size_t x = v.find('x');
    uint64_t w = 0;
    uint64_t h = 0;
    // Both sides are read before either is stored, so a bad height can't leave a new width behind.
    if (x == std::string::npos || !ReadUnsigned(v.substr(0, x), MaxWindowSide, w) ||
        !ReadUnsigned(v.substr(x + 1), MaxWindowSide, h) || w < MinWindowSide || h < MinWindowSide) {
        return expected;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return "";
}

std::string ReadFps(RunOptions& o, const std::string& v) {
    return ReadWholeIn(v, 0, MaxFramesPerSecond, "frames a second", o.fps);
}

void HelpLine(std::string& text, std::string left, const char* help) {
    constexpr size_t Column = 30;
    left = "  " + left;
    // "  --seed N" is 10 characters and gets 20 spaces; from 29 characters on, a single space
    // keeps the help text apart.
    left += left.size() + 1 < Column ? std::string(Column - left.size(), ' ') : std::string(" ");
    text += left + help + "\n";
}

}  // namespace CommandLine
