#pragma once
// Cache of wait objects: one per distinct duration, made on first use, plus the shared
// end-of-frame and physics-step waits. Repeated waits of the same length allocate nothing.
#include <unordered_map>

#include "platform/time/Coroutine.h"

class Yielders {
public:
    static const WaitForSeconds& Get(float seconds);
    static const WaitForEndOfFrame& EndOfFrame() { return _endOfFrame; }
    static const WaitForFixedUpdate& FixedUpdate() { return _fixedUpdate; }
    static const WaitForNextFrame& NextFrame() { return _nextFrame; }

private:
    static std::unordered_map<float, WaitForSeconds>& Cache();
    static inline WaitForEndOfFrame _endOfFrame{};
    static inline WaitForFixedUpdate _fixedUpdate{};
    static inline WaitForNextFrame _nextFrame{};
};
