/*
 * Assembles a playable scene in stages from one SceneData record. Each stage creates objects,
 * wires their components and leaves the handles that later stages need in a GameSceneParts, which
 * lives on Build's stack and is gone when Build returns. That makes the stage order matter: homes
 * come before the characters that stand on their points, and the screens and turret come before
 * the match flow that is wired to them. What must outlast the build is held by components in the
 * scene.
 */
#include "scenes/GameSceneBuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "navigation/DecisionManager.h"
#include "navigation/MyCamera.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameSoundFactory.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"
#include "presentation/HomeOwnerTag.h"
#include "presentation/Manager.h"
#include "presentation/art/Art.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/CharacterFactory.h"
#include "scenes/GameSceneLinks.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/GameSceneParts.h"
#include "scenes/TurretAnimationRelay.h"
#include "world/Bunker.h"
#include "world/Home.h"
#include "world/MaterialKindTable.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"
#include "world/Missile.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"
#include "world/ParticleController.h"
#include "world/Turret.h"

namespace {

constexpr float MissileRadius = 1.6f;
const Color HomeColour{0.93f, 0.80f, 0.56f, 1.0f};
const Color ObstacleColour{0.62f, 0.58f, 0.54f, 1.0f};
const Color WallColour{0.80f, 0.68f, 0.52f, 1.0f};

// The lobby's start button and the result page's two buttons drive the match flow; the handles
// sit beside it on its object and go with it.
struct MatchButtons : Component {
    // A handle keeps its default state when the screens supplied no such button.
    Subscription start, goOn, advert;
};

// A home's count labels: one per building material, in the order of the kinds.
const std::vector<const Art::PieceLook*>& BuildingLooks() {
    // Filled on the first call and shared by later ones, so the returned reference stays valid.
    // The loop takes the first BuildingMaterialKindCount rows of MaterialKinds, which means the
    // building kinds must stay at the front of that table and in label order.
    static const std::vector<const Art::PieceLook*> looks = [] {
        std::vector<const Art::PieceLook*> v;
        v.reserve(BuildingMaterialKindCount);
        for (int k = 0; k < BuildingMaterialKindCount; ++k) v.push_back(MaterialKinds[static_cast<size_t>(k)].art);
        return v;
    }();
    return looks;
}

Art::Effect EffectOf(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Hit: return Art::Effect::Hit;
        case ParticleKind::GetItem: return Art::Effect::GetItem;
        case ParticleKind::ItemSet: return Art::Effect::ItemSet;
        case ParticleKind::Coin: return Art::Effect::Coin;
    }
    // Reached only by a value outside the cases above; a new kind without a case of its own would
    // show the Hit effect.
    return Art::Effect::Hit;
}

// Sets each unordered pair once by starting b at a. For layers 2 and 5 it reads bit 5 of
// layerMatrix[2] and never looks at bit 2 of layerMatrix[5], so it relies on the matrix being
// symmetric.
void ApplyLayerMatrix(const SceneData& d) {
    for (int a = 0; a < Layers::Count; ++a) {
        for (int b = a; b < Layers::Count; ++b) {
            Physics::SetLayerCollision(a, b, (d.layerMatrix[static_cast<size_t>(a)] & Layers::Mask(b)) != 0);
        }
    }
}

// Makes a static block whose collider and mesh share one size, so what is seen matches what is
// hit. The position is the centre of the box in world space, even with a parent, and yaw is in
// degrees about the vertical axis.
GameObject* Solid(Scene& scene, const std::string& name, const Vector3& position, const Vector3& size, float yaw,
                  const Color& colour, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform()->SetPosition(position);
    obj->transform()->SetEulerAngles({0, yaw, 0});
    obj->SetLayer(Layers::Static);
    obj->AddComponent<BoxCollider>(Vector3(0), size);
    // The corner radius is a fifth of the height, capped at 0.25: a block 1 unit high gets 0.2,
    // while one 3 units high would get 0.6 and is held to 0.25. The width and depth play no part
    // in it.
    obj->AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(size, std::min(0.25f, 0.2f * size.y), colour));
    return obj;
}

}  // namespace

// The callback owns a share of the data, so the record lives as long as the registration and each
// load builds from the same values.
void GameSceneBuilder::Register(std::shared_ptr<const SceneData> data) {
    SceneManager::Register(BuildIndex, "Game", [data = std::move(data)](Scene& scene) { Build(scene, *data); });
}

void GameSceneBuilder::Build(Scene& scene, const SceneData& d) {
    scene.BeginBuild();
    // The layer matrix goes in after the reset, so the reset cannot undo it, and before the first
    // collider is made.
    Physics::Reset();
    ApplyLayerMatrix(d);

    // The parts hold a plain pointer to d, so they must not be kept beyond this call.
    GameSceneParts parts;
    parts.data = &d;

    GameObject* tuningObj = scene.CreateObject("GameData");
    GameDataEditor* tuning = tuningObj->AddComponent<GameDataEditor>();
    // The tuning record is filled before any other stage runs, so nothing built below comes ahead
    // of the file's overrides.
    GameSceneLoader::ApplyTuning(d, *tuning);
    scene.CreateObject("DataManager")->AddComponent<DataManager>();

    // BuildHomes has to run before BuildCharacters: the roster copies the home, field and victory
    // points, and each character is placed on the home point of its slot. BuildTurretAndMissiles
    // and BuildScreens have to run before the match flow is wired, since they supply its turret
    // animator and its UI manager.
    BuildArena(scene, d, parts);
    BuildPools(scene, d, parts);
    BuildHomes(scene, d, parts);
    BuildTurretAndMissiles(scene, d, parts);
    scene.CreateObject("MaterialManager")->AddComponent<MaterialManager>();
    scene.CreateObject("DecisionManager")->AddComponent<DecisionManager>();
    BuildScreens(scene, d, parts);
    BuildSound(scene, d, parts);
    BuildCharacters(scene, d, parts);
    BuildCamera(scene, d, parts);

    // Last: its Awake initialises every manager above, in the match flow's own order.
    GameObject* gmObj = scene.CreateObject("GameManager");
    GameManager* gm = gmObj->AddComponent<GameManager>();
    gm->Wire({parts.ui, parts.turretAnimator, d.sectionNumber});
    // Needs the buttons that BuildScreens stored in the parts, and the match flow object that
    // receives the clicks.
    BindButtons(gm, parts);

    // Closes the build only when all the components above have been wired.
    scene.EndBuild();
}

void GameSceneBuilder::BuildArena(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    GameObject* arena = scene.CreateObject("Arena");
    Art::ArenaLayout layout;
    // The floor size is two-dimensional: its x is the width along x and its y is the depth along
    // z. The default of 64 by 70 gives halves of 32 and 35.
    layout.halfWidth = d.floorSize.x * 0.5f;
    layout.halfDepth = d.floorSize.y * 0.5f;
    // Each section is reduced to the midpoint of its rectangle at ground height. A section from x
    // = -10 to x = 4 would have its centre at x = -3; the z limits may be given in either order.
    for (const MaterialManager::Section& s : MaterialManager::Sections) {
        float z0 = static_cast<float>(std::min(s.minZ, s.maxZ));
        float z1 = static_cast<float>(std::max(s.minZ, s.maxZ));
        layout.sectionCentres.emplace_back((s.minX + s.maxX) * 0.5f, 0.0f, (z0 + z1) * 0.5f);
    }
    layout.sectionRadius = 6.0f;
    for (const SceneHome& h : d.homes) layout.homePositions.push_back(h.position);
    Art::BuildArena(arena, layout);

    // The floor is a solid slab whose top is at height 0.
    GameObject* floor = scene.CreateObject("Floor", arena->transform());
    floor->SetLayer(Layers::Static);
    // The collider is centred on its object, so the object is lowered by half the thickness to
    // bring the top face to 0. A slab 1 unit thick would sit at -0.5.
    floor->transform()->SetPosition({0, -ArenaGeometry::FloorThickness * 0.5f, 0});
    Vector3 floorSize{d.floorSize.x, ArenaGeometry::FloorThickness, d.floorSize.y};
    floor->AddComponent<BoxCollider>(Vector3(0), floorSize);

    for (const SceneObstacle& o : d.obstacles) {
        // A case-sensitive test of the name's start: "WallNorth" counts as a wall, "OuterWall" and
        // "wall1" do not. It chooses the colour alone; layer, collider and mesh are made the same
        // way for both.
        bool wall = o.name.rfind("Wall", 0) == 0;
        Solid(scene, o.name, o.position, o.size, o.rotationY, wall ? WallColour : ObstacleColour, arena->transform());
    }
    // The mesh is baked from the scene data and not from the colliders made above, so a solid
    // added here by hand also has to be known to NavSource. A failed bake does not stop the build;
    // the result is left in the parts.
    NavMeshSource nav = ArenaGeometry::NavSource(d);
    parts.navMeshBaked = NavMesh::Bake(nav);
}

// Describes the pools without making any pooled object here: each pool gets a count and a callback
// that builds one template in the scene it is given. The index in each list is the numeric value
// of the kind, so the lists, the counts in the scene data and the enums must keep the same order.
void GameSceneBuilder::BuildPools(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    GameObject* obj = scene.CreateObject("ObjectPoolManager");
    ObjectPoolManager* pools = obj->AddComponent<ObjectPoolManager>();
    ObjectPoolManager::Wiring wiring;
    wiring.particleParent = scene.CreateObject("Particles", obj->transform())->transform();
    wiring.materialParent = scene.CreateObject("Materials", obj->transform())->transform();
    // Sized before the loop, so the reference taken to an element stays valid while it is filled
    // in.
    wiring.particlePool.resize(ParticleKindCount);
    for (int k = 0; k < ParticleKindCount; ++k) {
        ParticleKind kind = static_cast<ParticleKind>(k);
        ObjectPool& pool = wiring.particlePool[static_cast<size_t>(k)];
        pool.count = d.particlePool[static_cast<size_t>(k)];
        // The kind is captured by value because the callback is stored and can run after this loop
        // has ended.
        pool.templateObject = [kind](Scene& s) {
            GameObject* fx = s.CreateObject("Effect");
            ParticleSystem* ps = Art::BuildEffect(fx, EffectOf(kind));
            ParticleController* pc = fx->AddComponent<ParticleController>(kind);
            pc->Wire({ps});
            return fx;
        };
    }
    wiring.materialPool.resize(MaterialKindCount);
    for (int k = 0; k < MaterialKindCount; ++k) {
        MaterialKind kind = static_cast<MaterialKind>(k);
        ObjectPool& pool = wiring.materialPool[static_cast<size_t>(k)];
        pool.count = d.materialPool[static_cast<size_t>(k)];
        // A copy for the callback to capture, so that a stored template does not depend on d still
        // being alive.
        const Vector3 triggerSize = d.pieceTriggerSize;
        pool.templateObject = [kind, triggerSize](Scene& s) {
            GameObject* piece = s.CreateObject("Piece");
            // Coins have a layer of their own, which lets the layer matrix treat them differently
            // from other pieces.
            piece->SetLayer(kind == MaterialKind::Coin ? Layers::Coin : Layers::MaterialObject);
            // The art pointer is dereferenced unchecked, so each material kind needs a look in the
            // table.
            Art::BuildPiece(piece, *KindInfo(kind).art);
            BoxCollider* box = piece->AddComponent<BoxCollider>(Vector3(0), triggerSize);
            box->SetTrigger(true);
            piece->AddComponent<MaterialObject>(kind);
            return piece;
        };
    }
    pools->Wire(std::move(wiring));
    parts.pools = pools;
}

// Adds one entry per home to parts.homes, parts.homePoints and parts.victoryPoints in the same
// pass, so index i means the same home in all three. The roster uses its slot number as that
// index, which is why no home may be skipped.
void GameSceneBuilder::BuildHomes(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    GameObject* homesRoot = scene.CreateObject("Homes");
    for (size_t i = 0; i < d.homes.size(); ++i) {
        const SceneHome& h = d.homes[i];
        GameObject* obj = scene.CreateObject("Home" + std::to_string(i), homesRoot->transform());
        obj->transform()->SetPosition(h.position);
        obj->transform()->SetEulerAngles({0, h.rotationY, 0});
        // Homes change owners from level to level, so they share one colour; the indicator marks the
        // player's.
        Art::HomeArt art = Art::BuildHome(obj, HomeColour, BuildingLooks());

        // The bunker is solid; its footprint is cut out of the navigation mesh.
        GameObject* body = scene.CreateObject("BunkerBody", obj->transform());
        body->SetLayer(Layers::Static);
        // A local offset of half the height puts the bottom of the box at the home's foot, and the
        // box turns with the home.
        body->transform()->SetLocalPosition({0, ArenaGeometry::BunkerHeight * 0.5f, 0});
        body->AddComponent<BoxCollider>(Vector3(0), Vector3(d.bunkerSize, ArenaGeometry::BunkerHeight, d.bunkerSize));

        GameObject* bunkerObj = scene.CreateObject("Bunker", obj->transform());
        Bunker* bunker = bunkerObj->AddComponent<Bunker>();
        bunker->Wire({art.base, art.pillar, art.roof, art.door, art.wall});

        // The delivery pad: a trigger on layer "Home" that only its owner reacts to.
        GameObject* target = scene.CreateObject("HomeTarget", obj->transform());
        target->SetLayer(Layers::Home);
        // The pad's position is a world position, so it is set as one although the parent home is
        // moved and turned.
        target->transform()->SetPosition(h.targetPosition);
        BoxCollider* pad = target->AddComponent<BoxCollider>(Vector3(0), h.targetSize);
        pad->SetTrigger(true);
        // The visible pad lies at height 0 under the trigger, whatever the height of the trigger's
        // centre.
        if (art.target) art.target->transform()->SetPosition({h.targetPosition.x, 0, h.targetPosition.z});

        if (art.indicator) {
            // The height is added to the pad's own: with the default 3.5, a pad centred at 0.5
            // puts the marker at 4.0.
            art.indicator->transform()->SetPosition(h.targetPosition + Vector3(0, d.indicatorHeight, 0));
        }

        Home* home = obj->AddComponent<Home>();
        Home::Wiring links;
        links.homeTarget = target;
        links.indicator = art.indicator;
        links.bunker = bunker;
        links.takeParticle = art.takeParticle;
        links.buildParticle = art.buildParticle;
        // The copy has no bounds check, so kindTexts must have room for all the labels the art
        // returns.
        std::copy(art.counts.begin(), art.counts.end(), links.kindTexts.begin());
        home->Wire(links);
        HomeOwnerTag* owner = obj->AddComponent<HomeOwnerTag>();
        owner->Wire({art.ownerRing, art.ownerName});
        // The tag starts hidden, as no owner has been assigned during the build.
        owner->Hide();
        parts.homes.push_back(home);

        // The points hang under the common root and not under the home, so turning or moving a
        // home object later does not carry them along.
        GameObject* homePoint = scene.CreateObject("HomePoint" + std::to_string(i), homesRoot->transform());
        homePoint->transform()->SetPosition(h.homePoint);
        parts.homePoints.push_back(homePoint->transform());
        GameObject* victory = scene.CreateObject("VictoryPoint" + std::to_string(i), homesRoot->transform());
        victory->transform()->SetPosition(h.victoryPoint);
        parts.victoryPoints.push_back(victory->transform());
    }
    // Field points are numbered on their own and need not match the homes in count.
    for (size_t i = 0; i < d.fieldPoints.size(); ++i) {
        GameObject* p = scene.CreateObject("FieldPoint" + std::to_string(i), homesRoot->transform());
        p->transform()->SetPosition(d.fieldPoints[i]);
        parts.fieldPoints.push_back(p->transform());
    }
}

void GameSceneBuilder::BuildTurretAndMissiles(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    GameObject* turretObj = scene.CreateObject("Turret");
    turretObj->transform()->SetPosition(d.turretPosition);
    Art::TurretArt art = Art::BuildTurret(turretObj);
    GameObject* base = scene.CreateObject("TurretBody", turretObj->transform());
    base->SetLayer(Layers::Static);
    // Raised by half its height so that the box stands on the turret's foot: the default height of
    // 3 gives 1.5.
    base->transform()->SetLocalPosition({0, d.turretSize.y * 0.5f, 0});
    base->AddComponent<BoxCollider>(Vector3(0), d.turretSize);
    Turret* turret = turretObj->AddComponent<Turret>();
    Turret::Wiring effects;
    effects.particles.assign(art.launch.begin(), art.launch.end());
    effects.missileRight = art.missileRight;
    effects.missileLeft = art.missileLeft;
    turret->Wire(std::move(effects));
    parts.turretAnimator = art.animator;
    parts.turret = turret;
    // The relay is given both the animator and the turret, so it is added once both exist.
    turretObj->AddComponent<TurretAnimationRelay>(art.animator, turret);

    GameObject* mmObj = scene.CreateObject("MissileManager");
    MissileManager* mm = mmObj->AddComponent<MissileManager>();
    GameObject* missileParent = scene.CreateObject("Missiles");
    // Missiles are placed relative to this raised parent. With the default height of 24, a missile
    // at local height 0 hangs at world height 24.
    missileParent->transform()->SetPosition({0, d.missileHeight, 0});
    mm->Wire({missileParent->transform()});
    for (size_t i = 0; i < d.missiles.size(); ++i) {
        GameObject* obj = scene.CreateObject("Missile" + std::to_string(i), missileParent->transform());
        obj->SetLayer(Layers::Missile);
        obj->transform()->SetLocalPosition(d.missiles[i].localPosition);
        Art::MissileArt look = Art::BuildMissile(obj);
        SphereCollider* sphere = obj->AddComponent<SphereCollider>(Vector3(0), MissileRadius);
        // A character's capsule is kinematic: only a dynamic body makes the blast a collision
        // contact. It floats (no gravity) and the fall tween places it.
        Rigidbody* body = obj->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        Missile* m = obj->AddComponent<Missile>();
        // This height is local to the parent as well: under a parent at 24, a landing height of
        // -24 is world height 0.
        m->GoalPositionY = d.missiles[i].landingHeight;
        m->Wire({look.renderer, look.explosion, look.smoke, sphere});
    }
}

// Needs at least two finale shots, because the second (index 1) doubles as the starting view and
// is read without a check.
void GameSceneBuilder::BuildCamera(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    GameObject* obj = scene.CreateObject("MainCamera");
    obj->SetTag("MainCamera");
    obj->AddComponent<Camera>();
    MyCamera* rig = obj->AddComponent<MyCamera>();
    rig->Wire(d.camera);
    // Until the match flow places it: over the arena, looking at the homes.
    obj->transform()->SetPosition(d.finale[1].position);
    obj->transform()->SetEulerAngles(d.finale[1].angle);
    parts.camera = rig;
}

void GameSceneBuilder::BuildScreens(Scene& scene, const SceneData&, GameSceneParts& parts) {
    // Screen metrics live across scene loads; the start-up scene may have made them already.
    if (!FindObjectOfType<Manager>(true)) scene.CreateObject("Manager")->AddComponent<Manager>();
    // Installed before the factory creates the screens.
    UiSystem::Install();
    GameUi ui = GameUiFactory::Build(scene);
    parts.ui = ui.manager;
    parts.joystick = ui.joystick;
    // Keeps the screen references in the scene itself, since the parts are gone once the build
    // returns. If the factory gives no UI manager, the component is still there with its links
    // unset, and BindButtons later finds no buttons.
    GameSceneLinks* links = scene.CreateObject("SceneLinks")->AddComponent<GameSceneLinks>();
    if (ui.manager) {
        parts.startButton = ui.manager->StartButton();
        parts.continueButton = ui.manager->ContinueButton();
        parts.advertButton = ui.manager->AdsButton();
        links->startButton = parts.startButton;
        links->continueButton = parts.continueButton;
        links->advertButton = parts.advertButton;
        links->timeText = ui.manager->Wired().timeText;
        links->countDownText = ui.manager->Wired().countDownText;
        links->startGroup = ui.manager->Wired().startGroup;
        links->resultGroup = ui.manager->Wired().resultGroup;
    }
}

// Only the manager is kept from what the factory returns.
void GameSceneBuilder::BuildSound(Scene& scene, const SceneData&, GameSceneParts& parts) {
    GameSound sound = GameSoundFactory::Build(scene);
    parts.sound = sound.manager;
}

// Each button is bound on its own, so a screen without one of them still gets the others. Start
// begins the match, while the two result buttons return to the lobby by separate handlers.
void GameSceneBuilder::BindButtons(GameManager* gameManager, GameSceneParts& parts) {
    auto* clicks = gameManager->gameObject()->AddComponent<MatchButtons>();
    if (parts.startButton)
        clicks->start = parts.startButton->OnClick.Subscribe(gameManager, &GameManager::StartTheGame);
    if (parts.continueButton) {
        clicks->goOn = parts.continueButton->OnClick.Subscribe(gameManager, &GameManager::GoLobby);
    }
    if (parts.advertButton)
        clicks->advert = parts.advertButton->OnClick.Subscribe(gameManager, &GameManager::GoAdsLobby);
}

// The roster reads one home point per slot without a bounds check, so the scene data must supply
// at least CharacterManager::SlotCount homes.
void GameSceneBuilder::BuildCharacters(Scene& scene, const SceneData& d, GameSceneParts& parts) {
    parts.roster = CharacterFactory::BuildRoster(scene, d, parts);
}
