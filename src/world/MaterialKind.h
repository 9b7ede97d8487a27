#pragma once
// The kinds of field pieces. A kind's value is also the index of its pool in the material pools.
enum class MaterialKind : int {
    Wood = 0,
    Stone = 1,
    Iron = 2,
    Gold = 3,
    Coin = 4,  // counted apart, never carried as material
    Total = 5,
};

// Building materials are the kinds below Coin; the field draws them as whole numbers 0..3.
inline constexpr int BuildingMaterialKindCount = 4;
inline constexpr int MaterialKindCount = static_cast<int>(MaterialKind::Total);

inline constexpr int ToIndex(MaterialKind kind) { return static_cast<int>(kind); }
