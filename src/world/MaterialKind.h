#pragma once
// The kinds of field pieces, and the one table that says what each kind is. A kind's value is
// also the index of its pool in the material pools and of its entry in the table; the counts
// per kind (carried, delivered, recorded) are arrays in the same order.
//
// A new kind is a line here (the building kinds come before Coin), a look in the art, and its
// pool count in the scene file.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "presentation/art/Art.h"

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

struct MaterialKindInfo {
    std::string_view name;        // the scene file's name of the kind's pool
    std::string_view reportName;  // the match report's field of a home's count
    const Art::PieceLook* art;    // shape and colour of a piece, and how it stacks
    // How much a piece is worth when homes tie on their totals: the final ranking breaks a tie
    // by the most valuable kind first. Coins are not delivered and rank nothing.
    int value;
};

inline constexpr std::array<MaterialKindInfo, MaterialKindCount> MaterialKinds = {{
    {"Wood", "wood", &Art::Plank, 1},
    {"Stone", "stone", &Art::StoneBlock, 2},
    {"Iron", "iron", &Art::IronRod, 3},
    {"Gold", "gold", &Art::GoldBar, 4},
    {"Coin", "coin", &Art::CoinPiece, 0},
}};

inline constexpr const MaterialKindInfo& KindInfo(MaterialKind kind) {
    return MaterialKinds[static_cast<size_t>(kind)];
}

// A count per building material, indexed by ToIndex(kind).
using KindCounts = std::array<int, BuildingMaterialKindCount>;

inline constexpr bool IsBuildingMaterial(MaterialKind kind) {
    return ToIndex(kind) >= 0 && ToIndex(kind) < BuildingMaterialKindCount;
}

// The building materials, most valuable first: the final ranking's tie-breaks and the rank rows'
// columns read the counts in this order.
inline constexpr std::array<MaterialKind, BuildingMaterialKindCount> BuildingKindsByValue = [] {
    std::array<MaterialKind, BuildingMaterialKindCount> order{};
    for (int i = 0; i < BuildingMaterialKindCount; ++i) order[static_cast<size_t>(i)] = static_cast<MaterialKind>(i);
    for (size_t i = 1; i < order.size(); ++i) {
        for (size_t j = i; j > 0 && KindInfo(order[j]).value > KindInfo(order[j - 1]).value; --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    return order;
}();
