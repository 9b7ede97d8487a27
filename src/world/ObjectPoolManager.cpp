/*
 * Lends out pooled copies and takes them back. The public overloads for effects and pieces run
 * through shared templates, and the kind's type picks the pool list and the way a copy is put
 * away. Pop moves a copy from a pool's free list to its used list; Push and PushAllOf hide it
 * first and then move it back. Wire must come before Init, which fills the pools.
 */
#include "world/ObjectPoolManager.h"

#include <algorithm>

#include "platform/log/Assert.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

void ObjectPoolManager::Init() {
    // Both parents are needed already here, because every new copy is stowed under one of them
    // while the pools fill.
    HAULERS_ASSERT(_particleParent && _materialParent, "ObjectPoolManager needs both pool parents wired");
    Initialize();
}

void ObjectPoolManager::Initialize() {
    FillPools<ParticleKind>();
    FillPools<MaterialKind>();
}

template <class Kind>
void ObjectPoolManager::FillPools() {
    // Kind{} only selects the Pools overload; its value is not used.
    std::vector<ObjectPool>& pools = Pools(Kind{});
    for (size_t i = 0; i < pools.size(); ++i) {
        ObjectPool& pool = pools[i];
        pool.list.clear();
        pool.usedList.clear();
        // Room for every copy in either list, so takes and returns never grow a list.
        pool.list.reserve(static_cast<size_t>(std::max(pool.count, 1)) * 2);
        // A count of 3 reserves at least 6 places in each list and a count of 0 still 2, which
        // leaves slack for copies made when the pool runs dry.
        pool.usedList.reserve(pool.list.capacity());
        for (int n = 0; n < pool.count; ++n) {
            // A missing or failing template is skipped, so a pool can start with fewer copies than
            // its count.
            if (Transform* copy = CreateItem(static_cast<Kind>(i))) pool.list.push_back(copy);
        }
    }
}

template <class Kind>
Transform* ObjectPoolManager::CreateItem(Kind kind) {
    // The index is not checked here: FillPools passes indices from its own loop and Pop has
    // already looked the pool up. The caller must put the new copy in a list.
    ObjectPool& pool = Pools(kind)[static_cast<size_t>(ToIndex(kind))];
    if (!pool.templateObject) return nullptr;
    GameObject* copy = pool.templateObject(*gameObject()->scene());
    if (!copy) return nullptr;
    Stow(kind, copy->transform());
    return copy->transform();
}

// Kinds past the end of the list have no pool: with 3 pools, index 3 gives null. The pointer goes
// stale if the vector is resized.
ObjectPool* ObjectPoolManager::FindPool(std::vector<ObjectPool>& pools, int index) {
    if (index < 0 || static_cast<size_t>(index) >= pools.size()) return nullptr;
    return &pools[static_cast<size_t>(index)];
}

const ObjectPool* ObjectPoolManager::FindPool(const std::vector<ObjectPool>& pools, int index) {
    if (index < 0 || static_cast<size_t>(index) >= pools.size()) return nullptr;
    return &pools[static_cast<size_t>(index)];
}

template <class Kind>
Transform* ObjectPoolManager::Pop(Kind kind, const Vector3& startPosition, const Vector3& angle) {
    ObjectPool* pool = FindPool(Pools(kind), ToIndex(kind));
    if (!pool) return nullptr;
    if (pool->list.empty()) {
        Transform* copy = CreateItem(kind);
        if (!copy) return nullptr;
        // A copy made on demand passes through the free list too, so TakeLast handles both cases.
        // Once returned it stays, and the pool is one copy larger.
        pool->list.push_back(copy);
    }
    return TakeLast(*pool, startPosition, angle);
}

Transform* ObjectPoolManager::PopFromPool(ParticleKind kind, const Vector3& startPosition, const Vector3& angle) {
    return Pop(kind, startPosition, angle);
}

Transform* ObjectPoolManager::PopFromPool(MaterialKind kind, const Vector3& startPosition, const Vector3& angle) {
    return Pop(kind, startPosition, angle);
}

// The free list must not be empty, which Pop sees to.
Transform* ObjectPoolManager::TakeLast(ObjectPool& pool, const Vector3& startPosition, const Vector3& angle) {
    // The most recently returned copy: takes and returns both work at the end of the free list.
    Transform* item = pool.list.back();
    item->SetPosition(startPosition);
    item->SetLocalEulerAngles(angle);
    pool.usedList.push_back(item);
    pool.list.pop_back();
    // Shown last, so that what it does when enabled (a coin's spin, an effect's play) starts from
    // its new place and finds the pool's lists already consistent.
    item->gameObject()->SetActive(true);
    return item;
}

void ObjectPoolManager::MoveToFree(ObjectPool& pool, Transform* item) {
    auto used = std::find(pool.usedList.begin(), pool.usedList.end(), item);
    if (used != pool.usedList.end()) {
        pool.usedList.erase(used);
        pool.list.push_back(item);
        return;
    }
    // A copy returned twice (an effect that finished after a PushAll took it back) must not sit in
    // the free list twice, or two callers would be handed the same object. A copy forgotten
    // through DestoryPool and returned later is taken back in.
    if (std::find(pool.list.begin(), pool.list.end(), item) == pool.list.end()) pool.list.push_back(item);
}

void ObjectPoolManager::StowMaterial(Transform* item) {
    item->SetParent(_materialParent, true);
    GameObject* obj = item->gameObject();
    obj->SetActive(false);
    // The piece may come back with its collider off or on another layer; both are reset so that
    // the next Pop hands out a piece in its usual state.
    if (auto* box = obj->GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (obj->Layer() != Layers::Coin) obj->SetLayer(Layers::MaterialObject);
}

void ObjectPoolManager::StowParticle(Transform* item) {
    item->SetParent(_particleParent, true);
    item->gameObject()->SetActive(false);
}

// The kind must be the one the copy was taken with, as nothing checks it: a copy unknown to the
// pool is simply added to its free list. A null item is ignored.
template <class Kind>
void ObjectPoolManager::Push(Kind kind, Transform* item) {
    ObjectPool* pool = FindPool(Pools(kind), ToIndex(kind));
    if (!pool || !item) return;
    Stow(kind, item);
    MoveToFree(*pool, item);
}

void ObjectPoolManager::PushToPool(ParticleKind kind, Transform* item) { Push(kind, item); }

void ObjectPoolManager::PushToPool(MaterialKind kind, Transform* item) { Push(kind, item); }

void ObjectPoolManager::PushAll() {
    for (size_t i = 0; i < _particlePool.size(); ++i) PushAll(static_cast<ParticleKind>(i));
    for (size_t i = 0; i < _materialPool.size(); ++i) PushAll(static_cast<MaterialKind>(i));
}

template <class Kind>
void ObjectPoolManager::PushAllOf(Kind kind) {
    ObjectPool* pool = FindPool(Pools(kind), ToIndex(kind));
    if (!pool) return;
    // MoveToFree is not used here, since erasing would upset the walk over usedList. For the same
    // reason nothing run by Stow may change that list. With C free and A, B in use, the free list
    // becomes C, A, B, and B is taken next.
    for (Transform* item : pool->usedList) {
        Stow(kind, item);
        pool->list.push_back(item);
    }
    pool->usedList.clear();
}

void ObjectPoolManager::PushAll(ParticleKind kind) { PushAllOf(kind); }

void ObjectPoolManager::PushAll(MaterialKind kind) { PushAllOf(kind); }

// Only the used list is searched, so a copy that is free stays in its pool. The object itself is
// not destroyed.
template <class Kind>
void ObjectPoolManager::Forget(Kind kind, Transform* item) {
    ObjectPool* pool = FindPool(Pools(kind), ToIndex(kind));
    if (!pool) return;
    auto used = std::find(pool->usedList.begin(), pool->usedList.end(), item);
    if (used != pool->usedList.end()) pool->usedList.erase(used);
}

void ObjectPoolManager::DestoryPool(ParticleKind kind, Transform* item) { Forget(kind, item); }

void ObjectPoolManager::DestoryPool(MaterialKind kind, Transform* item) { Forget(kind, item); }

const ObjectPool* ObjectPoolManager::ParticlePool(ParticleKind kind) const {
    return FindPool(_particlePool, ToIndex(kind));
}

const ObjectPool* ObjectPoolManager::MaterialPool(MaterialKind kind) const {
    return FindPool(_materialPool, ToIndex(kind));
}
