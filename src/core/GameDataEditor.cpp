/*
 * Rebuilds the live tuning record at each level start from a saved copy of the scene's values plus
 * one band's overrides, so nothing of the previous level's band lingers.
 */
#include "core/GameDataEditor.h"

#include "core/TuningFields.h"

const TuningBand* BandFor(const std::vector<TuningBand>& bands, int level) {
    const TuningBand* found = nullptr;
    // Stopping early relies on ascending order: with first levels 1, 10 and 20, level 15 keeps 10
    // and breaks at 20.
    for (const TuningBand& b : bands) {
        if (b.firstLevel > level) break;
        found = &b;
    }
    return found;
}

void GameDataEditor::SetBands(std::vector<TuningBand> bands) {
    // Call before StartLevel has applied a band, or its overrides would be saved as the scene's
    // own.
    _sceneValues = static_cast<const TuningValues&>(*this);
    _bands = std::move(bands);
}

void GameDataEditor::StartLevel(int level, bool goldStage) {
    if (_bands.empty()) return;
    static_cast<TuningValues&>(*this) = _sceneValues;
    const TuningBand* band = goldStage ? nullptr : BandFor(_bands, level);
    if (!band) return;
    for (const auto& [name, value] : band->tuning) {
        if (const Tuning::Field* f = Tuning::ByName(name)) Tuning::Apply(*f, value, *this);  // checked at load
    }
    if (Sight) {
        if (band->detectRadius) Sight->radius = *band->detectRadius;
        if (band->targetCheckFrequency) Sight->targetCheckFrequency = *band->targetCheckFrequency;
        if (band->targetLayerMask) Sight->targetLayerMask = *band->targetLayerMask;
    }
}
