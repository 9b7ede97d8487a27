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
#include "world/ParticleController.h"
#include "world/Turret.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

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

    // A one-shot effect that plays only when told (not on activation).
    static ParticleSystem* MakeStillEffect(Scene& scene, const char* name, bool loop = false) {
        GameObject* go = scene.CreateObject(name);
        ParticleSettings settings;
        settings.PlayOnAwake = false;
        settings.Duration = 0.5f;
        settings.Loop = loop;
        return go->AddComponent<ParticleSystem>(settings);
    }

    // A home with every scene link: target, indicator, bunker with its five parts, both effects
    // and the four kind labels.
    static Home* MakeHome(Scene& scene) {
        GameObject* go = scene.CreateObject("home");
        Home* home = go->AddComponent<Home>();
        home->_homeTarget = scene.CreateObject("homeTarget", go->transform());
        home->_homeTarget->SetLayer(Layers::Home);
        home->_indicator = scene.CreateObject("indicator", go->transform());
        GameObject* bunkerObj = scene.CreateObject("bunker", go->transform());
        Bunker* bunker = bunkerObj->AddComponent<Bunker>();
        bunker->_base = scene.CreateObject("base", bunkerObj->transform());
        bunker->_pilar = scene.CreateObject("pilar", bunkerObj->transform());
        bunker->_roof = scene.CreateObject("roof", bunkerObj->transform());
        bunker->_door = scene.CreateObject("door", bunkerObj->transform());
        bunker->_wall = scene.CreateObject("wall", bunkerObj->transform());
        home->_bunker = bunker;
        home->_takeParticle = MakeStillEffect(scene, "take");
        home->_buildParticle = MakeStillEffect(scene, "build");
        home->_woodText = scene.CreateObject("wood")->AddComponent<TextMesh>();
        home->_stoneText = scene.CreateObject("stone")->AddComponent<TextMesh>();
        home->_ironText = scene.CreateObject("iron")->AddComponent<TextMesh>();
        home->_goldText = scene.CreateObject("gold")->AddComponent<TextMesh>();
        return home;
    }
    struct BunkerParts {
        bool base, pilar, roof, door, wall;
        bool operator==(const BunkerParts&) const = default;
    };
    static BunkerParts Parts(const Home& home) {
        const Bunker& b = *home._bunker;
        return {b._base->ActiveSelf(), b._pilar->ActiveSelf(), b._roof->ActiveSelf(), b._door->ActiveSelf(),
                b._wall->ActiveSelf()};
    }
    static ParticleSystem* TakeParticle(const Home& home) { return home._takeParticle; }
    static ParticleSystem* BuildParticle(const Home& home) { return home._buildParticle; }
    static TextMesh* WoodText(const Home& home) { return home._woodText; }
    static TextMesh* GoldText(const Home& home) { return home._goldText; }

    // An effect as the pools keep them: plays for `seconds` when shown, then returns itself.
    static GameObject* MakeSelfReturningEffect(Scene& scene, ParticleKind kind, float seconds) {
        GameObject* go = scene.CreateObject("effect");
        ParticleSettings settings;
        settings.Duration = seconds;
        go->AddComponent<ParticleSystem>(settings);
        go->AddComponent<ParticleController>(kind);
        return go;
    }
    static void UseSelfReturningEffects(ObjectPoolManager& m, float seconds) {
        for (int k = 0; k < ParticleKindCount; ++k) {
            auto kind = static_cast<ParticleKind>(k);
            m._particlePool[static_cast<size_t>(k)].templateObject = [kind, seconds](Scene& s) {
                return MakeSelfReturningEffect(s, kind, seconds);
            };
        }
    }

    // A salvo of `count` missiles spread over the arena, each landing 12 units below its start.
    static MissileManager* MakeMissiles(Scene& scene, int count) {
        GameObject* root = scene.CreateObject("missiles");
        auto* manager = root->AddComponent<MissileManager>();
        manager->_misileParents = root->transform();
        for (int i = 0; i < count; ++i) {
            GameObject* go = scene.CreateObject("missile", root->transform());
            go->transform()->SetLocalPosition(Vector3(static_cast<float>(i) * 4.0f, 3.0f, 1.0f));
            go->SetLayer(Layers::Missile);
            Missile* m = go->AddComponent<Missile>();
            m->GoalPositionY = -12.0f;
            m->_renderer = go->AddComponent<MeshRenderer>();
            m->_collider = go->AddComponent<SphereCollider>(Vector3(0.0f), 2.0f);
            m->_particle = MakeStillEffect(scene, "explosion");
            m->_smokeParticle = MakeStillEffect(scene, "smoke", true);
        }
        return manager;
    }
    static MeshRenderer* Renderer(const Missile& m) { return m._renderer; }
    static ParticleSystem* Smoke(const Missile& m) { return m._smokeParticle; }
    static ParticleSystem* Explosion(const Missile& m) { return m._particle; }

    // The inventory's listener on the character's Pick.
    static void Pick(Inventory& inventory, int carried) { inventory.SetMaterial(carried); }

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
