/*
 * Keeps one generator state for the whole program: seeding overwrites all four words, and integer
 * and float draws both advance it, so changing the order of calls changes later results.
 */
#include "platform/random/Random.h"

namespace {
// splitmix64 seeds a xoshiro256** state; both are fixed algorithms, so runs agree on every platform.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// `k` must stay within 1 to 63, because shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : g_state) s = SplitMix(x);
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    // Saved before the XORs below change word 1.
    uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // An empty range consumes no draw.
    if (max <= min) return min;
    // Widened so the subtraction cannot overflow; Range(-2, 3) has span 5, and remainders 0 to 4
    // give -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding in the sum can land just above `max`.
    return v > max ? max : v;
}
