#pragma once
// Pooled memory for coroutine frames: size classes with free lists, so that starting a timed
// sequence during a match allocates nothing once the pool is warm.
#include <cstddef>

namespace FramePool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
// Blocks currently handed out (for tests and leak checks).
std::size_t InUse();
}  // namespace FramePool
