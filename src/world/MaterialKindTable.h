#pragma once
// The one table that says what each kind of field piece is: its names, its look and its worth.
// Indexed by the kind (MaterialKind.h).
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "presentation/art/Art.h"
#include "world/MaterialKind.h"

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
