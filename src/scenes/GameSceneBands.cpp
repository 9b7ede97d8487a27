/*
 * Turns the scene file's optional list of level bands into TuningBand records at the end of
 * d.bands. Entries are taken in file order: a band's keys are checked, its level and overrides are
 * read, and its first level is compared with that of the record stored last. A fault found here
 * throws BadField with the path of the field, and the bands stored before it stay in d.bands.
 */
#include "scenes/GameSceneBands.h"

#include <climits>
#include <string>

#include "scenes/GameSceneFields.h"

namespace SceneFields {

namespace {

const char* const BandKeys = "firstLevel, tuning, ai";
const char* const BandAiKeys = "radius, targetCheckFrequency, targetLayers";

// Walks the keys the file gives, so a setting it leaves out keeps the value the TuningBand was
// created with.
void ReadBandAi(const json& ai, const std::string& path, TuningBand& band) {
    Object(ai, path);
    for (auto it = ai.begin(); it != ai.end(); ++it) {
        const std::string& key = it.key();
        std::string p = Member(path, key);
        if (key == "radius") band.detectRadius = NumberIn(it.value(), p, MinDetectRadius, MaxDetectRadius);
        else if (key == "targetCheckFrequency")
            band.targetCheckFrequency = NumberIn(it.value(), p, 0, MaxTargetCheckSeconds);
        else if (key == "targetLayers") band.targetLayerMask = LayerMask(it.value(), p);
        else
            throw BadField("field \"" + p + "\": expected one of the bots' settings a band may set (" + BandAiKeys +
                           ")");
    }
}

TuningBand ReadBand(const json& b, const std::string& path) {
    Object(b, path);
    // Unknown keys are refused before any value is read, so a misspelt "tuning" stops the load
    // instead of being ignored.
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (it.key() != "firstLevel" && it.key() != "tuning" && it.key() != "ai") {
            throw BadField("field \"" + Member(path, it.key()) + "\": expected one of the band's fields (" + BandKeys +
                           ")");
        }
    }
    TuningBand band;
    band.firstLevel = IntIn(Require(b, path, "firstLevel", "a whole number (the band's first level, 0 the first)"),
                            Member(path, "firstLevel"), 0, INT_MAX);
    if (const json* t = Find(b, "tuning")) band.tuning = TuningOverrides(*t, Member(path, "tuning"));
    if (const json* ai = Find(b, "ai")) ReadBandAi(*ai, Member(path, "ai"), band);
    return band;
}

}  // namespace

void ReadBands(const json& root, SceneData& d) {
    const json* bands = Find(root, "bands");
    if (!bands) return;
    const char* expected = "an array of level bands";
    ArrayUpTo(Array(*bands, "bands", expected), "bands", MaxListEntries, expected);
    for (size_t i = 0; i < bands->size(); ++i) {
        std::string p = Entry("bands", i);
        TuningBand band = ReadBand((*bands)[i], p);
        // The first band has nothing to be compared with. After it the levels must rise strictly:
        // with 0, 5, 5 the third band fails, because 5 <= 5.
        if (!d.bands.empty() && band.firstLevel <= d.bands.back().firstLevel) {
            throw BadField("field \"" + Member(p, "firstLevel") + "\": expected a level above " +
                           std::to_string(d.bands.back().firstLevel) +
                           " (the bands go in ascending order of their first level), got " +
                           std::to_string(band.firstLevel));
        }
        d.bands.push_back(std::move(band));
    }
}

}  // namespace SceneFields
