/*
 * Classifies parsed JSON values, checks numbers against a range and builds the texts that report a
 * mismatch. The message builders all extend the one beginning made by Expected, and the range
 * checks write their output only on success, so a caller's default survives a refusal.
 */
#include "platform/io/CheckedJson.h"

#include <cmath>
#include <cstdint>

using nlohmann::json;

namespace CheckedJson {

const char* Kind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

// An empty path stands for the root, so a top-level member gets no leading dot.
std::string Member(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Entry(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

const json* Find(const json& object, const std::string& key) {
    // For a value that is not an object, find also gives end(), so the answer is null. The pointer
    // refers into the object and lives no longer than it.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Expected(const std::string& field, const std::string& expected) {
    return "field \"" + field + "\": expected " + expected;
}

std::string ExpectedGotKind(const std::string& field, const std::string& expected, const json* got) {
    return Expected(field, expected) + (got ? std::string(", got ") + Kind(*got) : std::string(", but it is missing"));
}

std::string ExpectedGotValue(const std::string& field, const std::string& expected, const json& got) {
    return Expected(field, expected) + ", got " + got.dump();
}

bool NumberIn(const json& j, double lo, double hi, double& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // NaN makes both comparisons false and would slip through the range test, hence the separate
    // check for finiteness.
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool IntIn(const json& j, int lo, int hi, int& out) {
    if (!j.is_number_integer()) return false;
    // Read as a long long, the unsigned 18446744073709551615 would become -1 and pass a range that
    // includes -1, so large unsigned values are stopped before that conversion.
    bool fits = !j.is_number_unsigned() || j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!fits || j.get<long long>() < lo || j.get<long long>() > hi) return false;
    out = static_cast<int>(j.get<long long>());
    return true;
}

}  // namespace CheckedJson
