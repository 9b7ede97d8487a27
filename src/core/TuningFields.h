#pragma once
// The fields of the tuning record a scene file may set: each one's name, kind and the range a
// value must lie in, and how a checked value is written into the record.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameDataEditor.h"

namespace Tuning {

// Homes in the arena: the most characters a match can have.
inline constexpr int HomeCount = 8;
inline constexpr float MinMissileTimeSeconds = 0.2f;  // an explosion is timed 0.15 s before landing

enum class Kind { Float, Int, Vectors };

// lo and hi bound a Float or an Int; for Vectors lo is the fewest entries.
struct Field {
    const char* name;
    Kind kind;
    float lo, hi;
    float GameDataEditor::*f;
    int GameDataEditor::*i;
    std::vector<Vector3> GameDataEditor::*v;
};

// Every field, in the record's order.
const std::vector<Field>& Fields();
// The field of that name, or null.
const Field* ByName(const std::string& name);
// Writes a value the loader checked against the field into the record.
void Apply(const Field& field, const nlohmann::json& value, GameDataEditor& record);

}  // namespace Tuning
