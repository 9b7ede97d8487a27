#pragma once
// Ready-made hidden copies of the short-lived objects of a match: one pool per particle effect
// kind and one per material kind. Takes and returns work at the end of the free list, so neither
// shifts it; nothing is created during a match unless a pool runs dry.
//
// Set in the scene through Wiring, once, before Init:
//   particleParent   parent of every effect copy while it is in its pool
//   particlePool     4 pools indexed by ParticleKind: templateObject (factory; the copy carries a
//                    ParticleSystem that plays on enable and stops by itself, and a
//                    ParticleController whose kind is the pool's) and count
//   materialParent   parent of every piece copy while it is in its pool
//   materialPool     a pool per MaterialKind, by its index: templateObject (factory; the copy carries a
//                    MaterialObject with its kind, a trigger BoxCollider, coins on layer "Coin")
//                    and count
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "world/MaterialKind.h"
#include "world/ObjectPool.h"
#include "world/ParticleKind.h"

class Transform;

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    // Builds every pool (count copies each, hidden).
    void Init();

    // Takes a copy out, places it (world position, Euler angles relative to its parent) and shows
    // it. A kind without a pool yields null.
    Transform* PopFromPool(ParticleKind kind, const Vector3& startPosition, const Vector3& angle);
    Transform* PopFromPool(MaterialKind kind, const Vector3& startPosition, const Vector3& angle);
    // Returns a copy: back under the pool parent, hidden; a piece gets its collider and layer back.
    void PushToPool(ParticleKind kind, Transform* item);
    void PushToPool(MaterialKind kind, Transform* item);
    // Returns every copy of every pool, or of one pool.
    void PushAll();
    void PushAll(ParticleKind kind);
    void PushAll(MaterialKind kind);
    // Forgets a handed-out copy: it leaves the used list and is neither hidden nor put back.
    void DestoryPool(ParticleKind kind, Transform* item);
    void DestoryPool(MaterialKind kind, Transform* item);

    // Read-only views (tests, tools); null for a kind without a pool.
    const ObjectPool* ParticlePool(ParticleKind kind) const;
    const ObjectPool* MaterialPool(MaterialKind kind) const;
    Transform* ParticleParent() const { return _particleParent; }
    Transform* MaterialParent() const { return _materialParent; }

    struct Wiring {
        Transform* particleParent = nullptr;
        std::vector<ObjectPool> particlePool;
        Transform* materialParent = nullptr;
        std::vector<ObjectPool> materialPool;
    };
    void Wire(Wiring wiring) {
        _particleParent = wiring.particleParent;
        _particlePool = std::move(wiring.particlePool);
        _materialParent = wiring.materialParent;
        _materialPool = std::move(wiring.materialPool);
    }

private:
    void Initialize();
    // Effects and pieces are pooled alike; only their pool list and how a copy is put away differ.
    std::vector<ObjectPool>& Pools(ParticleKind) { return _particlePool; }
    std::vector<ObjectPool>& Pools(MaterialKind) { return _materialPool; }
    void Stow(ParticleKind, Transform* item) { StowParticle(item); }
    void Stow(MaterialKind, Transform* item) { StowMaterial(item); }
    template <class Kind>
    void FillPools();
    template <class Kind>
    Transform* CreateItem(Kind kind);
    template <class Kind>
    Transform* Pop(Kind kind, const Vector3& startPosition, const Vector3& angle);
    template <class Kind>
    void Push(Kind kind, Transform* item);
    template <class Kind>
    void PushAllOf(Kind kind);
    template <class Kind>
    void Forget(Kind kind, Transform* item);
    ObjectPool* FindPool(std::vector<ObjectPool>& pools, int index);
    static const ObjectPool* FindPool(const std::vector<ObjectPool>& pools, int index);
    // Puts a piece back as its pool keeps it: under the material parent, hidden, collider on,
    // on layer "MaterialObject" unless it is a coin.
    void StowMaterial(Transform* item);
    void StowParticle(Transform* item);
    static Transform* TakeLast(ObjectPool& pool, const Vector3& startPosition, const Vector3& angle);
    static void MoveToFree(ObjectPool& pool, Transform* item);

    Transform* _particleParent = nullptr;
    std::vector<ObjectPool> _particlePool;
    Transform* _materialParent = nullptr;
    std::vector<ObjectPool> _materialPool;
};
