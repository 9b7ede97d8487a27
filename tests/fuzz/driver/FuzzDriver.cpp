// The libFuzzer entry of one fuzz target, chosen at build time (HAULERS_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzEntries::Target* target = FuzzEntries::Find(HAULERS_FUZZ_TARGET);
    if (target) target->run(data, size);
    return 0;
}
