#include "platform/scene/Scene.h"

#include <algorithm>
#include <map>

#include "platform/render/Registry.h"
#include "platform/time/CoroutineScheduler.h"

Scene::Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {
    _objects.reserve(1024);
}

Scene::~Scene() {
    // Every component hears its OnDisable and OnDestroy while every object of the scene is still
    // in memory, so that a tear-down may still reach the objects it knows (the match flow's
    // OnDestroy tears down every manager); only then do the objects go. Roots in creation order,
    // each with its children first, as Destroy does.
    std::vector<GameObject*> roots;
    for (auto& o : _objects) {
        if (!o->transform()->Parent()) roots.push_back(o.get());
    }
    for (GameObject* root : roots) NotifyDestroyed(root);
    // An object made by an OnDestroy above hears its own tear-down too.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* o = _objects[i].get();
        if (!o->_destroyed && !o->transform()->Parent()) NotifyDestroyed(o);
    }
    // Then the objects go in the same order, children first, but in one pass: nothing is
    // unregistered or unlinked one by one, since every list dies with the scene.
    _tearingDown = true;
    _destroyQueue.clear();
    _registry.clear();
    _stepping.items.clear();
    _starting.items.clear();
    _pendingAwake.clear();
    std::unordered_map<const GameObject*, size_t> slot;
    slot.reserve(_objects.size());
    for (size_t i = 0; i < _objects.size(); ++i) slot[_objects[i].get()] = i;
    std::vector<GameObject*> order;
    order.reserve(_objects.size());
    for (auto& o : _objects) {
        if (!o->transform()->Parent()) AppendChildrenFirst(o.get(), order);
    }
    RegistryBulkRemoval bulk;
    for (GameObject* o : order) _objects[slot[o]].reset();
    _objects.clear();
}

void Scene::AppendChildrenFirst(GameObject* obj, std::vector<GameObject*>& order) {
    // Iterative, so that a deep chain of parents cannot exhaust the stack.
    struct Step {
        GameObject* obj;
        size_t next;  // children still to visit, from the last one back
    };
    std::vector<Step> stack{{obj, static_cast<size_t>(obj->transform()->ChildCount())}};
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next == 0) {
            order.push_back(top.obj);
            stack.pop_back();
            continue;
        }
        --top.next;
        GameObject* child = top.obj->transform()->GetChild(static_cast<int>(top.next))->gameObject();
        stack.push_back({child, static_cast<size_t>(child->transform()->ChildCount())});
    }
}

void Scene::NotifyDestroyed(GameObject* obj) {
    const std::vector<Transform*> children = obj->transform()->Children();
    for (size_t i = children.size(); i-- > 0;) NotifyDestroyed(children[i]->gameObject());
    obj->_destroyed = true;
    for (auto& c : obj->_components) {
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        CoroutineScheduler::Get().StopAll(c.get());
        if (c->_awoken) {
            c->_awoken = false;
            c->OnDestroy();
        }
    }
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    _objects.push_back(std::move(obj));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->_destroyed) return;
    obj->MarkDestroyed();
    _destroyQueue.push_back(obj);
}

void Scene::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    DestroyNow(obj);
}

void Scene::FlushDestroyed() {
    while (!_destroyQueue.empty()) {
        GameObject* obj = _destroyQueue.back();
        _destroyQueue.pop_back();
        // A child marked with its parent may already be gone with it.
        bool present = std::any_of(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == obj; });
        if (present) DestroyNow(obj);
    }
}

void Scene::DestroyNow(GameObject* obj) {
    // Children go first, each with its own components.
    while (obj->transform()->ChildCount() > 0) {
        DestroyNow(obj->transform()->GetChild(obj->transform()->ChildCount() - 1)->gameObject());
    }
    obj->_destroyed = true;
    for (auto& c : obj->_components) {
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        CoroutineScheduler::Get().StopAll(c.get());
        if (c->_awoken) c->OnDestroy();
        Unregister(c.get());
    }
    obj->transform()->SetParent(nullptr, false);
    _destroyQueue.erase(std::remove(_destroyQueue.begin(), _destroyQueue.end(), obj), _destroyQueue.end());
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == obj; });
    if (it != _objects.end()) _objects.erase(it);
}

void Scene::BeginBuild() {
    ++_buildDepth;
    _buildStarts.push_back(_pendingAwake.size());
}

void Scene::EndBuild() {
    size_t start = _buildStarts.back();
    _buildStarts.pop_back();
    if (--_buildDepth > 0) return;
    std::vector<Component*> batch(_pendingAwake.begin() + static_cast<long>(start), _pendingAwake.end());
    _pendingAwake.resize(start);
    // Awake and OnEnable per object, in creation order, for what is active now; the rest wakes
    // when first activated.
    for (Component* c : batch) {
        GameObject* go = c->gameObject();
        if (!go || go->_destroyed || !go->ActiveInHierarchy()) continue;
        go->Activate(c);
    }
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : _objects) {
        if (o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

void Scene::Register(Component* c) {
    _registry[std::type_index(typeid(*c))].push_back(c);
    c->_serial = _nextSerial++;
    _startable = true;
}

void Scene::Unregister(Component* c) {
    if (_tearingDown) return;  // every list is already gone
    auto it = _registry.find(std::type_index(typeid(*c)));
    if (it != _registry.end()) {
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    // The walks find their place again when a list changed under them.
    _stepping.Remove(c);
    _starting.Remove(c);
    _pendingAwake.erase(std::remove(_pendingAwake.begin(), _pendingAwake.end(), c), _pendingAwake.end());
}

void Scene::UpdateComponents() {
    // Each walk goes in the order the components joined, looks at each one when it reaches it,
    // and leaves out what joined during the walk; a handler may switch others on or off (or
    // destroy them), and the walk then finds its place again after the last one it looked at.
    if (_startable && !_starting.items.empty()) {
        // Cleared first: what a Start activates is looked at in the next frame, as before.
        _startable = false;
        const uint64_t end = _nextSerial;
        unsigned version = _starting.version;
        for (size_t i = 0; i < _starting.items.size();) {
            Component* c = _starting.items[i];
            const uint64_t serial = c->_serial;
            if (serial >= end) break;
            if (c->_awoken && c->IsActiveAndEnabled()) {
                c->_started = true;
                _starting.Remove(c);
                c->Start();
            }
            if (version == _starting.version) {
                ++i;
                continue;
            }
            version = _starting.version;
            i = _starting.After(serial);
        }
    }
    const uint64_t end = _nextSerial;
    unsigned version = _stepping.version;
    for (size_t i = 0; i < _stepping.items.size();) {
        Component* c = _stepping.items[i];
        const uint64_t serial = c->_serial;
        if (serial >= end) break;
        if (c->_started && c->IsActiveAndEnabled()) c->Update();
        if (version == _stepping.version) {
            ++i;
            continue;
        }
        version = _stepping.version;
        i = _stepping.After(serial);
    }
}

void Scene::Switched(Component* c, bool on) {
    if (on) {
        if (c->_wantsUpdate) _stepping.Add(c);
        if (!c->_started) {
            _starting.Add(c);
            _startable = true;
        }
    } else {
        // Switched off, it can neither step nor start until it is switched on again.
        if (c->_wantsUpdate) _stepping.Remove(c);
        if (!c->_started) _starting.Remove(c);
    }
}

namespace {
bool JoinedBefore(const Component* c, uint64_t serial) { return c->Serial() < serial; }
}  // namespace

void Scene::SerialList::Add(Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c->Serial(), JoinedBefore);
    if (at != items.end() && *at == c) return;
    items.insert(at, c);
    ++version;
}

void Scene::SerialList::Remove(Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c->Serial(), JoinedBefore);
    if (at == items.end() || *at != c) return;
    items.erase(at);
    ++version;
}

size_t Scene::SerialList::After(uint64_t serial) const {
    return static_cast<size_t>(std::upper_bound(items.begin(), items.end(), serial,
                                                [](uint64_t s, const Component* x) { return s < x->Serial(); }) -
                               items.begin());
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == obj; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    for (auto& c : owned->_components) Unregister(c.get());
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->_scene = this;
    for (auto& c : obj->_components) {
        // typeid of a plain reference: through the smart pointer's operator* it is an expression
        // with a side effect, which clang warns about.
        Component& component = *c;
        _registry[std::type_index(typeid(component))].push_back(c.get());
        c->_serial = _nextSerial++;
        if (c->_enabledCalled) Switched(c.get(), true);
    }
    _startable = true;
    _objects.push_back(std::move(obj));
}

// ---------------------------------------------------------------------------------------------

namespace {
struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};
std::map<int, SceneEntry>& Builders() {
    static std::map<int, SceneEntry> b;
    return b;
}
std::unique_ptr<Scene>& Active() {
    static std::unique_ptr<Scene> s;
    return s;
}
std::unique_ptr<Scene>& Persistent() {
    static std::unique_ptr<Scene> s;
    return s;
}
int g_pendingLoad = -1;
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Builders()[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool SceneManager::LoadScene(int buildIndex) {
    auto it = Builders().find(buildIndex);
    if (it == Builders().end()) return false;
    Active().reset();
    Active() = std::make_unique<Scene>(buildIndex, it->second.name);
    Scene& s = *Active();
    s.BeginBuild();
    it->second.builder(s);
    s.EndBuild();
    return true;
}

void SceneManager::LoadSceneDeferred(int buildIndex) { g_pendingLoad = buildIndex; }

void SceneManager::ProcessPendingLoad() {
    if (g_pendingLoad < 0) return;
    int index = g_pendingLoad;
    g_pendingLoad = -1;
    LoadScene(index);
}

Scene* SceneManager::ActiveScene() { return Active().get(); }

Scene* SceneManager::PersistentScene() {
    if (!Persistent()) Persistent() = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    return Persistent().get();
}

void SceneManager::Reset() {
    Active().reset();
    Persistent().reset();
    Builders().clear();
    g_pendingLoad = -1;
}

Scene* SceneManager::CreateEmpty(int buildIndex, std::string name) {
    Active().reset();
    Active() = std::make_unique<Scene>(buildIndex, std::move(name));
    return Active().get();
}
