#pragma once
// The scene loader's checked fields: each reader checks one value of the file and returns it,
// or stops the load with BadField, whose message names the field, what was expected and what
// the file holds. The loader catches it where the file enters; nothing else sees it.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TuningFields.h"
#include "platform/io/CheckedJson.h"
#include "platform/math/Math.h"

namespace SceneFields {

using CheckedJson::Entry;
using CheckedJson::Find;
using CheckedJson::Member;
using nlohmann::json;

// Bounds that keep a file from asking for more than the machine can build.
inline constexpr double MaxCoordinate = 1000;  // any position, size or angle, in units or degrees
inline constexpr size_t MaxListEntries = 64;   // colours, finale shots, tuning vectors, level bands
// What the bots' detectors may be set to (characters.ai and the level bands' ai).
inline constexpr float MinDetectRadius = 0.5f;
inline constexpr float MaxDetectRadius = 60.0f;
inline constexpr float MaxTargetCheckSeconds = 10.0f;

struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& field, const std::string& expected, const json* got);
const json& Require(const json& obj, const std::string& path, const std::string& key, const char* expected);
const json& Object(const json& j, const std::string& path);
const json& Array(const json& j, const std::string& path, const std::string& expected);
float NumberIn(const json& j, const std::string& path, double lo, double hi);
// A coordinate: a number within MaxCoordinate either way.
float Number(const json& j, const std::string& path);
int IntIn(const json& j, const std::string& path, int lo, int hi);
// An array of at most `max` entries.
const json& ArrayUpTo(const json& j, const std::string& path, size_t max, const std::string& expected);
Vector3 Vec3(const json& j, const std::string& path);
Vector3 PositiveVec3(const json& j, const std::string& path);
Color ColorOf(const json& j, const std::string& path);
// The member's number within [lo, hi], or the fallback when the object has none of that name.
float Optional(const json& obj, const std::string& path, const std::string& key, float fallback, float lo, float hi);
int LayerByName(const json& j, const std::string& path);
unsigned LayerMask(const json& j, const std::string& path);
// A point the player must reach by stick: inside the play-area bound.
void InsideBound(const Vector3& p, const std::string& path);
// At least minCount [x, y, z] arrays (at most MaxListEntries).
std::vector<Vector3> Vectors(const json& j, const std::string& path, size_t minCount);
// A tuning value within its field's range.
void CheckTuningValue(const Tuning::Field& f, const json& j, const std::string& path);
// An object of tuning record fields by name, each value within its field's range, in file order.
std::vector<std::pair<std::string, json>> TuningOverrides(const json& j, const std::string& path);

}  // namespace SceneFields
