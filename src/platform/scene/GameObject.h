#pragma once
// A scene object: name, active flag, layer, tag, transform and owned components.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Scene;

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an object in the active scene, optionally under a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Removes the object and its children at the end of the frame.
    static void Destroy(GameObject* obj);
    // Keeps a root object (and its children) when another scene is loaded.
    static void DontDestroyOnLoad(GameObject* obj);

    const std::string& Name() const { return _name; }
    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }
    Scene* scene() const { return _scene; }
    // Changes whenever any object gains a component or changes parent: look-ups up or down the
    // hierarchy may be cached until it moves on.
    static unsigned StructureStamp() { return s_structureStamp; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer by name; an unknown name leaves the layer as it was and returns false.
    bool SetLayer(const char* name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const char* tag) const { return _tag == tag; }
    bool IsDestroyed() const { return _destroyed; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Engine internals.
    void OnParentChanged();

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void MarkDestroyed();

    Scene* _scene;
    static inline unsigned s_structureStamp = 1;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
void Component::Invoke(T* obj, void (T::*method)(), float delaySeconds) {
    InvokeRaw(
        obj, &method, sizeof(method),
        [](void* o, const unsigned char* m) {
            void (T::*fn)();
            __builtin_memcpy(&fn, m, sizeof(fn));
            (static_cast<T*>(o)->*fn)();
        },
        delaySeconds);
}
