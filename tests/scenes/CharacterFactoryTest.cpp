// The characters as the game scene builds them: eight slots with their companions wired so that
// the roster and every character set up without a missing part, the hit box off and clear of the
// own capsule, the ragdoll kept out of every contact, and the scene data's settings handed on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../characters/CharactersFixture.h"
#include "scenes/CharacterFactory.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/GameSceneParts.h"

namespace {

// Builds the roster from the shipped scene file and hand-made points, then leaves the data, the
// points and the roster for the tests to compare. The scene, the pools and the data manager come
// from the base fixture.
class CharacterFactoryTest : public CharactersFixture {
protected:
    void SetUp() override {
        // The base goes first because the homes and the roster below are built in its scene.
        CharactersFixture::SetUp();
        SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with d or
        // roster still null.
        ASSERT_TRUE(r.data) << r.error;
        d = std::make_unique<SceneData>(std::move(*r.data));
        for (int h = 0; h < CharacterManager::HomeCount; ++h) {
            // Homes stand 6 units apart in x, starting at -21: the second is at -15, and an eighth
            // would be at 21. Each victory point lies 4 further back at z = -24, and the field
            // points face the homes at z = 10.
            const Vector3 at(6.0f * static_cast<float>(h) - 21.0f, 0, -20.0f);
            parts.homes.push_back(WorldTestAccess::MakeHome(*scene));
            parts.homePoints.push_back(MakePoint(at, "HomePoint"));
            parts.victoryPoints.push_back(MakePoint(at + Vector3(0, 0, -4), "VictoryPoint"));
            parts.fieldPoints.push_back(MakePoint(Vector3(6.0f * static_cast<float>(h) - 21.0f, 0, 10), "FieldPoint"));
        }
        // The parts must be filled by now, as the characters are placed at the home points while
        // they are built.
        roster = CharacterFactory::BuildRoster(*scene, *d, parts);
    }

    std::unique_ptr<SceneData> d;
    GameSceneParts parts;
    CharacterManager* roster = nullptr;
};

TEST_F(CharacterFactoryTest, EverySlotIsBuiltAtItsHomePointAndSetsUpWithNothingMissing) {
    ASSERT_EQ(roster->Characters().size(), static_cast<size_t>(CharacterManager::SlotCount));
    // Slot n belongs to home point n, so SlotCount must not exceed HomeCount or the lookup below
    // would run past the list.
    for (int slot = 0; slot < CharacterManager::SlotCount; ++slot) {
        MyCharacter* c = roster->Characters()[static_cast<size_t>(slot)];
        GameObject* root = c->gameObject();
        EXPECT_EQ(c->Type(), slot == 0 ? CharacterType::Player : CharacterType::AI);
        EXPECT_EQ(root->Name(), slot == 0 ? std::string("Player") : "Bot" + std::to_string(slot));
        EXPECT_EQ(root->Tag() == "Player", slot == 0);
        EXPECT_EQ(root->Layer(), Layers::Character);
        EXPECT_TRUE(Math::Approximately(root->transform()->Position(),
                                        parts.homePoints[static_cast<size_t>(slot)]->Position()));

        auto* pathfinder = root->GetComponent<MyPathfinder>();
        auto* detect = root->GetComponent<MyDetect>();
        // Asserted rather than expected, because the lines below use these pointers.
        ASSERT_TRUE(pathfinder && detect && root->GetComponent<Movement>() && root->GetComponent<Inventory>());
        EXPECT_EQ(pathfinder->DistanceToWaypointThreshold(), d->distanceToWaypointThreshold);
        EXPECT_EQ(pathfinder->ClosestPointThreshold(), d->closestPointThreshold);
        EXPECT_EQ(detect->Radius(), d->detectRadius);
        EXPECT_EQ(detect->TargetCheckFrequency(), d->targetCheckFrequency);
        EXPECT_NE(root->GetComponent<Inventory>()->InventoryItem, nullptr);
    }
    // Compares as many names as both lists have; extra entries on either side are left alone.
    for (size_t i = 0; i < d->botNames.size() && i < roster->npcName.size(); ++i) {
        EXPECT_EQ(roster->npcName[i], d->botNames[i]);
    }

    // Every character's Init checks its wiring: a missing part fails here.
    roster->Init(nullptr, CharacterManager::SlotCount, pools, nullptr, nullptr, data, nullptr);
    EXPECT_EQ(roster->Length(), CharacterManager::SlotCount);
    EXPECT_EQ(roster->GetPlayer(), roster->Characters()[0]);
}

TEST_F(CharacterFactoryTest, TheHitBoxIsAnOffTriggerBeyondTheCapsuleAndTheRagdollMeetsNothing) {
    for (MyCharacter* c : roster->Characters()) {
        GameObject* root = c->gameObject();
        ASSERT_GT(root->transform()->ChildCount(), 0);
        // The model is found by its place as first child, so a child inserted ahead of it would
        // make the parent check below fail.
        Transform* model = root->transform()->GetChild(0);
        CheckAttack* hit = root->GetComponentInChildren<CheckAttack>(true);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->transform()->Parent(), model) << "the hit box turns with the model";
        EXPECT_FALSE(hit->IsColliderOn());
        auto* box = hit->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        // This is the offset of the hit box's own node along the model's z axis. It has to be
        // greater than the capsule's radius.
        EXPECT_GT(hit->transform()->LocalPosition().z, d->characterRadius) << "clear of the own capsule";

        std::vector<Rigidbody*> bones;
        root->GetComponentsInChildren(bones, true);
        // Without this check, a ragdoll with no bodies would pass the layer check below, since the
        // loop would have nothing to visit.
        EXPECT_FALSE(bones.empty());
        for (Rigidbody* bone : bones) EXPECT_EQ(bone->gameObject()->Layer(), Layers::NoMaterialObject);
    }
}

}  // namespace
