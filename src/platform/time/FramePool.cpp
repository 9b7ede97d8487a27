/*
 * Rounds each request up to a size class and reuses freed blocks of that class, so 200 bytes take
 * a 256-byte block, while requests above 4096 go straight to the heap. Free needs the size given
 * to Allocate, because the size alone picks the list.
 */
#include "platform/time/FramePool.h"

#include <new>

namespace {
constexpr std::size_t kClasses[] = {128, 256, 512, 1024, 2048, 4096};
constexpr int kClassCount = sizeof(kClasses) / sizeof(kClasses[0]);

struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClassCount] = {};
std::size_t g_inUse = 0;

int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i) {
        if (size <= kClasses[i]) return i;
    }
    return -1;
}
}  // namespace

namespace FramePool {

void* Allocate(std::size_t size) {
    ++g_inUse;
    int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    if (FreeNode* n = g_free[c]) {
        g_free[c] = n->next;
        return n;
    }
    return ::operator new(kClasses[c]);
}

void Free(void* p, std::size_t size) {
    if (!p) return;
    --g_inUse;
    int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    // The list link is stored inside the freed block itself, overwriting its first bytes.
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
}

std::size_t InUse() { return g_inUse; }

}  // namespace FramePool
