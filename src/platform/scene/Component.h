#pragma once
// Base of everything attached to a scene object. The engine calls Awake once when the object is
// first active, OnEnable/OnDisable as the component or its object is switched, Update every frame
// for components that ask for it (SetWantsUpdate in the constructor), the contact handlers, and
// OnDestroy before the component goes.
#include <cstdint>
#include <string_view>

#include "platform/time/Coroutine.h"

class GameObject;
class Transform;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // The order it joined its scene in (the order of the update loop).
    uint64_t Serial() const { return _serial; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences, started and stopped by name. Starting runs the sequence up to its first
    // wait. Deactivating or destroying the object stops them all.
    void StartCoroutine(std::string_view name, Coroutine sequence);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsCoroutineRunning(std::string_view name) const;

    // Calls obj->method() after `delaySeconds` of game time, unless cancelled or the owner goes.
    template <class T>
    void Invoke(T* obj, void (T::*method)(), float delaySeconds);

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(Collider* /*other*/) {}
    virtual void OnCollisionExit(Collider* /*other*/) {}
    virtual void OnDestroy() {}

protected:
    // Only components with their own per-frame step ask for Update; call in the constructor.
    void SetWantsUpdate() { _wantsUpdate = true; }

private:
    friend class GameObject;
    friend class Scene;
    void InvokeRaw(void* obj, const void* method, unsigned methodSize, void (*thunk)(void*, const unsigned char*),
                   float delay);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _wantsUpdate = false;
    uint64_t _serial = 0;  // the order it joined its scene in
};
