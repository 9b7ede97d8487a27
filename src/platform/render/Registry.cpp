/*
 * Counts nested bulk removals and runs the queued list compactions when the last one ends.
 */
#include "platform/render/Registry.h"

namespace {
int g_bulkDepth = 0;
std::vector<void (*)()>& Compactions() {
    static auto* list = new std::vector<void (*)()>();
    return *list;
}
}  // namespace

RegistryBulkRemoval::RegistryBulkRemoval() { ++g_bulkDepth; }

RegistryBulkRemoval::~RegistryBulkRemoval() {
    if (--g_bulkDepth > 0) return;
    std::vector<void (*)()> pending;
    // Swapping empties the queue first, so anything queued during the compactions waits for a
    // later end.
    pending.swap(Compactions());
    for (auto compact : pending) compact();
}

bool RegistryBulkRemoval::Active() { return g_bulkDepth > 0; }

void RegistryBulkRemoval::AtEnd(void (*compact)()) { Compactions().push_back(compact); }
