#pragma once
// The game's named layers. Physics filters contacts and queries by layer (see physics/).
#include <string_view>

namespace Layers {

inline constexpr int Default = 0;
inline constexpr int Static = 1;
inline constexpr int Character = 2;
inline constexpr int StunCharacter = 3;
inline constexpr int MaterialObject = 4;
inline constexpr int Coin = 5;
inline constexpr int NoMaterialObject = 6;
inline constexpr int Home = 7;
inline constexpr int Missile = 8;
inline constexpr int Count = 9;

// Layer index by name, or -1 for an unknown name.
int NameToLayer(std::string_view name);
// Name of a layer index, or "" when out of range.
std::string_view LayerToName(int layer);
// Bit mask of the named layers.
inline constexpr unsigned Mask(int layer) { return 1u << layer; }
inline constexpr unsigned AllMask = (1u << Count) - 1u;

}  // namespace Layers
