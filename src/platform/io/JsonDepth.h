#pragma once
// How deeply a JSON text nests its arrays and objects, counted before it is parsed: the reader
// and the writer recurse once per level, and a file of a few megabytes of "[[[[" would exhaust
// the stack. No file of ours nests more than a handful of levels.
#include <string_view>

#include <nlohmann/json.hpp>

inline constexpr int MaxJsonDepth = 64;

// True when no bracket outside a string lies deeper than `maxDepth`. Says nothing else about
// whether the text is valid JSON.
bool JsonDepthWithin(std::string_view text, int maxDepth = MaxJsonDepth);

// Parses without exceptions: a discarded value for text that is not JSON or nests too deeply.
nlohmann::json ParseJsonOrDiscard(std::string_view text);
