#pragma once
// A small arena for the navigation tests: an empty scene with the tuning record, real physics, a
// baked 40 x 40 navigation mesh (floor top at y = 0) and bots assembled from the real
// components (character, capsule mover, path follower, detector, movement) without the rest of
// the body, so each test sees exactly the piece it exercises.
#include <array>
#include <string>

#include "../characters/CharactersFixture.h"
#include "characters/MyCharacter.h"
#include "core/GameDataEditor.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

class NavFixture : public EngineFixture {
protected:
    struct Bot {
        GameObject* root = nullptr;
        Transform* model = nullptr;
        MyCharacter* character = nullptr;
        CharacterController* controller = nullptr;
        MyPathfinder* pathfinder = nullptr;
        MyDetect* detect = nullptr;
        Movement* move = nullptr;
        Transform* Root() const { return root->transform(); }
    };

    void SetUp() override {
        EngineFixture::SetUp();
        Physics::Reset();
        tuning = scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
        NavMeshSource source;
        source.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(40, 1, 40)});
        ASSERT_TRUE(NavMesh::Bake(source));
    }
    void TearDown() override {
        NavMesh::Clear();
        EngineFixture::TearDown();
        Physics::Reset();
    }

    Transform* MakePoint(const Vector3& position, int layer = Layers::Default, const char* name = "Point") {
        GameObject* obj = scene->CreateObject(name);
        obj->SetLayer(layer);
        obj->transform()->SetPosition(position);
        return obj->transform();
    }

    // A bot standing at `position` facing `dir`; with a stick it steers as the player does.
    Bot MakeBot(const Vector3& position, VirtualJoystick* joystick = nullptr, const Vector3& dir = Vector3(0, 0, 1),
                CharacterType type = CharacterType::AI) {
        Bot b;
        b.root = scene->CreateObject("Bot");
        b.root->SetLayer(Layers::Character);
        b.root->transform()->SetPosition(position);
        b.model = scene->CreateObject("Model", b.root->transform())->transform();
        b.character = b.root->AddComponent<MyCharacter>();
        MyCharacter::Wiring wiring;
        wiring.type = type;
        b.character->Wire(std::move(wiring));
        b.controller = b.root->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
        b.pathfinder = b.root->AddComponent<MyPathfinder>();
        b.detect = b.root->AddComponent<MyDetect>();
        b.move = b.root->AddComponent<Movement>();
        b.pathfinder->Init(b.Root());
        home = home ? home : MakePoint(Vector3(0, 0, -15), Layers::Default, "Home");
        for (size_t i = 0; i < outs.size(); ++i) {
            if (!outs[i])
                outs[i] = MakePoint(Vector3(-10.0f + 10.0f * static_cast<float>(i), 0, 10), Layers::Default, "Out");
        }
        victory = victory ? victory : MakePoint(Vector3(0, 0, -18), Layers::Default, "Victory");
        b.detect->Init(b.character, home, outs, victory, b.Root(), b.pathfinder);
        const float speed = type == CharacterType::Player ? tuning->PlayerMoveSpeed : tuning->AIMoveSpeed;
        b.move->Init(b.character, 0, dir, speed, b.Root(), b.model, b.pathfinder, b.detect, joystick, b.controller);
        return b;
    }

    GameDataEditor* tuning = nullptr;
    Transform* home = nullptr;
    std::array<Transform*, 3> outs{};
    Transform* victory = nullptr;
};
