#pragma once
// The game's one random generator. Every draw goes through it, so a seed reproduces a run.
// Ranges follow the engine: an integer range excludes its maximum, a float range includes both ends.
#include <cstdint>

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static uint64_t NextU64();
};
