#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "navigation/MyPathfinder.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/navmesh/NavMeshPath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

// A 40 x 40 floor with its top at y = 0 and a wall across the way north of the origin.
class PathfinderTest : public EngineFixture {
protected:
    static constexpr float kSpeed = 8.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        NavMeshSource source;
        source.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(40, 1, 40)});
        source.AddObstacle(Vector3(0, 1, 5), Vector3(10, 2, 1));
        ASSERT_TRUE(NavMesh::Bake(source));
        agent = scene->CreateObject("Agent");
        finder = agent->AddComponent<MyPathfinder>();
        finder->Init(agent->transform());
    }
    void TearDown() override {
        NavMesh::Clear();
        EngineFixture::TearDown();
    }

    Transform* MakeTarget(const Vector3& position, int layer = Layers::Default) {
        GameObject* obj = scene->CreateObject("Target");
        obj->SetLayer(layer);
        obj->transform()->SetPosition(position);
        return obj->transform();
    }

    // One frame as the game runs it: the character steps along last frame's result, then the
    // follower looks again.
    void Frame() {
        const Vector2 step = finder->MovePath();
        agent->transform()->Translate(Vector3(step.x, 0, step.y) * kSpeed * kStep);
        finder->Excute();
    }

    GameObject* agent = nullptr;
    MyPathfinder* finder = nullptr;
};

TEST_F(PathfinderTest, ATargetWithinTheThresholdIsReachedAtOnceAndDroppedNextFrame) {
    Transform* target = MakeTarget(Vector3(0.9f, 0, 0));
    finder->SetNewDestination(target);
    ASSERT_EQ(finder->Waypoints.size(), 2u);
    EXPECT_EQ(finder->NextWaypointIndex, 1);

    finder->Excute();
    EXPECT_EQ(finder->NextWaypointIndex, -1);
    EXPECT_EQ(finder->MovePath(), Vector2(0.0f));
    EXPECT_EQ(finder->Target, target);

    finder->Excute();
    EXPECT_EQ(finder->Target, nullptr);
}

TEST_F(PathfinderTest, WalksTheCornersAroundAWallInOrderAndArrives) {
    Transform* target = MakeTarget(Vector3(0, 0, 10));
    finder->SetNewDestination(target);
    ASSERT_GT(finder->Waypoints.size(), 2u) << "the wall must force a detour";
    for (size_t i = 1; i + 1 < finder->Waypoints.size(); ++i) {
        EXPECT_GE(std::abs(finder->Waypoints[i].x), 5.0f) << "corner " << i << " cuts through the wall";
    }

    int lastIndex = 1;
    bool checkedDistance = false;
    for (int frame = 0; frame < 600 && finder->NextWaypointIndex != -1; ++frame) {
        Frame();
        if (finder->NextWaypointIndex > 0) {
            EXPECT_GE(finder->NextWaypointIndex, lastIndex) << "corners are walked in order";
            lastIndex = finder->NextWaypointIndex;
            const Vector3 toTarget = target->Position() - agent->transform()->Position();
            EXPECT_NEAR(finder->Distance(), Math::SqrMagnitude(toTarget), 1e-3f) << "Distance is squared";
            checkedDistance = true;
            // On level ground the step is a unit vector.
            EXPECT_NEAR(glm::length(finder->MovePath()), 1.0f, 0.05f);
        }
    }
    EXPECT_TRUE(checkedDistance);
    ASSERT_EQ(finder->NextWaypointIndex, -1);
    EXPECT_EQ(finder->MovePath(), Vector2(0.0f));
    EXPECT_LT(Math::Distance(agent->transform()->Position(), target->Position()), 1.2f);
}

TEST_F(PathfinderTest, TargetsOffTheMeshUseTheNearestPointOrFallBackToTheLastEndReached) {
    // 2 units beyond the walkable edge: the nearest mesh point within 3 becomes the end.
    Transform* near = MakeTarget(Vector3(21.5f, 0, 0));
    finder->SetNewDestination(near);
    EXPECT_TRUE(finder->PathFound());
    EXPECT_LT(finder->ClosestNavmeshPosition().x, 20.0f);
    EXPECT_GT(finder->ClosestNavmeshPosition().x, 18.5f);
    const Vector3 reached = finder->LastValidTargetPosition();
    EXPECT_EQ(reached, finder->ClosestNavmeshPosition());

    // 4 units beyond: no mesh point close enough, the raw point admits no path, and the path to
    // the last end reached is taken instead.
    Transform* far = MakeTarget(Vector3(23.5f, 0, 0));
    finder->SetNewDestination(far);
    EXPECT_FALSE(finder->PathFound());
    EXPECT_EQ(finder->ClosestNavmeshPosition(), far->Position());
    EXPECT_EQ(finder->LastValidTargetPosition(), reached);
    ASSERT_GE(finder->Waypoints.size(), 2u);
    EXPECT_LT(Math::Distance(finder->Waypoints.back(), reached), 0.3f);
    EXPECT_EQ(finder->NextWaypointIndex, 1);
}

struct ChaseCase {
    const char* name;
    int layer;
    bool followsTheMove;
};

class PathfinderChaseTest : public PathfinderTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(PathfinderChaseTest, OnlyAChasedCharacterHasItsPathRecomputedEveryFrame) {
    Transform* target = MakeTarget(Vector3(-8, 0, -5), GetParam().layer);
    finder->SetNewDestination(target);
    Frame();
    EXPECT_LT(finder->MoveDirection().x, -0.5f);

    // The target runs off to the other side.
    target->SetPosition(Vector3(8, 0, -5));
    Frame();
    if (GetParam().followsTheMove) {
        EXPECT_GT(finder->MoveDirection().x, 0.5f);
        EXPECT_EQ(finder->NextWaypointIndex, 1);
    } else {
        EXPECT_LT(finder->MoveDirection().x, -0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PathfinderChaseTest,
                         ::testing::Values(ChaseCase{"Character", Layers::Character, true},
                                           ChaseCase{"Material", Layers::MaterialObject, false},
                                           ChaseCase{"StunnedCharacter", Layers::StunCharacter, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathfinderTest, ATargetSetWithoutAPathGivesNoStep) {
    finder->Target = MakeTarget(Vector3(5, 0, -5));
    finder->Excute();
    EXPECT_EQ(finder->MovePath(), Vector2(0.0f));
    EXPECT_EQ(finder->NextWaypointIndex, 0);
}

}  // namespace

namespace {

TEST_F(PathfinderTest, ANewDestinationGivesItsStepBeforeTheNextFollowStep) {
    // Arrive somewhere: the step is zero.
    finder->SetNewDestination(MakeTarget(Vector3(0.5f, 0, 0)));
    finder->Excute();
    ASSERT_EQ(finder->MovePath(), Vector2(0.0f));

    // Sent off between two frames (as at the match end), the very next movement step must not
    // read the old zero as "already there".
    Transform* home = MakeTarget(Vector3(-10, 0, 0));
    finder->SetNewDestination(home);
    EXPECT_LT(finder->MovePath().x, -0.9f);
    EXPECT_NEAR(finder->Distance(), 100.0f, 0.5f);
}

}  // namespace
