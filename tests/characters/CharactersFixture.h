#pragma once
// A small arena for the character tests: an empty scene with the tuning record, the saved data,
// real pools and field, real physics and a baked 80 x 80 navigation mesh, and characters built
// from the real components (controller, capsule mover, path follower, detector, movement, carried
// stack, animator driver with an Animator, hit box, ragdoll of two bones, name tag).
#include <array>
#include <memory>
#include <vector>

#include "../world/WorldTestAccess.h"
#include "characters/AnimatorController.h"
#include "characters/CharacterManager.h"
#include "characters/CheckAttack.h"
#include "characters/CheckRigidbody.h"
#include "characters/IDText.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/MatchEvents.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "navigation/VirtualJoystick.h"
#include "platform/animation/Animator.h"
#include "platform/input/ScriptedInput.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialManager.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"

// The roster's scene lists, wired as the scene builder wires them, and its own steps, reached
// without a match flow.
struct CharactersTestAccess {
    using RosterScene = CharacterManager::Wiring;
    static void Wire(CharacterManager& m, const RosterScene& s) { m.Wire(s); }
    // The match flow's callbacks, as the roster hears them.
    static void Lobby(CharacterManager& m) { m.OnLobby(); }
    static void GameStart(CharacterManager& m) { m.OnGameStart(); }
    static void GameEnd(CharacterManager& m) { m.OnGameEnd(); }
    static void Victory(CharacterManager& m) { m.OnVictory(); }
};

// Steps the characters every frame, as the match flow steps the roster.
class CharacterStepper : public Component {
public:
    CharacterStepper() { SetWantsUpdate(); }
    void Update() override {
        if (roster) roster->Excute();
        for (MyCharacter* c : characters) c->Excute();
    }
    CharacterManager* roster = nullptr;
    std::vector<MyCharacter*> characters;
};

class CharactersFixture : public EngineFixture {
protected:
    struct Body {
        GameObject* root = nullptr;
        GameObject* model = nullptr;
        MyCharacter* character = nullptr;
        CharacterController* controller = nullptr;
        MyPathfinder* pathfinder = nullptr;
        MyDetect* detect = nullptr;
        Movement* move = nullptr;
        Inventory* inventory = nullptr;
        AnimatorController* animatorController = nullptr;
        Animator* animator = nullptr;
        CheckAttack* hitBox = nullptr;
        BoxCollider* hitBoxCollider = nullptr;
        CheckRigidbody* ragdoll = nullptr;
        std::array<Rigidbody*, 2> bones{};
        IDText* tag = nullptr;
        TextMesh* label = nullptr;
        SkinnedMeshRenderer* renderer = nullptr;
        Home* home = nullptr;
        Transform* homePoint = nullptr;
        std::array<Transform*, 3> outs{};
        Transform* victoryPoint = nullptr;
        Transform* Root() const { return root->transform(); }
    };

    void SetUp() override {
        EngineFixture::SetUp();
        Physics::Reset();
        tuning = scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
        data = scene->CreateObject("Data")->AddComponent<DataManager>();
        data->Init();
        pools = WorldTestAccess::MakePools(*scene, 8);
        pools->Init();
        field = scene->CreateObject("Field")->AddComponent<MaterialManager>();
        field->Init(nullptr, pools, 10, 8);
        NavMeshSource source;
        source.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(80, 1, 80)});
        ASSERT_TRUE(NavMesh::Bake(source));
    }
    void TearDown() override {
        if (input) Input::Reset();
        NavMesh::Clear();
        TweenManager::Clear();
        EngineFixture::TearDown();
        Physics::Reset();
    }

    // The stick, steered through the named axes of a scripted input.
    VirtualJoystick* MakeStick() {
        input = std::make_shared<ScriptedInput>();
        Input::Use(input);
        stick = scene->CreateObject("Stick")->AddComponent<VirtualJoystick>();
        return stick;
    }
    void SetStick(float h, float v) {
        input->SetAxis("Horizontal", h);
        input->SetAxis("Vertical", v);
        Step();
    }

    CharacterStepper* Stepper() {
        if (!stepper) stepper = scene->CreateObject("Stepper")->AddComponent<CharacterStepper>();
        return stepper;
    }

    Transform* MakePoint(const Vector3& position, const char* name = "Point") {
        GameObject* obj = scene->CreateObject(name);
        obj->transform()->SetPosition(position);
        return obj->transform();
    }

    // A character's body, not yet initialised.
    Body MakeBody(CharacterType type, const Vector3& position = Vector3(0)) {
        Body b;
        b.root = scene->CreateObject(type == CharacterType::Player ? "Player" : "Bot");
        b.root->SetLayer(Layers::Character);
        if (type == CharacterType::Player) b.root->SetTag("Player");
        b.root->transform()->SetPosition(position);
        // The model comes first: movement turns the root's first child.
        b.model = scene->CreateObject("Model", b.root->transform());
        b.animator = b.model->AddComponent<Animator>();
        b.renderer = b.model->AddComponent<SkinnedMeshRenderer>();
        GameObject* hips = scene->CreateObject("Hips", b.model->transform());
        hips->transform()->SetLocalPosition(Vector3(0, 1, 0));
        GameObject* spine = scene->CreateObject("Spine", hips->transform());
        spine->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        for (int i = 0; i < 2; ++i) {
            GameObject* bone = i == 0 ? hips : spine;
            bone->AddComponent<BoxCollider>(Vector3(0), Vector3(0.3f));
            b.bones[static_cast<size_t>(i)] = bone->AddComponent<Rigidbody>();
        }
        b.ragdoll = hips->AddComponent<CheckRigidbody>();

        GameObject* tagObj = scene->CreateObject("Tag", b.root->transform());
        b.label = tagObj->AddComponent<TextMesh>();
        b.tag = tagObj->AddComponent<IDText>();

        GameObject* hitObj = scene->CreateObject("HitBox", b.root->transform());
        hitObj->transform()->SetLocalPosition(Vector3(0, 1, 1.2f));
        b.hitBoxCollider = hitObj->AddComponent<BoxCollider>(Vector3(0), Vector3(1.2f, 2.0f, 1.2f));
        b.hitBoxCollider->SetTrigger(true);
        b.hitBoxCollider->SetEnabled(false);
        b.hitBox = hitObj->AddComponent<CheckAttack>();
        b.hitBox->Wire({b.hitBoxCollider});

        GameObject* anchor = scene->CreateObject("Stack", b.root->transform());
        anchor->transform()->SetLocalPosition(Vector3(0, 1.5f, -0.6f));

        b.character = b.root->AddComponent<MyCharacter>();
        b.controller = b.root->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
        b.pathfinder = b.root->AddComponent<MyPathfinder>();
        b.detect = b.root->AddComponent<MyDetect>();
        b.move = b.root->AddComponent<Movement>();
        b.inventory = b.root->AddComponent<Inventory>();
        b.inventory->InventoryItem = anchor;
        b.animatorController = b.root->AddComponent<AnimatorController>();
        b.animatorController->Wire({b.animator});
        MyCharacter::Wiring wiring;
        wiring.type = type;
        wiring.characterController = b.controller;
        wiring.physicsObject = b.ragdoll;
        wiring.renderers = {b.renderer};
        wiring.animator = b.animatorController;
        wiring.pathfinder = b.pathfinder;
        wiring.move = b.move;
        wiring.detect = b.detect;
        wiring.inventory = b.inventory;
        wiring.checkAttack = b.hitBox;
        wiring.regDoll = b.model;
        wiring.idText = b.tag;
        b.character->Wire(std::move(wiring));
        return b;
    }

    // A home with its points around `at`: the home point at `at`, the victory point 4 behind it.
    void MakeHomeFor(Body& b, const Vector3& at) {
        b.home = WorldTestAccess::MakeHome(*scene);
        b.home->transform()->SetPosition(at);
        b.homePoint = MakePoint(at, "HomePoint");
        for (size_t i = 0; i < 3; ++i) {
            b.outs[i] = MakePoint(at + Vector3(-8.0f + 8.0f * static_cast<float>(i), 0, 12), "Out");
        }
        b.victoryPoint = MakePoint(at + Vector3(0, 0, -4), "Victory");
    }

    // A character set up for a level, as the roster does it; slot 0 owns its home as the player.
    Body MakeCharacter(CharacterType type, const Vector3& at = Vector3(0), int slot = -1,
                       const Color& colour = Color(1, 0, 0, 1)) {
        Body b = MakeBody(type, at);
        MakeHomeFor(b, at);
        const int owner = slot >= 0 ? slot : (type == CharacterType::Player ? 0 : 1);
        b.home->Init(owner, owner);
        b.character->Init(data, owner, b.home, b.homePoint, b.outs, b.victoryPoint, colour, pools, nullptr, &events);
        Stepper()->characters.push_back(b.character);
        return b;
    }

    // Puts a piece of `kind` into the carried stack as a pick-up would.
    static void Carry(Body& b, MaterialKind kind, int count = 1) {
        for (int i = 0; i < count; ++i) {
            b.inventory->Put(kind);
            b.character->Pick.Invoke(b.inventory->MaterialNumber());
        }
    }
    static bool StackMatchesCounts(const Inventory& inv) {
        const int kinds = inv.WoodNumber() + inv.StoneNumber() + inv.IronNumber() + inv.GoldNumber();
        return kinds == inv.MaterialNumber() && static_cast<int>(inv.DisplayItems().size()) == inv.MaterialNumber();
    }

    // A collider on `layer` to touch a character with.
    Collider* MakeToucher(int layer, const Vector3& at = Vector3(0, -50, 0)) {
        GameObject* go = scene->CreateObject("Toucher");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>(Vector3(0), Vector3(0.5f));
        box->SetTrigger(true);
        return box;
    }

    // What the characters made by MakeCharacter tell of their deliveries, pick-ups and strikes.
    MatchEvents events;
    GameDataEditor* tuning = nullptr;
    DataManager* data = nullptr;
    ObjectPoolManager* pools = nullptr;
    MaterialManager* field = nullptr;
    VirtualJoystick* stick = nullptr;
    CharacterStepper* stepper = nullptr;
    std::shared_ptr<ScriptedInput> input;
};
