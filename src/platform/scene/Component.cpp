/*
 * Switches a component on and off and hands its timed work to the coroutine scheduler. SetEnabled
 * shares _enabledCalled with GameObject's Activate and Deactivate, so OnEnable and OnDisable
 * alternate whichever of them makes the switch. Sequences and delayed calls are registered under
 * this component, and Deactivate stops them by the same key.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/CoroutineScheduler.h"

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled && _gameObject) _gameObject->scene()->MarkStartable();
    // Before Awake or on an inactive object only the flag changes; Activate reads it later.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) {
        // The flag and the scene's lists change before the handler runs, so a handler that
        // switches the component again sees the current state.
        _enabledCalled = true;
        _gameObject->scene()->Switched(this, true);
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        _gameObject->scene()->Switched(this, false);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

void Component::StartCoroutine(std::string_view name, Coroutine sequence) {
    // The engine refuses to start a sequence on an inactive object; so do we.
    if (!_gameObject->ActiveInHierarchy()) return;
    CoroutineScheduler::Get().Start(this, name, std::move(sequence));
}

void Component::StopCoroutine(std::string_view name) { CoroutineScheduler::Get().Stop(this, name); }

void Component::StopAllCoroutines() { CoroutineScheduler::Get().StopAll(this); }

bool Component::IsCoroutineRunning(std::string_view name) const {
    return CoroutineScheduler::Get().IsRunning(this, name);
}

void Component::InvokeRaw(void* obj, const void* method, unsigned methodSize,
                          void (*thunk)(void*, const unsigned char*), float delay) {
    if (!_gameObject->ActiveInHierarchy()) return;
    CoroutineScheduler::Get().AddInvoke(this, obj, method, methodSize, thunk, delay);
}
