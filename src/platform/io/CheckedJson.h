#pragma once
// Checked reading of JSON from outside (scene files, the save file, the local SDK's files): what
// kind of value one is, whether it is a number or a whole number within a range (a value beyond
// the range of the target never reaches the conversion), and the message that names the field,
// what was expected and what was found. Nothing here throws.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace CheckedJson {

// "a string", "an integer", "a number with a fraction", ...
const char* Kind(const nlohmann::json& j);

// The member's path under an object's ("homes" and "position" give "homes.position") and an
// entry's under an array's ("homes[2]").
std::string Member(const std::string& path, const std::string& key);
std::string Entry(const std::string& path, size_t index);

// The member of an object, or null when it has none of that name.
const nlohmann::json* Find(const nlohmann::json& object, const std::string& key);

// field "F": expected E
std::string Expected(const std::string& field, const std::string& expected);
// The same, then ", got <kind of got>", or ", but it is missing" when got is null.
std::string ExpectedGotKind(const std::string& field, const std::string& expected, const nlohmann::json* got);
// The same, then ", got <got as JSON>".
std::string ExpectedGotValue(const std::string& field, const std::string& expected, const nlohmann::json& got);

// A number, finite, from lo to hi.
bool NumberIn(const nlohmann::json& j, double lo, double hi, double& out);
// A whole number from lo to hi, both within the range of an int; an unsigned value above that
// range never wraps into it.
bool IntIn(const nlohmann::json& j, int lo, int hi, int& out);

}  // namespace CheckedJson
