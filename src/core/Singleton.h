#pragma once
// Scene singleton: Instance finds the scene's active object of type T through the scene's
// registry and caches it. It never creates one; with none in the scene it answers null and
// searches again next time.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (_instance && !_instance->gameObject()->IsDestroyed()) return _instance;
        _instance = FindObjectOfType<T>();
        return _instance;
    }

    ~Singleton() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
};
