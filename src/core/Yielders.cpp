/*
 * Looks up waits by exact float duration, adding missing ones.
 */
#include "core/Yielders.h"

std::unordered_map<float, WaitForSeconds>& Yielders::Cache() {
    static std::unordered_map<float, WaitForSeconds> cache;
    return cache;
}

const WaitForSeconds& Yielders::Get(float seconds) {
    auto& cache = Cache();
    auto it = cache.find(seconds);
    if (it == cache.end()) it = cache.emplace(seconds, WaitForSeconds(seconds)).first;
    // Later insertions leave this reference valid, even when the map rehashes.
    return it->second;
}
