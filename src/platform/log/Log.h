#pragma once
// Log lines at two levels, ordinary and error, to stderr. Tests may capture them.
#include <string>
#include <string_view>
#include <vector>

namespace Log {

void Info(std::string_view line);
void Error(std::string_view line);

// Keeps every line written from now on (for tests); StopCapture hands them back.
void StartCapture();
std::vector<std::string> StopCapture();
// Lines captured so far without stopping.
const std::vector<std::string>& Captured();
// Silences stderr output (captured lines are still kept).
void SetQuiet(bool quiet);

}  // namespace Log
