#pragma once
// A scene owns its objects. It keeps a registry of components by type for singleton look-up,
// the list of components with their own per-frame step (in creation order), and defers
// removals to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object (and its children) for removal at the end of the frame.
    void Destroy(GameObject* obj);
    // Removes at once.
    void DestroyImmediate(GameObject* obj);
    // Removes what Destroy marked.
    void FlushDestroyed();

    // While a build is open, Awake and OnEnable wait until the outermost EndBuild, so that a
    // builder can set a component's fields and references before the engine calls it. Builds nest.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

    // The first active object with a component of exactly type T, or of a type derived from it.
    // T may also be an interface that components implement.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            auto it = _registry.find(std::type_index(typeid(T)));
            if (it != _registry.end()) {
                for (Component* c : it->second) {
                    if (c && (includeInactive || c->gameObject()->ActiveInHierarchy())) return static_cast<T*>(c);
                }
            }
        }
        for (auto& [type, list] : _registry) {
            for (Component* c : list) {
                if (!c || (!includeInactive && !c->gameObject()->ActiveInHierarchy())) continue;
                if (auto* t = dynamic_cast<T*>(c)) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& obj : _objects) {
            if (!includeInactive && !obj->ActiveInHierarchy()) continue;
            obj->GetComponents(out);
        }
    }
    GameObject* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // The engine's per-frame step: Start for new components, then Update for those that asked.
    void UpdateComponents();

    // Engine internals.
    void Register(Component* c);
    void Unregister(Component* c);
    void QueueAwake(Component* c) { _pendingAwake.push_back(c); }
    // A component got its OnEnable (true) or its OnDisable (false) from a switch.
    void Switched(Component* c, bool on);
    // Something was added, activated or enabled: a component may have become ready to start.
    void MarkStartable() { _startable = true; }
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void Adopt(std::unique_ptr<GameObject> obj);

private:
    void DestroyNow(GameObject* obj);
    // OnDisable and OnDestroy for the object and its children, leaving them in memory.
    void NotifyDestroyed(GameObject* obj);
    // The object and everything under it, each object after its children (the last child first).
    static void AppendChildrenFirst(GameObject* obj, std::vector<GameObject*>& order);

    int _buildIndex;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::unordered_map<std::type_index, std::vector<Component*>> _registry;
    // Components in the order they joined the scene (by serial), with a count of changes so
    // that a walk can find its place again after a handler changed the list under it.
    struct SerialList {
        std::vector<Component*> items;
        unsigned version = 0;
        void Add(Component* c);
        void Remove(Component* c);
        // The index of the first component that joined after `serial`.
        size_t After(uint64_t serial) const;
    };
    // The components with a step that were switched on and not off since: the update loop walks
    // only these. One destroyed stays until it is unregistered (a destroyed component that is
    // still active steps in the frame it was destroyed in).
    SerialList _stepping;
    // The components not started yet that were switched on and not off since: only these can
    // start.
    SerialList _starting;
    uint64_t _nextSerial = 1;
    std::vector<Component*> _pendingAwake;
    std::vector<size_t> _buildStarts;
    std::vector<GameObject*> _destroyQueue;
    int _buildDepth = 0;
    bool _tearingDown = false;
    // Whether the not-yet-started components need a look: a component starts only once it is
    // awake, enabled and active, so the list is walked only after one of those changed.
    bool _startable = false;
};

// Scenes by build index; the active scene and the scene of objects kept across loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(int buildIndex, std::string name, Builder builder);
    // Tears down the active scene (objects kept across loads survive) and builds the new one.
    // The load happens at once; returns false for an unknown index.
    static bool LoadScene(int buildIndex);
    // A load requested during a frame happens at the end of it.
    static void LoadSceneDeferred(int buildIndex);
    static void ProcessPendingLoad();
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    // Destroys every scene and forgets the builders (tests, shutdown).
    static void Reset();
    // Makes a bare scene active (tests that build objects by hand).
    static Scene* CreateEmpty(int buildIndex = -1, std::string name = "test");
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    if (Scene* s = SceneManager::ActiveScene()) {
        if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    }
    if (Scene* p = SceneManager::PersistentScene()) return p->FindObjectOfType<T>(includeInactive);
    return nullptr;
}
