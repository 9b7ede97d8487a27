/*
 * Both levels go through Write, which obeys two independent switches: capturing appends the bare
 * line to a shared list, and quiet holds back the stderr copy.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace {
bool g_capturing = false;
bool g_quiet = false;
std::vector<std::string> g_lines;

void Write(const char* level, std::string_view line) {
    if (g_capturing) g_lines.emplace_back(line);
    // A string_view need not end in a zero, so its length is passed as the precision.
    if (!g_quiet) std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(line.size()), line.data());
}
}  // namespace

namespace Log {
void Info(std::string_view line) { Write("info", line); }
void Error(std::string_view line) { Write("error", line); }
void StartCapture() {
    g_lines.clear();
    g_capturing = true;
}
std::vector<std::string> StopCapture() {
    g_capturing = false;
    std::vector<std::string> out;
    // Swapping also empties g_lines, so a reference from Captured() sees no lines afterwards.
    out.swap(g_lines);
    return out;
}
const std::vector<std::string>& Captured() { return g_lines; }
void SetQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace Log
