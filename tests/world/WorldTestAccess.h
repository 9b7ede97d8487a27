#pragma once
// Test-side wiring of the fields the scene sets on the world's classes, and a small world: the
// pools with simple templates (a piece is a trigger box with its MaterialObject, coins on layer
// "Coin"; an effect is a bare object).
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "world/Bunker.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"
#include "world/Missile.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"
#include "world/Turret.h"

struct WorldTestAccess {
    static GameObject* MakePiece(Scene& scene, MaterialKind kind) {
        GameObject* go = scene.CreateObject("piece");
        go->AddComponent<MaterialObject>(kind);
        auto* box = go->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.6f));
        box->SetTrigger(true);
        if (kind == MaterialKind::Coin) go->SetLayer(Layers::Coin);
        return go;
    }
    static GameObject* MakeEffect(Scene& scene) { return scene.CreateObject("effect"); }

    // Pools of `count` copies each: four effect pools and five material pools.
    static ObjectPoolManager* MakePools(Scene& scene, int count) {
        GameObject* root = scene.CreateObject("pools");
        auto* pools = root->AddComponent<ObjectPoolManager>();
        pools->_particleParent = scene.CreateObject("particles")->transform();
        pools->_materialParent = scene.CreateObject("materials")->transform();
        pools->_particlePool.resize(ParticleKindCount);
        for (auto& p : pools->_particlePool) {
            p.templateObject = [](Scene& s) { return MakeEffect(s); };
            p.count = count;
        }
        pools->_materialPool.resize(MaterialKindCount);
        for (int k = 0; k < MaterialKindCount; ++k) {
            auto kind = static_cast<MaterialKind>(k);
            pools->_materialPool[static_cast<size_t>(k)].templateObject = [kind](Scene& s) { return MakePiece(s, kind); };
            pools->_materialPool[static_cast<size_t>(k)].count = count;
        }
        return pools;
    }

    static std::vector<ObjectPool>& MaterialPools(ObjectPoolManager& m) { return m._materialPool; }
    static std::vector<ObjectPool>& ParticlePools(ObjectPoolManager& m) { return m._particlePool; }

    // MaterialManager's own steps.
    static void StartField(MaterialManager& m) { m.OnGameStartButton(); }
    static void StopRespawn(MaterialManager& m) { m.StopRespawn(); }
    static std::vector<Vector2>& Draw(MaterialManager& m, int number, int minX, int maxX, int minY, int maxY) {
        return m.GetRandomVector(number, minX, maxX, minY, maxY);
    }
    static bool IsRespawning(MaterialManager& m) {
        return m.IsCoroutineRunning("RespawnRoutine") || m.IsCoroutineRunning("RespawnCoinRoutine");
    }
};
