/*
 * Keeps each object's effective active state in step with its parents and turns changes of it into
 * component callbacks. SetActive and OnParentChanged both feed RefreshActive, which updates the
 * object, runs Activate or Deactivate on its components and then descends to the children. Attach
 * brings a new component into the same path. While the scene is being built only flags change, and
 * the callbacks wait for the end of the build.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/CoroutineScheduler.h"

GameObject::GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* s = parent ? parent->gameObject()->scene() : SceneManager::ActiveScene();
    if (!s) s = SceneManager::PersistentScene();
    return s->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) obj->_scene->Destroy(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    Scene* keep = SceneManager::PersistentScene();
    GameObject* root = obj->transform()->Root()->gameObject();
    if (root->_scene == keep) return;
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (Transform* c : g->transform()->Children()) stack.push_back(c->gameObject());
    }
    Scene* from = root->_scene;
    // Adopt hands out new serials, so this order becomes the update order: a root with children A
    // and B moves as root, B, A.
    for (GameObject* g : all) keep->Adopt(from->Release(g));
}

bool GameObject::SetLayer(const char* name) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) return false;
    _layer = layer;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->gameObject()->_activeInHierarchy : true);
}

void GameObject::OnParentChanged() {
    ++s_structureStamp;
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->gameObject()->_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Stops at an unchanged state: under an inactive parent, setting a child's own flag leaves now
    // false and no handler runs.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (now) _scene->MarkStartable();
    if (!_scene->Building()) {
        // Walk over the count at the start: a handler may add components.
        size_t n = _components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = _components[i].get();
            if (now) {
                Activate(c);
            } else {
                Deactivate(c);
            }
        }
    }
    for (Transform* child : _transform.Children()) child->gameObject()->RefreshActive(now);
}

void GameObject::Activate(Component* c) {
    _scene->MarkStartable();
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
        // Awake may have switched off or destroyed the object, and then OnEnable must not follow.
        // _awoken stays set, so a later activation goes straight to OnEnable.
        if (_destroyed || !_activeInHierarchy) return;
    }
    if (c->_enabled && !c->_enabledCalled) {
        c->_enabledCalled = true;
        _scene->Switched(c, true);
        c->OnEnable();
    }
}

void GameObject::Deactivate(Component* c) {
    if (c->_enabledCalled) {
        c->_enabledCalled = false;
        _scene->Switched(c, false);
        c->OnDisable();
    }
    // An inactive object runs no timed sequences and no delayed calls.
    CoroutineScheduler::Get().StopAll(c);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    ++s_structureStamp;
    // Comes before Activate because Register gives the serial by which Switched sorts the
    // component into the scene's lists.
    _scene->Register(raw);
    if (_scene->Building()) {
        _scene->QueueAwake(raw);
    } else if (_activeInHierarchy) {
        Activate(raw);
    }
}

// Only marks the subtree; a later Destroy on a marked child returns early and is not queued twice.
void GameObject::MarkDestroyed() {
    _destroyed = true;
    for (Transform* child : _transform.Children()) child->gameObject()->MarkDestroyed();
}
