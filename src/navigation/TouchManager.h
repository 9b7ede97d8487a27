#pragma once
// Records the current touches by finger identifier (a finger's latest record replaces the
// previous one; entries stay after the finger lifts).
#include <map>

#include "core/Singleton.h"
#include "platform/input/Input.h"

class TouchManager : public Singleton<TouchManager> {
public:
    TouchManager() { SetWantsUpdate(); }
    void Update() override;

    std::map<int, Touch> TouchDictionary;
};
