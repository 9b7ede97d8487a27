#pragma once
// The scene file's level bands: "bands", a list of stretches of levels each tuned apart from the
// scene's own values. Each band names its first level and what it overrides: any tuning record
// field ("tuning", as the file's own tuning object) and what the bots see ("ai": "radius",
// "targetCheckFrequency", "targetLayers", as in characters.ai). The bands go in ascending order
// of their first level; a band lasts until the next one begins.
#include <nlohmann/json.hpp>

#include "scenes/GameSceneData.h"

namespace SceneFields {

// Reads and checks the bands into d.bands; a bad band stops the load with BadField.
void ReadBands(const nlohmann::json& root, SceneData& d);

}  // namespace SceneFields
