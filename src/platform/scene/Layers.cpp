/*
 * Maps layer names to indices and back through one table, whose order must match the constants in
 * Layers.h because a name's position is its index.
 */
#include "platform/scene/Layers.h"

namespace {
constexpr std::string_view kNames[Layers::Count] = {
    "Default", "Static", "Character", "StunCharacter", "MaterialObject", "Coin", "NoMaterialObject", "Home", "Missile",
};
}

namespace Layers {
int NameToLayer(std::string_view name) {
    for (int i = 0; i < Count; ++i) {
        if (kNames[i] == name) return i;
    }
    return -1;
}
std::string_view LayerToName(int layer) { return layer >= 0 && layer < Count ? kNames[layer] : std::string_view(); }
}  // namespace Layers
