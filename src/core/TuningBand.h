#pragma once
// A band of levels: from its first level on (until the next band's first level) these values
// replace the scene's own tuning: any field of the tuning record, and what the bots see.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The bots' detection settings of a level (the detector's Radius, TargetCheckFrequency and
// TargetLayerMask).
struct BotSight {
    float radius = 3.0f;
    float targetCheckFrequency = 1.0f;
    unsigned targetLayerMask = 0;
};

struct TuningBand {
    int firstLevel = 0;
    // Tuning record fields by name, each value already checked against its field.
    std::vector<std::pair<std::string, nlohmann::json>> tuning;
    std::optional<float> detectRadius;
    std::optional<float> targetCheckFrequency;
    std::optional<unsigned> targetLayerMask;
};

// The band that applies at `level` (the one with the highest first level not above it) from
// bands in ascending order, or null when the level lies before every band.
const TuningBand* BandFor(const std::vector<TuningBand>& bands, int level);
