// The built game scene: registered as build 1, every manager present once and initialised, the
// scene's references wired, the buttons bound, the layer matrix and the navigation mesh in place.
#include <gtest/gtest.h>

#include "../scenarios/ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "navigation/MyCamera.h"
#include "navigation/VirtualJoystick.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "presentation/GameUIManager.h"
#include "world/Home.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"

class GameSceneBuilderTest : public ScenarioFixture {};

TEST_F(GameSceneBuilderTest, TheSceneIsBuildOneWithItsManagersWiredBeforeTheMatchFlowStarts) {
    Start(1);
    Scene* scene = SceneManager::ActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->BuildIndex(), 1);
    EXPECT_EQ(scene->Name(), "Game");

    // One of each manager.
    std::vector<GameManager*> flows;
    scene->FindObjectsOfType(flows, true);
    EXPECT_EQ(flows.size(), 1u);
    std::vector<CharacterManager*> rosters;
    scene->FindObjectsOfType(rosters, true);
    EXPECT_EQ(rosters.size(), 1u);

    // The match flow initialised everything: the lobby shows and the characters stand at home.
    CharacterManager* roster = CharacterManager::Instance();
    ASSERT_EQ(roster->Characters().size(), 8u);
    MyCharacter* player = roster->GetPlayer();
    EXPECT_EQ(player->Type(), CharacterType::Player);
    EXPECT_TRUE(player->gameObject()->CompareTag("Player"));
    EXPECT_EQ(player->gameObject()->Layer(), Layers::Character);
    for (size_t i = 1; i < 8; ++i) EXPECT_EQ(roster->Characters()[i]->Type(), CharacterType::AI);
    for (MyCharacter* c : roster->Characters()) {
        // Only the capsule stands for the character: a bone or the hit box on its layer would
        // block its own mover and be taken for a character by the bots' detection.
        std::vector<Collider*> colliders;
        c->gameObject()->GetComponentsInChildren(colliders, true);
        for (Collider* col : colliders) {
            if (col->gameObject() == c->gameObject()) continue;
            EXPECT_NE(col->gameObject()->Layer(), Layers::Character) << c->ID << " " << col->gameObject()->Name();
        }
        ASSERT_NE(c->MyHome(), nullptr);
        EXPECT_LT(Math::Distance(c->transform()->Position(), c->HomeTransform()->Position()), 0.01f);
        ASSERT_NE(c->MyHome()->GetHomeTarget(), nullptr);
        EXPECT_EQ(c->MyHome()->GetHomeTarget()->Layer(), Layers::Home);
    }
    EXPECT_EQ(ObjectPoolManager::Instance()->MaterialPool(MaterialKind::Coin)->list.size(), 128u);
    EXPECT_EQ(MissileManager::Instance()->Length(), 8);
    EXPECT_NE(MyCamera::Instance(), nullptr);
    EXPECT_NE(VirtualJoystick::Instance(), nullptr);

    // Buttons bound to the match flow.
    ASSERT_NE(links->startButton, nullptr);
    ASSERT_NE(links->continueButton, nullptr);
    ASSERT_NE(links->advertButton, nullptr);
    EXPECT_GE(links->startButton->OnClick.Count(), 1);
    EXPECT_GE(links->continueButton->OnClick.Count(), 1);
    EXPECT_GE(links->advertButton->OnClick.Count(), 1);
    links->startButton->Click();
    EXPECT_TRUE(game->IsCoroutineRunning("GameStart"));

    // Physics and navigation.
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Character, Layers::MaterialObject));
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Home, Layers::Character));
    EXPECT_FALSE(Physics::GetLayerCollision(Layers::NoMaterialObject, Layers::Character));
    EXPECT_FALSE(Physics::GetLayerCollision(Layers::MaterialObject, Layers::Static));
    EXPECT_TRUE(NavMesh::HasMesh());
}
