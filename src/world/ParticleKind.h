#pragma once
// The small pooled effects. A kind's value is also the index of its pool in the particle pools.
enum class ParticleKind : int {
    Hit = 0,      // above a struck character
    GetItem = 1,  // at the carried-stack anchor on a pick-up
    ItemSet = 2,  // above a respawned piece
    Coin = 3,     // above a coin the player picks up
};

inline constexpr int ParticleKindCount = 4;

inline constexpr int ToIndex(ParticleKind kind) { return static_cast<int>(kind); }
