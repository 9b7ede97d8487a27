/*
 * Builds small, fully wired pieces of the world for tests and opens up internals that tests need
 * to read or trigger. The builders share one pattern: create scene objects, add components, fill a
 * Wiring struct, pass it to Wire and return a raw pointer to the result. MakePools stops after
 * wiring, so its caller must still call Init. The remaining helpers read back what was wired or
 * forward to a manager's own steps. No state is kept here; what is built lives in the scene passed
 * in.
 */
#pragma once
// The world's classes wired as the scene wires them, and a small world: the pools with simple
// templates (a piece is a trigger box with its MaterialObject, coins on layer
// "Coin"; an effect is a bare object).
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "world/Bunker.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialKindTable.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"
#include "world/Missile.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"
#include "world/ParticleController.h"
#include "world/Turret.h"

// Holds static functions only, so no instance is needed. The returned pointers refer to objects
// and components in the given scene and are not handed over for deletion.
struct WorldTestAccess {
    static GameObject* MakePiece(Scene& scene, MaterialKind kind) {
        GameObject* go = scene.CreateObject("piece");
        go->AddComponent<MaterialObject>(kind);
        auto* box = go->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.6f));
        box->SetTrigger(true);
        // Only coins get a layer here; for other kinds this function leaves the layer as it is.
        if (kind == MaterialKind::Coin) go->SetLayer(Layers::Coin);
        return go;
    }
    // Without a ParticleController the copy has nothing on it to send it back, so it stays out
    // until a test returns it.
    static GameObject* MakeEffect(Scene& scene) { return scene.CreateObject("effect"); }

    // Pools of `count` copies each: four effect pools and `materialKinds` material pools (all five
    // unless told), the effects bare or, with `effectSeconds` > 0, self-returning ones.
    static ObjectPoolManager* MakePools(Scene& scene, int count, int materialKinds = MaterialKindCount,
                                        float effectSeconds = 0.0f) {
        GameObject* root = scene.CreateObject("pools");
        auto* pools = root->AddComponent<ObjectPoolManager>();
        ObjectPoolManager::Wiring wiring;
        wiring.particleParent = scene.CreateObject("particles")->transform();
        wiring.materialParent = scene.CreateObject("materials")->transform();
        // A pool's position in the vector is its kind's index, so the order of the entries
        // matters.
        wiring.particlePool.resize(ParticleKindCount);
        for (int k = 0; k < ParticleKindCount; ++k) {
            auto kind = static_cast<ParticleKind>(k);
            ObjectPool& p = wiring.particlePool[static_cast<size_t>(k)];
            if (effectSeconds > 0.0f) {
                // Captured by value because the function is stored in the wiring and runs after
                // this loop and its locals are gone.
                p.templateObject = [kind, effectSeconds](Scene& s) {
                    return MakeSelfReturningEffect(s, kind, effectSeconds);
                };
            } else {
                p.templateObject = [](Scene& s) { return MakeEffect(s); };
            }
            p.count = count;
        }
        // A smaller number leaves the last kinds without a pool: with 4, indices 0 to 3 exist and
        // the coin has none.
        wiring.materialPool.resize(static_cast<size_t>(materialKinds));
        for (int k = 0; k < materialKinds; ++k) {
            auto kind = static_cast<MaterialKind>(k);
            wiring.materialPool[static_cast<size_t>(k)].templateObject = [kind](Scene& s) {
                return MakePiece(s, kind);
            };
            wiring.materialPool[static_cast<size_t>(k)].count = count;
        }
        // The wiring is moved away here, so templates and counts must be complete before this
        // line.
        pools->Wire(std::move(wiring));
        return pools;
    }

    // A one-shot effect that plays only when told (not on activation).
    static ParticleSystem* MakeStillEffect(Scene& scene, const char* name, bool loop = false) {
        GameObject* go = scene.CreateObject(name);
        ParticleSettings settings;
        // Must be set before the component is added, since the settings are passed at that point.
        settings.PlayOnAwake = false;
        settings.Duration = 0.5f;
        settings.Loop = loop;
        return go->AddComponent<ParticleSystem>(settings);
    }

    // A home with every scene link: target, indicator, bunker with its five parts, both effects
    // and the four kind labels.
    static Home* MakeHome(Scene& scene) {
        GameObject* go = scene.CreateObject("home");
        // The home is added first but gets its links only at the end, once the objects they point
        // to exist.
        Home* home = go->AddComponent<Home>();
        Home::Wiring links;
        links.homeTarget = scene.CreateObject("homeTarget", go->transform());
        links.homeTarget->SetLayer(Layers::Home);
        links.indicator = scene.CreateObject("indicator", go->transform());
        GameObject* bunkerObj = scene.CreateObject("bunker", go->transform());
        Bunker* bunker = bunkerObj->AddComponent<Bunker>();
        // The bunker is wired with its own parts before it is linked into the home. Parts reads
        // all five pointers without a check, so none may be left out.
        Bunker::Wiring parts;
        parts.base = scene.CreateObject("base", bunkerObj->transform());
        parts.pilar = scene.CreateObject("pilar", bunkerObj->transform());
        parts.roof = scene.CreateObject("roof", bunkerObj->transform());
        parts.door = scene.CreateObject("door", bunkerObj->transform());
        parts.wall = scene.CreateObject("wall", bunkerObj->transform());
        bunker->Wire(parts);
        links.bunker = bunker;
        // Both effects are created without the home as parent, unlike the target, indicator and
        // bunker.
        links.takeParticle = MakeStillEffect(scene, "take");
        links.buildParticle = MakeStillEffect(scene, "build");
        // Label k takes its name from row k of MaterialKinds. KindText looks labels up by the same
        // index, so the two orders must agree.
        for (size_t k = 0; k < links.kindTexts.size(); ++k) {
            links.kindTexts[k] = scene.CreateObject(std::string(MaterialKinds[k].name))->AddComponent<TextMesh>();
        }
        home->Wire(links);
        return home;
    }
    // The default comparison lets a test check all five parts in one go. Parts fills the fields by
    // position, so reordering them here means reordering them there.
    struct BunkerParts {
        bool base, pilar, roof, door, wall;
        bool operator==(const BunkerParts&) const = default;
    };
    // Takes a snapshot of which parts are active; later changes to the bunker do not show in it.
    static BunkerParts Parts(const Home& home) {
        const Bunker::Wiring& b = home.GetBunker()->Parts();
        return {b.base->ActiveSelf(), b.pilar->ActiveSelf(), b.roof->ActiveSelf(), b.door->ActiveSelf(),
                b.wall->ActiveSelf()};
    }
    // Gives the pointer that was wired in, so a test watches the same effect the home uses.
    static ParticleSystem* TakeParticle(const Home& home) { return home.Wired().takeParticle; }
    static ParticleSystem* BuildParticle(const Home& home) { return home.Wired().buildParticle; }
    static TextMesh* KindText(const Home& home, MaterialKind kind) {
        return home.Wired().kindTexts[static_cast<size_t>(ToIndex(kind))];
    }

    // An effect as the pools keep them: plays for `seconds` when shown, then returns itself.
    static GameObject* MakeSelfReturningEffect(Scene& scene, ParticleKind kind, float seconds) {
        GameObject* go = scene.CreateObject("effect");
        ParticleSettings settings;
        // Only the duration is changed. PlayOnAwake keeps its default, as the effect has to start
        // when it is shown, without a call to Play.
        settings.Duration = seconds;
        go->AddComponent<ParticleSystem>(settings);
        // The kind must be that of the pool this template belongs to; MakePools passes the same
        // index for both.
        go->AddComponent<ParticleController>(kind);
        return go;
    }

    // A salvo of `count` missiles spread over the arena, each landing 12 units below its start.
    static MissileManager* MakeMissiles(Scene& scene, int count) {
        GameObject* root = scene.CreateObject("missiles");
        auto* manager = root->AddComponent<MissileManager>();
        // The manager receives the parent, not a list, so the missiles can be added under it
        // afterwards.
        manager->Wire({root->transform()});
        for (int i = 0; i < count; ++i) {
            GameObject* go = scene.CreateObject("missile", root->transform());
            // Starts are 4 units apart along x: three missiles stand at x = 0, 4 and 8, all at
            // height 3.
            go->transform()->SetLocalPosition(Vector3(static_cast<float>(i) * 4.0f, 3.0f, 1.0f));
            go->SetLayer(Layers::Missile);
            Missile* m = go->AddComponent<Missile>();
            m->GoalPositionY = -12.0f;
            Missile::Wiring looks;
            looks.renderer = go->AddComponent<MeshRenderer>();
            looks.collider = go->AddComponent<SphereCollider>(Vector3(0.0f), 2.0f);
            looks.particle = MakeStillEffect(scene, "explosion");
            // The last argument makes the smoke loop, while the explosion above plays once for
            // half a second.
            looks.smokeParticle = MakeStillEffect(scene, "smoke", true);
            m->Wire(looks);
        }
        return manager;
    }
    // These three read back the links given in MakeMissiles, so a test can follow a missile's
    // looks without searching the scene.
    static MeshRenderer* Renderer(const Missile& m) { return m.Wired().renderer; }
    static ParticleSystem* Smoke(const Missile& m) { return m.Wired().smokeParticle; }
    static ParticleSystem* Explosion(const Missile& m) { return m.Wired().particle; }

    // The inventory's listener on the character's Pick.
    static void Pick(Inventory& inventory, int carried) { inventory.SetMaterial(carried); }

    // MaterialManager's own steps.
    static void StartField(MaterialManager& m) { m.OnGameStartButton(); }
    static void StopRespawn(MaterialManager& m) { m.StopRespawn(); }
    // Returns a reference, not a copy, so a caller should not count on the values surviving a
    // second draw.
    static std::vector<Vector2>& Draw(MaterialManager& m, int number, int minX, int maxX, int minY, int maxY) {
        return m.GetRandomVector(number, minX, maxX, minY, maxY);
    }
    static bool IsRespawning(MaterialManager& m) {
        // True while either routine runs, so false means both have stopped. The routines are
        // looked up by text: renaming one in the manager without changing it here would still
        // compile but no longer find it.
        return m.IsCoroutineRunning("RespawnRoutine") || m.IsCoroutineRunning("RespawnCoinRoutine");
    }
};
