#pragma once
// The kinds of field pieces. A kind's value is also the index of its pool in the material pools
// and of its entry in the kinds' table (MaterialKindTable.h); the counts per kind (carried,
// delivered, recorded) are arrays in the same order. The match events carry such counts, so this
// header sits on the core floor and knows nothing of the art.
//
// A new kind is a line here (the building kinds come before Coin), a line in the table, a look in
// the art, and its pool count in the scene file.
#include <array>
#include <cstddef>

enum class MaterialKind : int {
    Wood = 0,
    Stone = 1,
    Iron = 2,
    Gold = 3,
    Coin = 4,  // counted apart, never carried as material
    Total = 5,
};

inline constexpr int MaterialKindCount = static_cast<int>(MaterialKind::Total);
// Building materials are the kinds below Coin; the field draws them as whole numbers from 0.
inline constexpr int BuildingMaterialKindCount = static_cast<int>(MaterialKind::Coin);

inline constexpr int ToIndex(MaterialKind kind) { return static_cast<int>(kind); }

// A count per building material, indexed by ToIndex(kind).
using KindCounts = std::array<int, BuildingMaterialKindCount>;

inline constexpr bool IsBuildingMaterial(MaterialKind kind) {
    return ToIndex(kind) >= 0 && ToIndex(kind) < BuildingMaterialKindCount;
}
